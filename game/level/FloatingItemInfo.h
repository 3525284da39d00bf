#pragma once
// One floating marker on the HUD: it keeps itself over the screen position of
// the object it follows while that object is drawn by a camera, hides while
// the object is off screen or out of sight, and removes itself once the
// object is gone. UIFloatingItem creates, shows and hides markers.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace game {

class FloatingItemInfo : public Component {
public:
    Ref<SceneObject> ObjectToFollow;
    Ref<Image> FloatingIcon;  // run-time: the marker's own image
    UiRect screenRect;        // run-time: the whole screen, in pixels
    bool isObjectOverflowing = false;
    bool isVisible = false;

    void Start() override;
    void Update() override;

    void SetVisible(bool visible) { isVisible = visible; }

private:
    void ShowIcon(bool show);
};

}  // namespace game
