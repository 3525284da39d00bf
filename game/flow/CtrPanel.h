#pragma once
// Pages through the children of a panel one at a time, with buttons or the
// left and right arrow keys; the title shows the page's name.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class CtrPanel : public Component {
public:
    int page = 0;
    std::vector<Ref<SceneObject>> panels;
    Ref<Text> textTitle;
    Ref<SceneObject> panelTransform;  // its children are the pages
    bool isReady = false;

    void Start() override;
    void Update() override;
    void Click_Prev();
    void Click_Next();

private:
    void Turn(int to);
};

}  // namespace game
