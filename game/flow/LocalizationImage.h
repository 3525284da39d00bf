#pragma once
// Shows the Chinese or the English picture on its image element, following
// the current language; a switch shows on the next frame.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace game {

class LocalizationImage : public Component {
public:
    std::string key;  // the language last applied
    std::shared_ptr<Sprite> zh;
    std::shared_ptr<Sprite> en;

    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
