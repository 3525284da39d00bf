#pragma once
// One entry the timed unlock panel lists: what it gives and how much.
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"

namespace eng {
class Sprite;
}

namespace game {

struct Reward {
    std::string unit;
    int reward = 0;
    std::shared_ptr<eng::Sprite> sprite;

    static void Describe(eng::RecordBuilder<Reward>& b);
};

}  // namespace game
