#pragma once
// Base of the elements a person works: button, slider, toggle, drop-down.
// Tracks hover and press, and tints its target graphic for the state
// (normal, highlighted, pressed, selected, disabled).
#include "platform/core/FieldCodec.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace eng {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

enum class SelectableTransition { None, ColorTint };
ENUM_NAMES(SelectableTransition, {"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint})

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // real seconds

    static void Describe(RecordBuilder<ColorBlock>& b);
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    ColorBlock colors;

    // Interactable, enabled, active, and no canvas group above says otherwise.
    bool IsInteractable() const;
    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void ApplyTint(bool instant);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool tinted_ = false;
};

}  // namespace eng
