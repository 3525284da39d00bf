#pragma once
// A picture on the screen: a sprite (or plain colour) stretched over the
// element, nine-sliced, or filled part-way from the left. In level data the
// kind is "imageType" ("Simple", "Sliced", "Filled").
#include <memory>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
ENUM_NAMES(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled})

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;     // Filled: the part shown, from the left
    bool preserveAspect = false; // Simple: fit the sprite inside without stretching

    // Sizes the element to the sprite's pixels (canvas units).
    void SetNativeSize();

    void Populate(UiDrawList& list, const UiSpace& space, float alpha) override;
};

}  // namespace eng
