#pragma once
// The on-screen controls: a movement stick at the bottom left, a look area on
// the right half and a cluster of buttons, each mapped to a key. This class
// is only the logic (hit areas in screen pixels, which finger holds what,
// the values that come out); Input feeds it touches and reads it back, and
// the UI draws what Elements() describes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/SafeArea.h"

namespace eng {

enum class TouchShape { Circle, Rect };

// One thing to draw. Circles use `center` and `radius`; rectangles use
// `center` and `size`.
struct TouchElement {
    std::string id;
    std::string label;
    TouchShape shape = TouchShape::Circle;
    Vec2 center{0, 0};
    float radius = 0;
    Vec2 size{0, 0};
    bool pressed = false;
};

class TouchControls {
public:
    struct Button {
        std::string id;     // "use", "crouch", "jump", "run", "inventory", "flashlight", "fire", "reload", "pause", "aim", "firemode"
        std::string label;
        KeyCode key = KeyCode::None;
        TouchShape shape = TouchShape::Circle;
        Vec2 center{0, 0};
        float radius = 0;
        Vec2 size{0, 0};
        bool visible = true;
        bool pressed = false;
    };

    TouchControls();

    bool enabled() const { return enabled_; }
    // Disabling lets go of everything held.
    void SetEnabled(bool enabled);
    // Enabled says the device plays by touch; shown says the game is in play
    // (not in a menu). Hidden controls are not drawn, take no finger and let
    // go of everything held; the stick and buttons keep their layout.
    bool shown() const { return shown_; }
    void SetShown(bool shown);
    // Enabled and shown: drawn, and driven by fingers.
    bool active() const { return enabled_ && shown_; }

    // Places every control for a screen of this size (pixels), inside its
    // safe area. Fingers held across a layout change keep what they hold.
    // Insets that leave no room to speak of are ignored.
    void Layout(Vec2 screenSize, SafeAreaInsets insets = {});
    Vec2 screenSize() const { return screen_; }
    SafeAreaInsets insets() const { return insets_; }

    // Rebinding a button while it is pressed takes effect on the next touch.
    bool SetButtonKey(std::string_view id, KeyCode key);
    bool SetButtonVisible(std::string_view id, bool visible);
    // What the button shows; the game puts it in the player's language.
    bool SetButtonLabel(std::string_view id, std::string label);
    const Button* FindButton(std::string_view id) const;
    const std::vector<Button>& buttons() const { return buttons_; }

    // Axis units of "Mouse X"/"Mouse Y" per pixel a finger moves on the look area.
    float lookSensitivity = 0.1f;
    // Stick values below this length read as 0.
    float stickDeadZone = 0.05f;

    void OnTouchDown(int fingerId, Vec2 position);
    void OnTouchMove(int fingerId, Vec2 position);
    void OnTouchUp(int fingerId, Vec2 position);
    void OnTouchCancel(int fingerId);  // lets go without a last motion
    void ReleaseAll();

    // -1..1 each way, y up.
    Vec2 stick() const { return stick_; }
    // Look motion gathered since the last call, in axis units, y up.
    Vec2 TakeLook();
    // The keys that pressed buttons hold, one entry per pressed button.
    std::vector<KeyCode> HeldKeys() const;

    Vec2 stickCenter() const { return stickCenter_; }
    float stickRadius() const { return stickRadius_; }
    // The look area: everything right of this x, below the top of the screen.
    float lookAreaLeft() const { return screen_.x * 0.5f; }

    // Stick base, stick knob, look area and the visible buttons, in that order.
    std::vector<TouchElement> Elements() const;

private:
    enum class Target { Stick, Look, Button };
    struct Finger {
        Target target = Target::Look;
        int button = -1;
        Vec2 last{0, 0};
    };

    int HitButton(Vec2 position) const;
    void UpdateStick(Vec2 position);
    void RefreshPressed();

    bool enabled_ = false;
    bool shown_ = true;
    Vec2 screen_{0, 0};
    SafeAreaInsets insets_;
    Vec2 stickCenter_{0, 0};
    float stickRadius_ = 0;
    Vec2 stick_{0, 0};
    Vec2 look_{0, 0};
    std::vector<Button> buttons_;
    std::map<int, Finger> fingers_;
};

}  // namespace eng
