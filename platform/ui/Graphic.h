#pragma once
// Something drawn on a canvas: an image or a text. Its colour is the design
// colour; `tint` is the extra multiplier that button colour transitions set,
// so game code and transitions do not overwrite each other.
#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSpace.h"

namespace eng {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // takes the pointer (and hides what is behind from it)
    Color tint = Color::White();

    // Adds this graphic's quads for its place on the screen; `alpha` is the
    // combined opacity of its canvas groups.
    virtual void Populate(UiDrawList& list, const UiSpace& space, float alpha) = 0;

    Color FinalColor(float alpha) const;
    void CrossFadeAlpha(float a) { color.a = a; }
};

}  // namespace eng
