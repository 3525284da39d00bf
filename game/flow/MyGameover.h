#pragma once
// The result panel (template "mygameover") that the host bridge lays over a
// level when it is lost or won. A failure offers revive (after a rewarded
// video, the level starts again) and back to the menu; a win offers back to
// the menu. While it is up the player stands still and the pointer is free,
// as under the pause menu, so its buttons can be clicked.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class MyGameover : public Component {
public:
    Ref<Text> titile;      // design-time; the title label
    Ref<Text> desc;        // design-time; the message label
    int state = 0;         // 0 failure, 1 win
    Ref<SceneObject> btn1;  // revive
    Ref<SceneObject> btn2;  // back to the menu
    Ref<SceneObject> btn3;  // the win button

    void init(const std::string& titile, const std::string& desc, int state);
    void Start() override;
    void onFuhuoClick();
    void onDestroyClick();
    void onWinClick();
};

}  // namespace game
