#pragma once
// One key of a keypad (a child of the keypad object): using it types its
// number, 0-9 a digit, 10 deletes the last digit, 11 confirms.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class Keypad;

class KeypadButton : public Component {
public:
    int number = 0;
    Ref<Keypad> keypad;  // run-time: the keypad on the parent object

    void Start() override;
    // Sent by the interaction ray.
    void UseObject();

private:
    bool inert_ = false;
};

}  // namespace game
