/*
 * Turns raw finger positions into a movement vector, look motion and a list of held keys. Layout
 * places the controls in screen pixels; OnTouchDown then binds a finger to a button, the stick or
 * the look area, and fingers_ keeps that binding until the finger is let go. Moves feed the bound
 * target alone, so a finger that slides off its button still holds it. The pressed flags are
 * rebuilt from fingers_ by RefreshPressed, which has to follow a change to that map. Screen y
 * grows downwards while stick and look values have y up, so the sign flips between them.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

// A little slack around each button: thumbs land wide of small targets.
constexpr float kButtonSlack = 1.15f;
// The stick takes a finger that lands this far from its centre (in radii).
constexpr float kStickCatch = 1.6f;


// Margins that are not numbers, or leave less than half the screen each way,
// are a mistake of whoever reported them, not a real screen.
bool UsableInsets(const SafeAreaInsets& i, Vec2 screen) {
    // Margins are checked singly first, since a negative one could hide behind a large one in the
    // sums below.
    for (float m : {i.left, i.top, i.right, i.bottom})
        if (!std::isfinite(m) || m < 0) return false;
    // On a 1280 wide screen left and right may add up to 640; 400 and 300 are refused.
    return i.left + i.right <= screen.x * 0.5f && i.top + i.bottom <= screen.y * 0.5f;
}

}  // namespace

// The order of the add calls fixes the indices that Finger::button stores and the order HitButton
// tries. buttons_ does not change size afterwards, which keeps those indices valid.
TouchControls::TouchControls() {
    auto add = [this](const char* id, const char* label, KeyCode key) {
        Button b;
        b.id = id;
        b.label = label;
        b.key = key;
        buttons_.push_back(b);
    };
    add("jump", "Jump", KeyCode::Space);
    add("crouch", "Crouch", KeyCode::LeftControl);
    add("run", "Run", KeyCode::LeftShift);
    add("fire", "Fire", KeyCode::Mouse0);
    add("use", "Use", KeyCode::E);
    add("reload", "Reload", KeyCode::R);
    add("flashlight", "Light", KeyCode::F);
    add("inventory", "Items", KeyCode::Tab);
    add("pause", "Pause", KeyCode::Escape);
    // A gun's own controls: hidden until a gun in hand shows them.
    add("aim", "Aim", KeyCode::Mouse1);
    add("firemode", "Mode", KeyCode::M);
    for (Button& b : buttons_)
        if (b.id == "aim" || b.id == "firemode") b.visible = false;
    // A starting layout, so that stickRadius_ is above zero before UpdateStick divides by it, even
    // if no real screen size has come in yet.
    Layout({1280, 720});
}

void TouchControls::SetEnabled(bool enabled) {
    // HeldKeys() does not look at enabled_, so a key under a finger would stay held after the
    // controls went off.
    if (!enabled) ReleaseAll();
    enabled_ = enabled;
}

void TouchControls::SetShown(bool shown) {
    // The step from shown to hidden lets go; further calls with false have nothing to release, as
    // OnTouchDown takes no finger while hidden.
    if (!shown && shown_) ReleaseAll();
    shown_ = shown;
}

// A size that is not finite or not positive leaves the old layout in place. A held stick keeps its
// value until its finger next moves, when it is measured from the new centre.
void TouchControls::Layout(Vec2 screenSize, SafeAreaInsets insets) {
    if (!IsFinite(screenSize) || screenSize.x <= 0 || screenSize.y <= 0) return;
    // Bad insets become zero margins; the previous good ones are not kept.
    if (!UsableInsets(insets, screenSize)) insets = {};
    screen_ = screenSize;
    insets_ = insets;
    // Laid out in the safe area: its size, and its edges.
    const float w = screenSize.x - insets.left - insets.right, h = screenSize.y - insets.top - insets.bottom;
    const float left = insets.left, right = screenSize.x - insets.right;
    const float top = insets.top, bottom = screenSize.y - insets.bottom;
    // The shorter side is the unit of length. For 1280 x 720 without insets u is 720, the stick
    // radius 93.6 and its centre (144, 561.6).
    const float u = std::min(w, h);

    stickRadius_ = 0.13f * u;
    stickCenter_ = {left + 0.20f * u, bottom - 0.22f * u};

    // Three columns from the right edge, three rows from the bottom; on a
    // narrow (portrait) screen the cluster shrinks to stay in the right half.
    const float bu = std::min(u, w / 1.1f);
    // At 720 x 1280 bu is 654.5, not 720: the leftmost column is centred at 432 and its buttons
    // reach to about 386, right of the middle at 360. Neighbours sit 0.17 bu apart, and fire
    // beside a plain button needs 0.167 bu with the slack, so the enlarged hit circles do not
    // overlap.
    const float col[3] = {right - 0.10f * bu, right - 0.27f * bu, right - 0.44f * bu};
    const float row[4] = {bottom - 0.10f * bu, bottom - 0.27f * bu, bottom - 0.44f * bu, bottom - 0.61f * bu};
    auto place = [&](std::string_view id, float x, float y, float radius) {
        for (Button& b : buttons_)
            if (b.id == id) {
                b.shape = TouchShape::Circle;
                b.center = {x, y};
                b.radius = radius;
                b.size = {2 * radius, 2 * radius};
            }
    };
    const float r = 0.07f * bu;
    place("jump", col[0], row[0], r);
    place("crouch", col[1], row[0], r);
    place("run", col[2], row[0], r);
    place("fire", col[0], row[1], 0.075f * bu);
    place("use", col[1], row[1], r);
    place("reload", col[2], row[1], r);
    place("flashlight", col[0], row[2], r);
    place("inventory", col[1], row[2], r);
    place("aim", col[2], row[2], r);
    place("firemode", col[0], row[3], r);
    for (Button& b : buttons_)
        if (b.id == "pause") {
            b.shape = TouchShape::Rect;
            b.size = {0.10f * bu, 0.10f * bu};
            b.center = {right - 0.08f * bu, top + 0.08f * bu};
            b.radius = 0.05f * bu;
        }
}

bool TouchControls::SetButtonKey(std::string_view id, KeyCode key) {
    for (Button& b : buttons_)
        if (b.id == id) {
            b.key = key;
            return true;
        }
    return false;
}

bool TouchControls::SetButtonLabel(std::string_view id, std::string label) {
    for (Button& b : buttons_)
        if (b.id == id) {
            b.label = std::move(label);
            return true;
        }
    return false;
}

// Hiding a button also drops the fingers on it, because HeldKeys() goes by pressed and not by
// visible. Such a finger drives nothing until it touches down again.
bool TouchControls::SetButtonVisible(std::string_view id, bool visible) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].id != id) continue;
        buttons_[i].visible = visible;
        if (!visible)
            for (auto it = fingers_.begin(); it != fingers_.end();)
                it = (it->second.target == Target::Button && it->second.button == static_cast<int>(i))
                         ? fingers_.erase(it)
                         : std::next(it);
        RefreshPressed();
        return true;
    }
    return false;
}

const TouchControls::Button* TouchControls::FindButton(std::string_view id) const {
    for (const Button& b : buttons_)
        if (b.id == id) return &b;
    return nullptr;
}

// The first match in buttons_ order wins. A hidden button is passed over, so a touch on its place
// can still reach the look area.
int TouchControls::HitButton(Vec2 p) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        if (!b.visible) continue;
        if (b.shape == TouchShape::Circle) {
            if (glm::length(p - b.center) <= b.radius * kButtonSlack) return static_cast<int>(i);
        } else {
            // size is the full side: a 72 pixel square takes touches up to 41.4 pixels from its
            // centre on either axis.
            const Vec2 half = b.size * (0.5f * kButtonSlack);
            if (std::fabs(p.x - b.center.x) <= half.x && std::fabs(p.y - b.center.y) <= half.y)
                return static_cast<int>(i);
        }
    }
    return -1;
}

void TouchControls::UpdateStick(Vec2 p) {
    Vec2 v = (p - stickCenter_) / stickRadius_;
    v.y = -v.y;
    const float len = glm::length(v);
    // Clamped by length and not per axis, so a diagonal push is no faster: (1, 1) becomes about
    // (0.71, 0.71).
    if (len > 1.0f) v /= len;
    // The dead zone is cut out without rescaling the rest: at 0.05 the value steps from 0 straight
    // to 0.05.
    stick_ = len < stickDeadZone ? Vec2{0, 0} : v;
}

// Rebuilt from nothing because two fingers may hold one button; lifting one leaves it pressed
// through the other.
void TouchControls::RefreshPressed() {
    for (Button& b : buttons_) b.pressed = false;
    for (const auto& [id, f] : fingers_)
        if (f.target == Target::Button && f.button >= 0) buttons_[static_cast<std::size_t>(f.button)].pressed = true;
}

void TouchControls::OnTouchDown(int fingerId, Vec2 p) {
    if (!active() || !IsFinite(p)) return;
    OnTouchCancel(fingerId);  // a reused id starts afresh
    Finger f;
    f.last = p;
    // Buttons are tried first because they lie inside the look half and would otherwise turn the
    // view. A second finger near a held stick falls through to the look test.
    const int button = HitButton(p);
    const bool stickFree = std::none_of(fingers_.begin(), fingers_.end(),
                                        [](const auto& e) { return e.second.target == Target::Stick; });
    if (button >= 0) {
        f.target = Target::Button;
        f.button = button;
    } else if (stickFree && glm::length(p - stickCenter_) <= stickRadius_ * kStickCatch) {
        f.target = Target::Stick;
        // A finger that lands off centre gives a value at once, up to full deflection, as the
        // catch circle is wider than the stick.
        UpdateStick(p);
    } else if (p.x >= lookAreaLeft()) {
        f.target = Target::Look;
    } else {
        return;  // dead space: the finger drives nothing
    }
    fingers_[fingerId] = f;
    RefreshPressed();
}

void TouchControls::OnTouchMove(int fingerId, Vec2 p) {
    if (!IsFinite(p)) return;
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    if (f.target == Target::Stick) {
        UpdateStick(p);
    } else if (f.target == Target::Look) {
        // Steps add up until TakeLook: 30 pixels right and 10 down at 0.1 per pixel give (3, -1).
        const Vec2 d = p - f.last;
        look_ += Vec2{d.x, -d.y} * lookSensitivity;
    }
    f.last = p;
}

// Counts a look finger's last stretch since the previous move, which OnTouchCancel leaves out. A
// position that is not finite still releases the finger.
void TouchControls::OnTouchUp(int fingerId, Vec2 p) {
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    if (it->second.target == Target::Look && IsFinite(p)) {
        const Vec2 d = p - it->second.last;
        look_ += Vec2{d.x, -d.y} * lookSensitivity;
    }
    OnTouchCancel(fingerId);
}

void TouchControls::OnTouchCancel(int fingerId) {
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    if (it->second.target == Target::Stick) stick_ = {0, 0};
    fingers_.erase(it);
    RefreshPressed();
}

// Look motion not yet taken is dropped too, so it cannot turn the view after the controls are
// gone.
void TouchControls::ReleaseAll() {
    fingers_.clear();
    stick_ = {0, 0};
    look_ = {0, 0};
    RefreshPressed();
}

// Reading empties the sum, so there should be one reader per frame; a second call gets zero until
// a finger moves again.
Vec2 TouchControls::TakeLook() {
    const Vec2 out = look_;
    look_ = {0, 0};
    return out;
}

std::vector<KeyCode> TouchControls::HeldKeys() const {
    std::vector<KeyCode> keys;
    for (const Button& b : buttons_)
        if (b.pressed && b.key != KeyCode::None) keys.push_back(b.key);
    return keys;
}

// Describes the controls even while they are disabled or hidden; whoever draws them has to ask
// active() first.
std::vector<TouchElement> TouchControls::Elements() const {
    std::vector<TouchElement> out;
    const bool stickHeld = std::any_of(fingers_.begin(), fingers_.end(),
                                       [](const auto& e) { return e.second.target == Target::Stick; });
    TouchElement base;
    base.id = "stick";
    base.center = stickCenter_;
    base.radius = stickRadius_;
    base.size = {2 * stickRadius_, 2 * stickRadius_};
    base.pressed = stickHeld;
    out.push_back(base);

    TouchElement knob = base;
    knob.id = "stickKnob";
    knob.radius = stickRadius_ * 0.45f;
    knob.size = {2 * knob.radius, 2 * knob.radius};
    // Back from y up to screen coordinates. stick_ is at most 1 long, so the knob's centre stays
    // within the base circle.
    knob.center = stickCenter_ + Vec2{stick_.x, -stick_.y} * stickRadius_;
    out.push_back(knob);

    TouchElement look;
    look.id = "look";
    look.shape = TouchShape::Rect;
    look.size = {screen_.x - lookAreaLeft(), screen_.y};
    look.center = {lookAreaLeft() + look.size.x * 0.5f, screen_.y * 0.5f};
    look.pressed = std::any_of(fingers_.begin(), fingers_.end(),
                               [](const auto& e) { return e.second.target == Target::Look; });
    out.push_back(look);

    for (const Button& b : buttons_) {
        if (!b.visible) continue;
        TouchElement e;
        e.id = b.id;
        e.label = b.label;
        e.shape = b.shape;
        e.center = b.center;
        e.radius = b.radius;
        e.size = b.size;
        e.pressed = b.pressed;
        out.push_back(e);
    }
    return out;
}

}  // namespace eng
