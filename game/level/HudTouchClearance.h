#pragma once
// Keeps HUD panels clear of the on-screen controls. With the controls on, a
// panel that would lie under one (at this screen's size) is narrowed and slid
// sideways into the free band between the controls on its left and on its
// right: a line of text gets a narrower box and wraps, anything else is
// scaled about its pivot. With them off, every panel has its designed place
// and size. The controls are laid out in screen pixels from the
// screen's short side while the canvas scales with the screen, so which
// panel is in the way changes with the shape of the screen.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

class HudTouchClearance : public Component {
public:
    std::vector<Ref<RectTransform>> panels;
    float margin = 8;  // screen pixels kept free beside a control

    void Start() override;
    void LateUpdate() override;

private:
    struct Design {
        Vec2 position{0, 0};
        Vec2 size{0, 0};
        Vec3 scale{1, 1, 1};
    };
    void Fit(RectTransform& panel, const Design& design) const;
    std::vector<Design> design_;
};

}  // namespace game
