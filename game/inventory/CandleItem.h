#pragma once
// A candle in the player's hand: it burns down while held, goes out by
// itself when it is short, and the flashlight key blows it out.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace eng {
class ClipPlayer;
}

namespace game {

class InputManager;
class ScriptManager;

class CandleItem : public Component {
public:
    Ref<ScriptManager> scriptManager;  // design-time (the registry above when empty)
    Ref<InputManager> inputManager;
    int InventoyID = 0;  // not used
    std::shared_ptr<AudioClip> BlowOut;
    Ref<SceneObject> Candle;        // the body that burns down
    Ref<SceneObject> CandleFlame;
    Ref<SceneObject> CandleLight;
    Ref<SceneObject> FlamePosition;  // the wick
    Ref<SceneObject> CandleGO;       // the held model with its clip player
    std::string DrawAnimation;
    std::string HideAnimation;
    std::string BlowOutAnimation;
    std::string IdleAnimation;
    float DrawSpeed = 1.0f;  // not used
    float HideSpeed = 1.0f;  // not used
    bool candleReduction = true;
    float reductionRate = 0.01f;  // share of its height lost per second
    float minScale = 0.2f;
    KeyCode BlowOutKey = KeyCode::F;
    bool isSelected = false;
    bool IsPressed = false;

    static constexpr float kBlowVolume = 0.35f;

    void Start() override;
    void Update() override;

    void Select();
    void Deselect();
    void LoaderSetItemEnabled();
    Routine Scale();
    void BlowOut_Event();
    void FlameBurnOut();
    void SendValues();
    void SetSavedValues(const std::vector<std::string>& values);

private:
    ClipPlayer* Clips() const;
    bool ClipPlaying() const;
    void Draw(const std::string& clip);
};

}  // namespace game
