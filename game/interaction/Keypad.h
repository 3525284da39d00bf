#pragma once
// A code keypad: its buttons type digits onto a 3D display, delete the last
// one or confirm. The right code lights the green lamp, shows "GRANTED" and
// fires OnAccessGranted; a wrong one shows "DENIED" and fires OnAccessDenied.
// Either answer holds the display for a second before it takes digits again;
// once granted, the buttons no longer reach the keypad.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/render/Material.h"

namespace eng {
class MeshRenderer;
class TextMesh;
}  // namespace eng

namespace game {

class Keypad : public Component {
public:
    Ref<MeshRenderer> LedRed;
    std::shared_ptr<Material> LedRedOn;
    Ref<MeshRenderer> LedGreen;
    std::shared_ptr<Material> LedGreenOn;
    std::shared_ptr<Material> LedOff;
    int AccessCode = 0;
    Ref<TextMesh> AccessCodeText;
    Ref<MeshRenderer> textRenderer;  // run-time: the display's renderer
    std::shared_ptr<AudioClip> enterCode;
    std::shared_ptr<AudioClip> accessGranted;
    std::shared_ptr<AudioClip> accessDenied;
    EventHook OnAccessGranted;
    EventHook OnAccessDenied;
    std::string numberInsert;
    bool confirmCode = false;
    bool enableInsert = true;
    bool m_accessGranted = false;

    static constexpr int kDelete = 10;
    static constexpr int kEnter = 11;
    static constexpr float kAnswerSeconds = 1.0f;

    void Start() override;
    void Update() override;

    // 0-9 a digit, 10 delete the last digit, 11 enter.
    void InsertCode(int number);
    // Shows the granted state without a sound or an event (a restored level).
    void SetAccessGranted();

    // The keypad refused its code at start and ignores every key.
    bool inert() const { return inert_; }

private:
    void LedsGranted();
    void ShowDisplay(const std::string& text, const Color& color);
    Routine Answer(bool granted);

    std::string code_;
    bool inert_ = false;
    RoutineId answer_ = 0;
};

}  // namespace game
