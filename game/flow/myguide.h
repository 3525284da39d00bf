#pragma once
// The guide panel (template "myguide") that the host bridge lays over a level
// or the menu: a title, a text and, on some pages, a picture. While it is up
// game time stands still. Closing it can open the next page of its chain: the
// feature introduction (pages 1, 2, 3) at every level start, and the three
// tips of the exterior level (pages 5, 6, 7).
//
// Titles and texts are shown through the localization tables, keyed by the
// text itself; a text without an entry shows as it is.
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class myguide : public Component {
public:
    Ref<Text> titile;  // design-time; the title label
    Ref<Text> desc;    // design-time; the text label
    int state = 0;     // the page number
    // Picture pages by name (GuidePictures): elements 0..2 for pages 1..3,
    // 3..5 for pages 5..7.
    std::vector<std::string> guideImageList;
    Ref<Image> guidImage;
    bool next = true;  // closing opens the next page of the chain

    void init(const std::string& titile, const std::string& desc, int state, bool next);
    void Start() override;
    void onDestroyClick();

private:
    void ShowPicture(int element);
};

}  // namespace game
