#include "game/level/TouchButtonLabels.h"

#include <map>

#include "game/flow/LocalizationManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace game {
namespace {

// The caption a button was made with, kept for the whole process: the
// controls outlive a level, so a caption already shown in Chinese must not
// become the key the next level looks up.
const std::string& SourceCaption(const TouchControls::Button& button) {
    static std::map<std::string, std::string, std::less<>> captions;
    auto it = captions.find(button.id);
    if (it == captions.end()) it = captions.emplace(button.id, button.label).first;
    return it->second;
}

}  // namespace

void TouchButtonLabels::Start() { Apply(); }

void TouchButtonLabels::Update() {
    if (LocalizationManager::GetInstance().language != applied_) Apply();
}

void TouchButtonLabels::Apply() {
    applied_ = LocalizationManager::GetInstance().language;
    TouchControls& controls = Input::touchControls();
    for (const TouchControls::Button& button : controls.buttons()) {
        const std::string& caption = SourceCaption(button);
        controls.SetButtonLabel(button.id, ShownText(caption));
    }
}

REGISTER_COMPONENT(TouchButtonLabels, t) {}

}  // namespace game
