#pragma once
// The social-page button. Its link does nothing in this game.
#include <string>

#include "game/GameNamespace.h"
#include "game/host/StorePage.h"
#include "platform/core/Component.h"

namespace game {

class FacebookManager : public Component {
public:
    std::string URL = kStorePageUrl;

    void openlink() {}
};

}  // namespace game
