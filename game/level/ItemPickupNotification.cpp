/*
 * Runs one notice from its text to its removal. The three setters choose whether the pickup words
 * go in front and pass the text to Begin, which stores it and restarts FadeSequence. When that
 * routine ends it only raises isFaded; Update sees the flag and destroys the object. Update also
 * rebuilds the text and places the entry among its siblings every frame.
 */
#include "game/level/ItemPickupNotification.h"

#include <algorithm>

#include "game/flow/LocalizationManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Works on bytes: those of a multi-byte UTF-8 character lie outside 'a' to 'z' and pass through.
std::string UpperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void ItemPickupNotification::SetPickupNotification(const std::string& itemName) {
    pickup_ = true;
    Begin(itemName);
}

void ItemPickupNotification::SetNotification(const std::string& text) {
    pickup_ = false;
    Begin(text);
}

// The lookup comes before the capitals, because ShownText has to receive the text as it was given.
std::string ItemPickupNotification::Shown() const {
    if (!pickup_) return UpperCase(ShownText(source_));
    return UpperCase(ShownText(kPickedUp)) + " " + UpperCase(ShownText(source_));
}

void ItemPickupNotification::SetNotificationIcon(const std::string& text, std::shared_ptr<Sprite> icon) {
    if (ItemImage) {
        ItemImage->sprite = std::move(icon);
        ItemImage->color.a = 1;
    }
    // Set before Begin, which already builds the text from this flag.
    pickup_ = false;
    Begin(text);
}

void ItemPickupNotification::Begin(const std::string& text) {
    source_ = text;
    if (ItemText) ItemText->text = Shown();
    // Without this an earlier countdown would go on and remove the entry too soon for the new
    // text.
    if (fade_) StopRoutine(fade_);
    fade_ = StartRoutine(FadeSequence());
}

Routine ItemPickupNotification::FadeSequence() {
    co_await Wait::Seconds(kShowSeconds);
    // A hidden icon (no warning) stays hidden rather than fading in.
    const float textAlpha = ItemText ? ItemText->color.a : 1.0f;
    const float imageAlpha = ItemImage ? ItemImage->color.a : 1.0f;
    // Taking the smaller value means alpha can only fall: 1 goes to 0.1, while 0 stays 0.
    const float textTo = std::min(textAlpha, kFadedAlpha), imageTo = std::min(imageAlpha, kFadedAlpha);
    for (float t = 0; t < 1.0f;) {
        t = std::min(1.0f, t + Time::deltaTime() / kFadeSeconds);
        if (ItemText) ItemText->color.a = textAlpha + (textTo - textAlpha) * t;
        if (ItemImage) ItemImage->color.a = imageAlpha + (imageTo - imageAlpha) * t;
        if (t >= 1.0f) break;
        co_await Wait::NextFrame();
    }
    co_await Wait::Seconds(kFadeSeconds);
    isFaded = true;
    fade_ = 0;
}

void ItemPickupNotification::Update() {
    // Rebuilt each frame so that a language change reaches a notice already showing.
    if (ItemText && !source_.empty()) ItemText->text = Shown();
    if (isFaded && !object().destroyPending()) world().Destroy(&object());
    // Entries stack downwards in the order they were added.
    Transform* parent = transform().parent();
    auto* rect = GetComponent<RectTransform>();
    if (!parent || !rect) return;
    int index = 0;
    for (Transform* sibling : parent->children()) {
        if (sibling == &transform()) break;
        // Entries about to be destroyed take no place, so those after them move up at once. With
        // two live entries before it, this one sits at -68 for a spacing of 34.
        if (!sibling->object().destroyPending()) ++index;
    }
    rect->anchoredPosition.y = -spacing * static_cast<float>(index);
}

REGISTER_COMPONENT(ItemPickupNotification, t) {
    t.Field("ItemText", &ItemPickupNotification::ItemText);
    t.Field("ItemImage", &ItemPickupNotification::ItemImage);
    t.Field("spacing", &ItemPickupNotification::spacing);
    t.Operation("SetPickupNotification", &ItemPickupNotification::SetPickupNotification);
    t.Operation("SetNotification", &ItemPickupNotification::SetNotification);
}

}  // namespace game
