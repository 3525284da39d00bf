/*
 * Derives one visual state from the pointer flags, the interactable checks and the UI system's
 * selection, then moves the target graphic's tint towards that state's colour. The pointer
 * handlers set a flag and retint at once, while Update retints every frame, so changes made
 * elsewhere, such as a new selection, show as well. Disabling the component resets the flags and
 * the tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace eng {

void ColorBlock::Describe(RecordBuilder<ColorBlock>& b) {
    b.Field("normalColor", &ColorBlock::normalColor);
    b.Field("highlightedColor", &ColorBlock::highlightedColor);
    b.Field("pressedColor", &ColorBlock::pressedColor);
    b.Field("selectedColor", &ColorBlock::selectedColor);
    b.Field("disabledColor", &ColorBlock::disabledColor);
    b.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    b.Field("fadeDuration", &ColorBlock::fadeDuration);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(object());
}

// The order of the tests is the priority. A press counts only while the pointer is inside, so
// sliding off with the button held shows Selected or Normal, and a selected element does not show
// hover.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (auto* ui = world().FindSystem<UiSystem>(); ui && ui->selected() == &object()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = object().GetComponent<Graphic>();
}

void Selectable::Update() { ApplyTint(false); }

// Clears the flags because the matching release or exit may not arrive while disabled. Clearing
// tinted_ makes the next tint jump to its colour.
void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    tinted_ = false;
    if (targetGraphic) targetGraphic->tint = Color::White();
}

void Selectable::ApplyTint(bool instant) {
    // A graphic added after this component is still found.
    if (!targetGraphic && !targetGraphic.IsMissing()) targetGraphic = object().GetComponent<Graphic>();
    if (transition != SelectableTransition::ColorTint || !targetGraphic) return;
    Color target;
    switch (currentState()) {
        case SelectionState::Normal: target = colors.normalColor; break;
        case SelectionState::Highlighted: target = colors.highlightedColor; break;
        case SelectionState::Pressed: target = colors.pressedColor; break;
        case SelectionState::Selected: target = colors.selectedColor; break;
        case SelectionState::Disabled: target = colors.disabledColor; break;
    }
    const float k = colors.colorMultiplier;
    // The multiplier scales red, green and blue, capped at 1, and leaves alpha alone: 0.78 times 2
    // becomes 1.
    target = {Mathf::Clamp01(target.r * k), Mathf::Clamp01(target.g * k), Mathf::Clamp01(target.b * k), target.a};
    Color& tint = targetGraphic->tint;
    // The first look after waking or coming back on is not faded into.
    if (!tinted_) instant = true;
    tinted_ = true;
    // A zero, negative or NaN duration also jumps, which keeps the division below valid.
    if (instant || !(colors.fadeDuration > 0)) {
        tint = target;
        return;
    }
    // fadeDuration is the time for a full change from 0 to 1, so shorter changes end sooner: at
    // 0.1 seconds, going from 1 to 0.78 takes about 0.022. Unscaled time keeps fades independent
    // of the game's time scale.
    const float step = Time::unscaledDeltaTime() / colors.fadeDuration;
    auto move = [step](float a, float b) { return Mathf::MoveTowards(a, b, step); };
    tint = {move(tint.r, target.r), move(tint.g, target.g), move(tint.b, target.b), move(tint.a, target.a)};
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    // Press and release switch the colour at once; enter and exit fade.
    ApplyTint(true);
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTint(true);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint(false);
}

REGISTER_COMPONENT(Selectable, t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("colors", &Selectable::colors);
}

}  // namespace eng
