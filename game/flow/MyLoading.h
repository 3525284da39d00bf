#pragma once
// The loading scene's own start: a FENWARD build always speaks Chinese.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class MyLoading : public Component {
public:
    void Start() override;
};

}  // namespace game
