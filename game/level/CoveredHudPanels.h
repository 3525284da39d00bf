#pragma once
// Hides the HUD panels that an open screen drawn over the HUD (the
// inventory) would cover, and shows them again when it closes: a notice or
// a hint half hidden under the inventory's edge reads as a fault. Only the
// panels it really covers at this screen's shape go; the others stay. The
// panels are faded out through a group of their own, so whatever the game
// switches on or off under them keeps its state.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

class CoveredHudPanels : public Component {
public:
    Ref<RectTransform> cover;
    std::vector<Ref<RectTransform>> panels;

    // After the HUD's panels have found their places for this frame.
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace game
