#pragma once
// The advertising-consent panel: offered at every start until the player
// accepts personalised advertisements. The host is not told of the choice.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Gdpr : public Component {
public:
    Ref<SceneObject> gdprpanel;

    void Start() override;
    void Personalizedads();
    void Nonpersonalizedads();

private:
    void ShowPanel(bool show);
};

}  // namespace game
