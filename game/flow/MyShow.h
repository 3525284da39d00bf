#pragma once
// One menu element that only some builds show, by the build's channel
// (`Constant.qudao`): the close button, privacy, gift, more games, video,
// notice and customer-service elements. Hidden first, then shown by the rule
// of its kind (`curqudao`).
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class MyShow : public Component {
public:
    std::string curqudao;

    void Start() override;

    // What the customer-service element reads for a build's channel.
    static std::string ContactText(bool vivo);
};

}  // namespace game
