#pragma once
// The rate-us panel: hidden at start; rating opens the store page and
// remembers that the player has rated.
#include <string>

#include "game/GameNamespace.h"
#include "game/host/StorePage.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class rateusmanager : public Component {
public:
    std::string url = kStorePageUrl;
    Ref<SceneObject> pannel;

    void Start() override;
    void rateus();
};

}  // namespace game
