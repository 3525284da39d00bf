#pragma once
// The guide panel (template "myguide") that the host bridge lays over a
// level or the menu. The bridge fills it with `init` and closes it with
// `onDestroyClick`, as the panel's own close button does.
//
// Filled in so far: the title, the text, the page number and the chain flag.
// The picture pages, the time stop while it is up and the chain of pages that
// closing opens belong here too and join with the rest of the guide flow.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class myguide : public Component {
public:
    Ref<Text> titile;  // design-time; the title label
    Ref<Text> desc;    // design-time; the text label
    int state = 0;     // the page number
    bool next = true;  // closing opens the next page of the chain

    void init(const std::string& titile, const std::string& desc, int state, bool next);
    void onDestroyClick();
};

}  // namespace game
