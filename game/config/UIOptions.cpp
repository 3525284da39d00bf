#include "game/config/UIOptions.h"

#include "game/config/ControlLabels.h"
#include "game/config/InputController.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void UIOptions::AskAboutDuplicate(const std::string& keyName) {
    if (DuplicateControl) {
        DuplicateControl->SetActive(true);
        ControlLabels::SetLabelText(DuplicateControl, "Input key \"" + keyName + "\" is already defined");
    }
    RewriteKeycode = keyName;
    if (ApplyButton) ApplyButton->interactable = false;
    if (BackButton) BackButton->interactable = false;
}

void UIOptions::ClosePanel() {
    if (DuplicateControl) DuplicateControl->SetActive(false);
    if (ApplyButton) ApplyButton->interactable = true;
    if (BackButton) BackButton->interactable = true;
}

void UIOptions::Rewrite() {
    if (InputControl) InputControl->Rewrite(RewriteKeycode);
    ClosePanel();
}

void UIOptions::BackRewrite() {
    if (InputControl) InputControl->BackRewrite();
    ClosePanel();
}

REGISTER_COMPONENT(UIOptions, t) {
    t.Field("InputControl", &UIOptions::InputControl);
    t.Field("DuplicateControl", &UIOptions::DuplicateControl);
    t.Field("ApplyButton", &UIOptions::ApplyButton);
    t.Field("BackButton", &UIOptions::BackButton);
    t.Field("RewriteKeycode", &UIOptions::RewriteKeycode);
    t.Operation("Rewrite", &UIOptions::Rewrite);
    t.Operation("BackRewrite", &UIOptions::BackRewrite);
}

}  // namespace game
