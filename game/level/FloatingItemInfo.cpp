#include "game/level/FloatingItemInfo.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

namespace game {

void FloatingItemInfo::Start() {
    if (!FloatingIcon) FloatingIcon = GetComponent<Image>();
    screenRect = UiRect{{0, 0}, Input::screenSize()};
}

void FloatingItemInfo::ShowIcon(bool show) {
    if (FloatingIcon) FloatingIcon->SetEnabled(show);
}

void FloatingItemInfo::Update() {
    SceneObject* followed = ObjectToFollow.get();
    if (!followed) {
        if (!object().destroyPending()) world().Destroy(&object());
        ShowIcon(false);
        return;
    }
    if (!isVisible) {
        ShowIcon(false);
        return;
    }
    // A window that changed its size keeps its markers on the screen.
    screenRect.max = Input::screenSize();
    auto* rect = GetComponent<RectTransform>();
    const MeshRenderer* renderer = followed->GetComponent<MeshRenderer>();
    if (!renderer) renderer = followed->GetComponentInChildren<MeshRenderer>();
    // Not drawn by any camera (behind the player, say): no marker, or it would
    // stay where the object was last seen.
    isObjectOverflowing = !(renderer && renderer->isVisible());
    const Camera* cam = Camera::main();
    if (!isObjectOverflowing && cam && rect) {
        const Vec3 screen = cam->WorldToScreenPoint(followed->transform().position());
        rect->SetScreenPosition({screen.x, screen.y});
    }
    ShowIcon(!isObjectOverflowing && rect && screenRect.Contains(rect->ScreenPosition()));
}

REGISTER_COMPONENT(FloatingItemInfo, t) {
    t.Field("ObjectToFollow", &FloatingItemInfo::ObjectToFollow);
    t.Field("FloatingIcon", &FloatingItemInfo::FloatingIcon);
    t.Field("isVisible", &FloatingItemInfo::isVisible);
}

}  // namespace game
