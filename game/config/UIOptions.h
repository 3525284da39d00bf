#pragma once
// The options menu. This holds what the key-binding screen works with: the
// duplicate-key panel with its two answers, the apply and back buttons that
// are locked while the panel is open, and the key waiting for the answer.
// The general and graphics options build on it.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace game {

class InputController;

class UIOptions : public Component {
public:
    Ref<InputController> InputControl;  // the key-binding component
    Ref<SceneObject> DuplicateControl;  // the duplicate-key panel; its first child's text asks the question
    Ref<Button> ApplyButton;
    Ref<Button> BackButton;
    std::string RewriteKeycode;         // the key name waiting for the answer

    // The duplicate-key panel's answers.
    void Rewrite();
    void BackRewrite();

    // Opens the panel for `keyName`, which another action already uses.
    void AskAboutDuplicate(const std::string& keyName);

private:
    void ClosePanel();
};

}  // namespace game
