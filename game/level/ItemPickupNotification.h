#pragma once
// One entry of the HUD's notice list (pickups, messages, warnings): it shows
// its text in capitals, in the language of the moment (ShownText), waits,
// fades and then removes itself.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace game {

class ItemPickupNotification : public Component {
public:
    Ref<Text> ItemText;
    Ref<Image> ItemImage;
    bool isFaded = false;
    float spacing = 34;  // canvas units between stacked entries

    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadedAlpha = 0.1f;

    void Update() override;

    void SetPickupNotification(const std::string& itemName);
    void SetNotification(const std::string& text);
    void SetNotificationIcon(const std::string& text, std::shared_ptr<Sprite> icon);

    // The words in front of a picked-up item's name, and their table key.
    static constexpr const char* kPickedUp = "PICKED UP";

private:
    void Begin(const std::string& text);
    std::string Shown() const;
    std::string source_;  // the text as given
    bool pickup_ = false;
    Routine FadeSequence();
    RoutineId fade_ = 0;
};

// Latin letters in capitals; other characters (Chinese among them) unchanged.
std::string UpperCase(const std::string& text);

}  // namespace game
