#include "platform/ui/Sprite.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<UiTexture> texture, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    if (!texture) texture = UiTexture::White();
    s->name = texture->name();
    s->rect = {0, 0, texture->width(), texture->height()};
    s->border = border;
    s->texture = std::move(texture);
    return s;
}

}  // namespace eng
