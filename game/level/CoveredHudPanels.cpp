/*
 * Compares each panel's screen rectangle with the open cover's every frame, and turns the
 * overlapping ones transparent and click-through.
 */
#include "game/level/CoveredHudPanels.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiRect.h"

namespace game {
namespace {

void SetShown(RectTransform& panel, bool shown) {
    auto* group = panel.GetComponent<CanvasGroup>();
    if (!group) {
        // A panel without a group is already visible, so a group is added only at the first
        // hiding.
        if (shown) return;
        group = panel.object().AddComponent<CanvasGroup>();
    }
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
}

}  // namespace

void CoveredHudPanels::LateUpdate() {
    const bool open = cover && cover->object().activeInHierarchy();
    const UiRect covered = open ? cover->ScreenRect() : UiRect{};
    for (const Ref<RectTransform>& panel : panels)
        if (panel) SetShown(*panel, !open || !panel->ScreenRect().Overlaps(covered));
}

// LateUpdate stops with the component, so panels hidden at that moment would otherwise stay
// invisible.
void CoveredHudPanels::OnDisable() {
    for (const Ref<RectTransform>& panel : panels)
        if (panel) SetShown(*panel, true);
}

REGISTER_COMPONENT(CoveredHudPanels, t) {
    t.Field("cover", &CoveredHudPanels::cover);
    t.Field("panels", &CoveredHudPanels::panels);
}

}  // namespace game
