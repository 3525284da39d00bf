#pragma once
// Places the active children of an element one after another (a row, a
// column) or in a grid, as the inventory's slots and the notice list need.
// Like the original engine it lays the children out again only when the set
// of children, their active flags or its own size change, so an element
// that is moved by hand (a dragged icon) stays where it was put until then.
// A child with a LayoutElement whose ignoreLayout is set is left alone.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace eng {

class RectTransform;

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(RecordBuilder<LayoutPadding>& b);
};

class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays the children out if something changed since the last time (the
    // interface calls this every frame before it draws or hit-tests).
    void Refresh();
    // Lays them out now.
    void LayOut();

protected:
    // The children's rectangles inside the content area (canvas units, y down
    // from the content's top-left corner); sizes are each child's current size.
    virtual void Arrange(const std::vector<RectTransform*>& children, Vec2 contentSize,
                         std::vector<UiRect>& cells) = 0;

private:
    std::vector<const void*> signature_;
};

}  // namespace eng
