/*
 * Passes a press on to the Keypad of the parent object. Start checks the number and finds the
 * keypad, and a failure of either makes the button inert; UseObject then only forwards the number.
 */
#include "game/interaction/KeypadButton.h"

#include "game/interaction/InteractionSupport.h"
#include "game/interaction/Keypad.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void KeypadButton::Start() {
    if (number < 0 || number > Keypad::kEnter) {
        Log::Error(Where(*this) + ": the number " + std::to_string(number) +
                   " is outside 0-11; the button does nothing");
        inert_ = true;
        return;
    }
    Transform* parent = transform().parent();
    // Only the direct parent is searched, so a button nested one level deeper finds no keypad.
    keypad = parent ? parent->object().GetComponent<Keypad>() : nullptr;
    if (!keypad) {
        Log::Error(Where(*this) + ": its parent object has no Keypad; the button does nothing");
        inert_ = true;
    }
}

void KeypadButton::UseObject() {
    // Once access is granted the press stops here; the keypad itself does not check for it.
    if (inert_ || !keypad || keypad->m_accessGranted) return;
    keypad->InsertCode(number);
}

REGISTER_COMPONENT(KeypadButton, t) {
    t.Field("number", &KeypadButton::number);
    t.Operation("UseObject", &KeypadButton::UseObject);
}

}  // namespace game
