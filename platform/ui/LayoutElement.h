#pragma once
// Per-child settings for the layout groups.
#include "platform/core/Component.h"

namespace eng {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;  // the group leaves this child where it is
};

}  // namespace eng
