#pragma once
// Keeps the text element on its object showing the entry for `key` in the
// current language; a language switch shows on the next frame.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class LocalizationText : public Component {
public:
    Ref<Text> txt;
    std::string key = " ";

    void Start() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace game
