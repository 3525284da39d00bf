#pragma once
// What a gameplay component (a gun, grab-rotate) reads of the left mouse
// button each frame, by key and by the "Fire1" button.
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace eng::uitest {

class GameplayMouseProbe : public Component {
public:
    int downs = 0;
    int heldFrames = 0;
    int ups = 0;
    int fire1Mismatches = 0;  // frames in which "Fire1" read otherwise than Mouse0

    void Update() override {
        const bool down = Input::GetKeyDown(KeyCode::Mouse0);
        const bool held = Input::GetKey(KeyCode::Mouse0);
        const bool up = Input::GetKeyUp(KeyCode::Mouse0);
        if (down != Input::GetButtonDown("Fire1") || held != Input::GetButton("Fire1") ||
            up != Input::GetButtonUp("Fire1") || down != Input::GetMouseButtonDown(0))
            ++fire1Mismatches;
        downs += down;
        heldFrames += held;
        ups += up;
    }
};

}  // namespace eng::uitest
