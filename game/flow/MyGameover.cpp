#include "game/flow/MyGameover.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

void MyGameover::init(const std::string& title, const std::string& text, int outcome) {
    if (titile) titile->text = title;
    if (desc) desc->text = text;
    state = outcome;
}

REGISTER_COMPONENT(MyGameover, t) {
    t.Field("titile", &MyGameover::titile);
    t.Field("desc", &MyGameover::desc);
}

}  // namespace game
