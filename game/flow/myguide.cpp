#include "game/flow/myguide.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game {

void myguide::init(const std::string& title, const std::string& text, int page, bool chain) {
    if (titile) titile->text = title;
    if (desc) desc->text = text;
    state = page;
    next = chain;
}

void myguide::onDestroyClick() { world().Destroy(&object()); }

REGISTER_COMPONENT(myguide, t) {
    t.Field("titile", &myguide::titile);
    t.Field("desc", &myguide::desc);
    t.Operation("onDestroyClick", &myguide::onDestroyClick);
}

}  // namespace game
