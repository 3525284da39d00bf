/*
 * Compares the language last applied with the manager's on each frame and swaps the sprite when
 * they differ. Apply records the language before it looks for the image, so an object without one
 * is not searched again until the next switch. A code other than "zh" or "en" leaves the sprite as
 * it is.
 */
#include "game/flow/LocalizationImage.h"

#include "game/flow/LocalizationManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace game {

void LocalizationImage::Start() { Apply(); }

void LocalizationImage::Update() {
    if (key != LocalizationManager::GetInstance().language) Apply();
}

void LocalizationImage::Apply() {
    key = LocalizationManager::GetInstance().language;
    auto* image = GetComponent<Image>();
    if (!image) return;
    if (key == LocalizationManager::chinese) image->sprite = zh;
    else if (key == LocalizationManager::english) image->sprite = en;
}

REGISTER_COMPONENT(LocalizationImage, t) {
    t.Field("zh", &LocalizationImage::zh);
    t.Field("en", &LocalizationImage::en);
}

}  // namespace game
