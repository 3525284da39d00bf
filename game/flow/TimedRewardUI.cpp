#include "game/flow/TimedRewardUI.h"

#include "game/flow/LocalizationManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void TimedRewardUI::Initialize(const Reward& entry, int position) {
    reward = entry;
    index = position;
    // A unit is a key of the localization tables; one without an entry shows as written.
    if (textUnit) textUnit->text = LocalizationManager::GetInstance().GetValue(entry.unit).value_or(entry.unit);
    if (textReward && entry.reward >= 1) textReward->text = std::to_string(entry.reward);
    if (imageReward) imageReward->sprite = entry.sprite;
}

REGISTER_COMPONENT(TimedRewardUI, t) {
    t.Field("textReward", &TimedRewardUI::textReward);
    t.Field("textUnit", &TimedRewardUI::textUnit);
    t.Field("imageReward", &TimedRewardUI::imageReward);
    t.Field("button", &TimedRewardUI::button);
}

}  // namespace game
