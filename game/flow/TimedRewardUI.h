#pragma once
// One entry of the timed unlock panel's list: a reward's amount, unit and
// picture, and a button.
#include "game/GameNamespace.h"
#include "game/flow/Reward.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class TimedRewardUI : public Component {
public:
    Ref<Text> textReward;
    Ref<Text> textUnit;
    Ref<Image> imageReward;
    Ref<Button> button;
    int index = 0;
    Reward reward;

    void Initialize(const Reward& entry, int position);
};

}  // namespace game
