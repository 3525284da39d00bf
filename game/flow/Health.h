#pragma once
// The start-up notice of the loading scene. Channels that ask for it show the
// notice for 3 seconds before the menu; the others go to the menu at once.
// Either way the language of this launch is written: English for the
// overseas channel, Chinese for every other.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Health : public Component {
public:
    Ref<SceneObject> health;  // the notice panel

    static constexpr float kNoticeSeconds = 3.0f;

    void Start() override;
    // Loads the menu.
    void DownHealth();
    // The same forced start as StartScene::Initialize.
    static void Initialize();
};

}  // namespace game
