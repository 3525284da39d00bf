/*
 * Turns queued input events into a per-frame snapshot that game code polls. The calls that feed
 * input append to a queue; BeginFrame clears the last frame's edges and deltas, applies the queue
 * in order, syncs the on-screen controls and then smooths the movement axes, so it must run once
 * per frame before the queries. Keys remember which sources hold them, and edges come from
 * comparing the holders before and after a change. Gameplay queries pass through a filter that
 * hides presses the interface took, while pointer queries skip it. The state is one shared object
 * without a lock, so callers must stay on one thread.
 */
#include "platform/input/Input.h"

#include <array>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"
#include "platform/input/TouchControls.h"

namespace eng {
namespace {

constexpr int kSources = static_cast<int>(InputSource::Count);

enum class EventKind {
    KeyPress,
    KeyRelease,
    ReleaseAll,
    MouseMotion,
    MouseMove,
    MousePosition,
    Scroll,
    Stick,
    LookStick,
    Look,
    Axis,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
};

struct Event {
    explicit Event(EventKind k) : kind(k) {}
    Event(EventKind k, KeyCode key_, InputSource source_) : kind(k), key(key_), source(source_) {}
    EventKind kind;
    KeyCode key = KeyCode::None;
    InputSource source = InputSource::Script;
    Vec2 a{0, 0};
    Vec2 b{0, 0};
    int finger = 0;
    std::string axis;
};

// Source number 2 gives mask 4. The mask has room for eight sources; a ninth would be cut off by
// the cast and hold nothing.
constexpr std::uint8_t Bit(InputSource source) { return static_cast<std::uint8_t>(1u << static_cast<int>(source)); }

// Where a click on the interface comes from. The on-screen controls and a
// controller's triggers hold mouse keys too, but they point at nothing.
constexpr std::uint8_t kPointerSources = Bit(InputSource::Mouse) | Bit(InputSource::Script);

// Went down / went up this frame, for one group of holders.
struct Edges {
    bool down = false;
    bool up = false;
};

// The three groups keep their own edges because one cannot be worked out from another: if the
// mouse holds a key and an on-screen button joins in, `others` goes down while `all` sees no
// change.
struct KeyState {
    std::uint8_t holders = 0;  // one bit per InputSource
    Edges all;                 // any holder
    Edges pointer;             // the pointer's sources
    Edges others;              // everyone else
    // The interface took the pointer's press of this (mouse) key: gameplay
    // reads only what the others hold until the pointer lets go.
    bool taken = false;
};

// Call it after changing `holders`, with the value from before the change. Edges are only ever set
// here, not cleared, so a press and release within one frame leave both `down` and `up` true.
void Track(KeyState& k, std::uint8_t before) {
    const auto edge = [&](Edges& e, std::uint8_t mask) {
        const bool was = before & mask, is = k.holders & mask;
        if (!was && is) e.down = true;
        if (was && !is) e.up = true;
    };
    edge(k.all, 0xFF);
    edge(k.pointer, kPointerSources);
    edge(k.others, static_cast<std::uint8_t>(~kPointerSources));
}

// A key as gameplay queries see it.
struct KeyView {
    bool held = false;
    bool down = false;
    bool up = false;
};

// With Mouse0 held by both the mouse and an on-screen button, a taken press still reads as held
// through the button, and goes up when the button lets go, whatever the mouse does.
KeyView Gameplay(const KeyState& k) {
    if (!k.taken) return {k.holders != 0, k.all.down, k.all.up};
    return {(k.holders & ~kPointerSources) != 0, k.others.down, k.others.up};
}

// Horizontal and Vertical: a digital part from keys, smoothed, plus an
// analogue part from sticks, passed straight through.
struct KeyAxis {
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    float smoothed = 0;
};

const KeyAxis kDefaultHorizontal{{KeyCode::D, KeyCode::RightArrow}, {KeyCode::A, KeyCode::LeftArrow}};
const KeyAxis kDefaultVertical{{KeyCode::W, KeyCode::UpArrow}, {KeyCode::S, KeyCode::DownArrow}};

struct ButtonDef {
    ButtonDef(const char* name_, std::vector<KeyCode> keys_) : name(name_), keys(std::move(keys_)) {}
    const char* name;
    std::vector<KeyCode> keys;
    bool heldBefore = false;  // held at the end of the previous frame
};

// The values index State::axisOffsets, so a new axis needs that array to grow as well.
enum class AxisId { Horizontal, Vertical, MouseX, MouseY, ScrollWheel };


// Leaves `out` untouched when the name is unknown, so callers must check the result before using
// it.
bool AxisFromName(std::string_view name, AxisId& out) {
    static const std::unordered_map<std::string_view, AxisId> axes = {
        {"Horizontal", AxisId::Horizontal}, {"Vertical", AxisId::Vertical},
        {"Mouse X", AxisId::MouseX},        {"Mouse Y", AxisId::MouseY},
        {"Mouse ScrollWheel", AxisId::ScrollWheel},
    };
    auto it = axes.find(name);
    if (it == axes.end()) return false;
    out = it->second;
    return true;
}

struct State {
    std::array<KeyState, kKeyCodeLimit> keys{};
    std::vector<Event> queue;

    KeyAxis horizontal = kDefaultHorizontal;
    KeyAxis vertical = kDefaultVertical;
    bool movementLocked = false;
    std::array<Vec2, kSources> sticks{};
    std::array<Vec2, kSources> lookSticks{};
    std::array<float, 5> axisOffsets{};  // SetAxis values, by AxisId

    std::vector<ButtonDef> buttons = {
        {"Fire1", {KeyCode::Mouse0}},
        {"Fire2", {KeyCode::Mouse1}},
        {"Fire3", {KeyCode::Mouse2}},
        {"Jump", {KeyCode::Space, KeyCode::JoystickButton0}},
        {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}},
        {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1}},
    };

    Vec2 mousePosition{0, 0};
    Vec2 mouseDelta{0, 0};  // pixels this frame
    Vec2 scroll{0, 0};      // notches this frame
    Vec2 look{0, 0};        // axis units this frame
    float deltaTime = 0;

    std::vector<Touch> touches;
    // Touches that ended in the frame they began: they read as Began in that
    // frame and as Ended (or Canceled) in the next, so a quick tap still shows
    // both ends to whoever follows phases.
    std::vector<std::pair<int, TouchPhase>> deferredEnds;
    CursorLockMode lockMode = CursorLockMode::None;
    bool cursorVisible = true;
    Vec2 screen{1280, 720};
    SafeAreaInsets safeArea;  // as last set; the controls hold the margins in force
    TouchControls controls;
    long long frames = 0;

    // Gameplay code asks for the same few names every frame: remember them
    // without building a string per query.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, KeyCode, NameHash, std::equal_to<>> nameCache;
    std::set<std::string, std::less<>> reported;
};

State& S() {
    static State state;
    return state;
}

// The set of reported names lives in the state, so the error appears once per name until Reset.
void Report(std::string_view what, std::string_view name) {
    State& s = S();
    std::string key = std::string(what) + ":" + std::string(name);
    if (s.reported.count(key)) return;
    s.reported.insert(key);
    Log::Error(std::string(what) + " " + QuoteForLog(name) + " is not set up");
}

bool ValidSource(InputSource source) { return static_cast<int>(source) < kSources; }

// Guards the array index: index 0 and anything past the limit count as no key. Key() then gives
// null and the queries answer false.
bool ValidKey(KeyCode key) {
    const int i = KeyIndex(key);
    return i > 0 && i < kKeyCodeLimit;
}

const KeyState* Key(KeyCode key) { return ValidKey(key) ? &S().keys[KeyIndex(key)] : nullptr; }

void ApplyPress(KeyCode key, InputSource source) {
    if (!ValidKey(key)) return;
    KeyState& k = S().keys[KeyIndex(key)];
    // Tested against the holders from before the press: if Script joins while Mouse already holds
    // the key, that is the same pointer press and it stays taken.
    const std::uint8_t before = k.holders;
    // A new press of the pointer is gameplay's until the interface takes it.
    if (!(before & kPointerSources) && (Bit(source) & kPointerSources)) k.taken = false;
    k.holders |= Bit(source);
    Track(k, before);
}

// `taken` is left as it is, so the release of a taken press stays hidden from gameplay in this
// frame; BeginFrame drops it at the start of the next.
void ApplyRelease(KeyCode key, InputSource source) {
    if (!ValidKey(key)) return;
    KeyState& k = S().keys[KeyIndex(key)];
    const std::uint8_t before = k.holders;
    k.holders = static_cast<std::uint8_t>(k.holders & ~Bit(source));
    Track(k, before);
}

// Relies on the seven mouse keys having consecutive indices from Mouse0. Other numbers give
// KeyCode::None instead of running into a neighbouring key.
KeyCode MouseKey(int button) {
    return button >= 0 && button <= 6 ? static_cast<KeyCode>(KeyIndex(KeyCode::Mouse0) + button) : KeyCode::None;
}

// The on-screen buttons hold keys as the TouchControls source; bring that
// source in line with what the buttons hold now, right after each touch, so
// a tap shorter than a frame still reads as down and up.
void SyncTouchControls() {
    State& s = S();
    std::array<bool, kKeyCodeLimit> want{};
    for (KeyCode key : s.controls.HeldKeys())
        if (ValidKey(key)) want[KeyIndex(key)] = true;
    const std::uint8_t bit = Bit(InputSource::TouchControls);
    for (int i = 1; i < kKeyCodeLimit; ++i) {
        // Only differences are applied, so a button that stays held makes no new edge, and holds
        // by other sources on the same key are untouched.
        const bool has = s.keys[i].holders & bit;
        if (want[i] && !has) ApplyPress(static_cast<KeyCode>(i), InputSource::TouchControls);
        if (!want[i] && has) ApplyRelease(static_cast<KeyCode>(i), InputSource::TouchControls);
    }
    s.sticks[static_cast<int>(InputSource::TouchControls)] = s.controls.stick();
    // Added rather than assigned, because this runs after each touch event and once more at the
    // end of BeginFrame; the stick above is a level, so its latest value simply replaces the old
    // one.
    s.look += s.controls.TakeLook();
}

// The pointer is good only until `touches` grows or has entries erased.
Touch* FindTouch(int finger) {
    for (Touch& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// True for a touch that is already over although its phase still reads Began; handlers must ask
// this as well as look at the phase.
bool EndDeferred(int finger) {
    for (const auto& [f, phase] : S().deferredEnds)
        if (f == finger) return true;
    return false;
}

// Runs inside BeginFrame for one event at a time; the order matters, since a press followed by a
// release gives a different end state from the reverse.
void Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
        case EventKind::KeyPress: ApplyPress(e.key, e.source); break;
        case EventKind::KeyRelease: ApplyRelease(e.key, e.source); break;
        case EventKind::ReleaseAll:
            // Goes through Track so that held keys report an up edge instead of just vanishing.
            // SetAxis offsets are not part of this and keep their values.
            for (KeyState& k : s.keys) {
                const std::uint8_t before = k.holders;
                k.holders = 0;
                Track(k, before);
            }
            s.sticks.fill({0, 0});
            s.lookSticks.fill({0, 0});
            s.controls.ReleaseAll();
            for (Touch& t : s.touches) t.phase = TouchPhase::Canceled;
            break;
        // Position and delta come separately here, so the delta can be nonzero while the position
        // stands still. MouseMove derives both from one value, and MousePosition moves the pointer
        // without turning the look axes.
        case EventKind::MouseMotion:
            s.mousePosition = e.a;
            s.mouseDelta += e.b;
            break;
        case EventKind::MouseMove:
            s.mousePosition += e.a;
            s.mouseDelta += e.a;
            break;
        case EventKind::MousePosition: s.mousePosition = e.a; break;
        case EventKind::Scroll: s.scroll += e.a; break;
        // Sticks keep their value until the source sends another, whereas scroll and look add up
        // during a frame and start from zero in the next.
        case EventKind::Stick: s.sticks[static_cast<int>(e.source)] = e.a; break;
        case EventKind::LookStick: s.lookSticks[static_cast<int>(e.source)] = e.a; break;
        case EventKind::Look: s.look += e.a; break;
        case EventKind::Axis: {
            AxisId id;
            if (AxisFromName(e.axis, id)) s.axisOffsets[static_cast<int>(id)] = e.a.x;
            break;
        }
        case EventKind::TouchDown: {
            Touch* t = FindTouch(e.finger);
            if (!t) {
                s.touches.push_back({});
                t = &s.touches.back();
            }
            // The finger is down again before its earlier end was shown. Without dropping that
            // end, the next BeginFrame would mark the new touch as ended.
            std::erase_if(s.deferredEnds, [&](const auto& d) { return d.first == e.finger; });
            *t = Touch{e.finger, e.a, {0, 0}, TouchPhase::Began};
            s.controls.OnTouchDown(e.finger, e.a);
            SyncTouchControls();
            break;
        }
        case EventKind::TouchMove: {
            Touch* t = FindTouch(e.finger);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled || EndDeferred(e.finger)) break;
            // Measured from the last known position, so several moves add up: from x 10 to 14 and
            // then 20 gives 4 + 6 = 10.
            t->deltaPosition += e.a - t->position;
            t->position = e.a;
            // Began outranks Moved in the first frame, or a touch that moves at once would never
            // show its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            s.controls.OnTouchMove(e.finger, e.a);
            SyncTouchControls();
            break;
        }
        case EventKind::TouchUp:
        case EventKind::TouchCancel: {
            Touch* t = FindTouch(e.finger);
            const bool up = e.kind == EventKind::TouchUp;
            if (t && !EndDeferred(e.finger)) {
                if (up) {
                    t->deltaPosition += e.a - t->position;
                    t->position = e.a;
                }
                const TouchPhase end = up ? TouchPhase::Ended : TouchPhase::Canceled;
                if (t->phase == TouchPhase::Began)
                    s.deferredEnds.emplace_back(e.finger, end);
                else
                    t->phase = end;
            }
            // Told even when no touch is on record for the finger, so the controls' own tracking
            // does not depend on the list above.
            if (up)
                s.controls.OnTouchUp(e.finger, e.a);
            else
                s.controls.OnTouchCancel(e.finger);
            SyncTouchControls();
            break;
        }
    }
}

void Queue(Event e) { S().queue.push_back(std::move(e)); }

// Only known names enter the cache. An unknown one is looked up again at each call but logged
// once, and `out` is then not to be used.
bool KeyByName(std::string_view name, KeyCode& out) {
    State& s = S();
    auto it = s.nameCache.find(name);
    if (it != s.nameCache.end()) {
        out = it->second;
        return true;
    }
    if (!KeyFromName(name, out)) {
        if (!s.reported.count("key:" + std::string(name))) {
            s.reported.insert("key:" + std::string(name));
            Log::Error("Input key named " + QuoteForLog(name) + " is unknown");
        }
        return false;
    }
    s.nameCache.emplace(std::string(name), out);
    return true;
}

// Asks GetKey rather than the raw holders, so a mouse press the interface took does not move an
// axis.
bool AnyHeld(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}

// Gives -1, 0 or 1: D and RightArrow together still count as 1, and opposite keys cancel to 0.
float RawKeys(const KeyAxis& axis) {
    float v = 0;
    if (AnyHeld(axis.positive)) v += 1;
    if (AnyHeld(axis.negative)) v -= 1;
    return v;
}

void Smooth(KeyAxis& axis, float dt) {
    // Holds the smoothed key part at zero; the sticks and SetAxis offsets are added later, in
    // Axis.
    if (S().movementLocked) {
        axis.smoothed = 0;
        return;
    }
    const float target = RawKeys(axis);
    // Reversing snaps through zero instead of gliding back across it.
    if (target != 0 && axis.smoothed != 0 && (target > 0) != (axis.smoothed > 0)) axis.smoothed = 0;
    // One rate applies while a direction is pressed, the other while falling back to zero. At a
    // rate of 3, a frame of 0.1 seconds moves the value by at most 0.3; a frame of zero length
    // leaves it where it is.
    const float rate = target != 0 ? Input::kKeyAxisSensitivity : Input::kKeyAxisGravity;
    axis.smoothed = Mathf::MoveTowards(axis.smoothed, target, rate * dt);
}

// The sum over all sources is not limited here; two sticks pushed fully right give 2, which the
// movement axes clamp.
float StickSum(const std::array<Vec2, kSources>& sticks, int component) {
    float v = 0;
    for (const Vec2& s : sticks) v += s[component];
    return v;
}

ButtonDef* FindButton(std::string_view name) {
    for (ButtonDef& b : S().buttons)
        if (name == b.name) return &b;
    Report("Input button", name);
    return nullptr;
}

bool ButtonHeld(const ButtonDef& b) {
    for (KeyCode k : b.keys)
        if (Input::GetKey(k)) return true;
    return false;
}

float Axis(std::string_view name, bool raw) {
    State& s = S();
    AxisId id;
    if (!AxisFromName(name, id)) {
        Report("Input axis", name);
        return 0;
    }
    const float offset = s.axisOffsets[static_cast<int>(id)];
    switch (id) {
        case AxisId::Horizontal:
        case AxisId::Vertical: {
            const bool h = id == AxisId::Horizontal;
            const KeyAxis& axis = h ? s.horizontal : s.vertical;
            const float keys = raw ? RawKeys(axis) : axis.smoothed;
            // Keys, sticks and offset share one range: a held key at 1 plus a stick at 0.5 still
            // reads 1.
            return Mathf::Clamp(keys + StickSum(s.sticks, h ? 0 : 1) + offset, -1.0f, 1.0f);
        }
        case AxisId::MouseX:
        case AxisId::MouseY: {
            const bool x = id == AxisId::MouseX;
            // The vertical pixel delta changes sign, so -10 pixels count as +10 before scaling.
            // Look sticks and AddLook values are used with their own sign.
            const float pixels = x ? s.mouseDelta.x : -s.mouseDelta.y;
            // A stick is a turning speed, so it is multiplied by the frame time to become pixels
            // for this frame. The mouse delta is already a distance and must not be scaled by
            // time.
            const float stick = StickSum(s.lookSticks, x ? 0 : 1) * Input::kLookStickPixelsPerSecond * s.deltaTime;
            return (pixels + stick) * Input::kMouseAxisPerPixel + (x ? s.look.x : s.look.y) + offset;
        }
        case AxisId::ScrollWheel: return s.scroll.y * Input::kScrollAxisPerNotch + offset;
    }
    return 0;
}

// A single NaN added to the mouse position would stay there through every later relative move, so
// bad vectors become zero before they are queued.
Vec2 Clean(Vec2 v) { return IsFinite(v) ? v : Vec2{0, 0}; }

}  // namespace

bool Input::GetKey(KeyCode key) {
    const KeyState* k = Key(key);
    return k && Gameplay(*k).held;
}
bool Input::GetKeyDown(KeyCode key) {
    const KeyState* k = Key(key);
    return k && Gameplay(*k).down;
}
bool Input::GetKeyUp(KeyCode key) {
    const KeyState* k = Key(key);
    return k && Gameplay(*k).up;
}
bool Input::GetKey(std::string_view name) {
    KeyCode key;
    return KeyByName(name, key) && GetKey(key);
}
bool Input::GetKeyDown(std::string_view name) {
    KeyCode key;
    return KeyByName(name, key) && GetKeyDown(key);
}
bool Input::GetKeyUp(std::string_view name) {
    KeyCode key;
    return KeyByName(name, key) && GetKeyUp(key);
}
bool Input::anyKey() {
    for (const KeyState& k : S().keys)
        if (Gameplay(k).held) return true;
    return false;
}
bool Input::anyKeyDown() {
    for (const KeyState& k : S().keys)
        if (Gameplay(k).down) return true;
    return false;
}
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

// Reads the pointer's holders directly and ignores `taken`, so the interface can keep following a
// press after taking it.
bool Input::GetPointerButton(int button) {
    const KeyState* k = Key(MouseKey(button));
    return k && (k->holders & kPointerSources);
}
bool Input::GetPointerButtonDown(int button) {
    const KeyState* k = Key(MouseKey(button));
    return k && k->pointer.down;
}
bool Input::GetPointerButtonUp(int button) {
    const KeyState* k = Key(MouseKey(button));
    return k && k->pointer.up;
}
// Has effect on queries made after it: call it after BeginFrame and before gameplay reads the
// button, or gameplay will already have seen the press. Without a pointer press it does nothing.
void Input::TakePointerPress(int button) {
    if (!ValidKey(MouseKey(button))) return;
    KeyState& k = S().keys[KeyIndex(MouseKey(button))];
    // A click that began and ended within the frame is taken as well.
    if ((k.holders & kPointerSources) || k.pointer.down) k.taken = true;
}
bool Input::pointerPressTaken(int button) {
    const KeyState* k = Key(MouseKey(button));
    return k && k->taken;
}

float Input::GetAxis(std::string_view name) { return Axis(name, false); }
float Input::GetAxisRaw(std::string_view name) { return Axis(name, true); }

bool Input::GetButton(std::string_view name) {
    const ButtonDef* b = FindButton(name);
    return b && ButtonHeld(*b);
}
bool Input::GetButtonDown(std::string_view name) {
    const ButtonDef* b = FindButton(name);
    // A button with several keys goes down once: while Space holds Jump from the previous frame,
    // pressing JoystickButton0 is not a new press.
    if (!b || b->heldBefore) return false;
    for (KeyCode k : b->keys)
        if (GetKeyDown(k)) return true;
    return false;
}
bool Input::GetButtonUp(std::string_view name) {
    const ButtonDef* b = FindButton(name);
    // The counterpart for release: letting go of Space is no up edge while JoystickButton0 still
    // holds the button.
    if (!b || ButtonHeld(*b)) return false;
    for (KeyCode k : b->keys)
        if (GetKeyUp(k)) return true;
    return false;
}

Vec2 Input::mousePosition() { return S().mousePosition; }
Vec2 Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // A bad index gives a default Touch instead of reading out of range.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<std::size_t>(index)];
}
// A view into the live list, not a copy; do not keep it past the next BeginFrame, which adds and
// erases entries.
std::span<const Touch> Input::touches() { return S().touches; }

CursorLockMode Input::cursorLockState() { return S().lockMode; }
void Input::SetCursorLockState(CursorLockMode mode) { S().lockMode = mode; }
bool Input::cursorVisible() { return S().cursorVisible; }
void Input::SetCursorVisible(bool visible) { S().cursorVisible = visible; }

Vec2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(Vec2 pixels) {
    // An unusable size is ignored, so the last good size and layout remain.
    if (!IsFinite(pixels) || pixels.x <= 0 || pixels.y <= 0) return;
    S().screen = pixels;
    // Passes the margins as last set, not those in force: margins that did not suit the old screen
    // may suit the new one.
    S().controls.Layout(pixels, S().safeArea);
}
// The controls drop margins that do not suit the screen, so theirs are the ones in force.
SafeAreaInsets Input::safeArea() { return S().controls.insets(); }
void Input::SetSafeArea(SafeAreaInsets insets) {
    S().safeArea = insets;
    S().controls.Layout(S().screen, insets);
}
TouchControls& Input::touchControls() { return S().controls; }

void Input::BeginFrame(float deltaTime) {
    State& s = S();
    s.deltaTime = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0;
    // Must come before the events are applied, while the holders still show the end of the
    // previous frame; GetButtonDown depends on it.
    for (ButtonDef& b : s.buttons) b.heldBefore = ButtonHeld(b);
    for (KeyState& k : s.keys) {
        k.all = k.pointer = k.others = {};
        // The taken press was let go last frame (its release hidden there too).
        if (!(k.holders & kPointerSources)) k.taken = false;
    }
    s.mouseDelta = s.scroll = s.look = {0, 0};
    // Ended touches go before the deferred ends are written below. The other way round, a quick
    // tap would be erased before anyone could read its end.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // The touch may be gone by now, for instance when ReleaseAll cancelled it in the frame it
    // began, hence the null check.
    for (const auto& [finger, phase] : s.deferredEnds)
        if (Touch* t = FindTouch(finger)) t->phase = phase;
    s.deferredEnds.clear();

    // Events queued while applying (none today) wait for the next frame.
    std::vector<Event> events;
    events.swap(s.queue);
    for (const Event& e : events) Apply(e);
    // Buttons hidden or controls switched off since the last frame let go.
    SyncTouchControls();

    // Comes after the events and the sync, so a key pressed this frame already moves the axis this
    // frame.
    Smooth(s.horizontal, s.deltaTime);
    Smooth(s.vertical, s.deltaTime);
    ++s.frames;
}

long long Input::frameCount() { return S().frames; }

bool Input::SetAxisKeys(std::string_view axis, std::span<const KeyCode> positive, std::span<const KeyCode> negative) {
    State& s = S();
    AxisId id;
    if (!AxisFromName(axis, id) || (id != AxisId::Horizontal && id != AxisId::Vertical)) {
        Log::Error("Input axis " + QuoteForLog(axis) + " has no keys to set (only \"Horizontal\" and \"Vertical\")");
        return false;
    }
    // Both lists are replaced, with unusable keys silently left out; an empty list leaves that
    // direction without keys. The smoothed value is kept and glides on to its new target.
    KeyAxis& target = id == AxisId::Horizontal ? s.horizontal : s.vertical;
    const auto usable = [](std::span<const KeyCode> keys) {
        std::vector<KeyCode> out;
        for (KeyCode k : keys)
            if (ValidKey(k)) out.push_back(k);
        return out;
    };
    target.positive = usable(positive);
    target.negative = usable(negative);
    return true;
}

void Input::SetMovementLocked(bool locked) {
    State& s = S();
    s.movementLocked = locked;
    // Done at once as well as in Smooth, so a read later in the same frame already gets zero from
    // the keys.
    if (locked) s.horizontal.smoothed = s.vertical.smoothed = 0;
}

bool Input::movementLocked() { return S().movementLocked; }

void Input::Reset() {
    // Held keys vanish without an up edge, and queued events, key bindings, layout and remembered
    // errors go too. The object is assigned in place, so a reference from touchControls() still
    // refers to the live controls.
    S() = State{};
}

void Input::PressKey(KeyCode key, InputSource source) {
    // Checked before queueing because the source later becomes a bit position and an array index.
    if (ValidKey(key) && ValidSource(source)) Queue(Event(EventKind::KeyPress, key, source));
}
void Input::ReleaseKey(KeyCode key, InputSource source) {
    if (ValidKey(key) && ValidSource(source)) Queue(Event(EventKind::KeyRelease, key, source));
}
void Input::ReleaseAll() { Queue(Event(EventKind::ReleaseAll)); }
void Input::MouseMotion(Vec2 position, Vec2 delta) {
    Event e(EventKind::MouseMotion);
    e.a = Clean(position);
    e.b = Clean(delta);
    Queue(e);
}
void Input::MoveMouse(Vec2 delta) {
    Event e(EventKind::MouseMove);
    e.a = Clean(delta);
    Queue(e);
}
void Input::SetMousePosition(Vec2 position) {
    Event e(EventKind::MousePosition);
    e.a = Clean(position);
    Queue(e);
}
void Input::Scroll(Vec2 delta) {
    Event e(EventKind::Scroll);
    e.a = Clean(delta);
    Queue(e);
}
void Input::SetStick(Vec2 value, InputSource source) {
    if (!ValidSource(source)) return;
    Event e(EventKind::Stick);
    e.source = source;
    // Each component is limited on its own, so a full diagonal (1, 1) passes unchanged.
    e.a = glm::clamp(Clean(value), Vec2{-1, -1}, Vec2{1, 1});
    Queue(e);
}
void Input::SetLookStick(Vec2 value, InputSource source) {
    if (!ValidSource(source)) return;
    Event e(EventKind::LookStick);
    e.source = source;
    e.a = glm::clamp(Clean(value), Vec2{-1, -1}, Vec2{1, 1});
    Queue(e);
}
void Input::AddLook(Vec2 axisDelta) {
    Event e(EventKind::Look);
    e.a = Clean(axisDelta);
    Queue(e);
}
void Input::SetAxis(std::string_view name, float value) {
    AxisId id;
    // Checked here, so a wrong name is reported by the call itself and nothing is queued. A value
    // that is accepted stays added to the axis until another is set; send 0 to remove it.
    if (!AxisFromName(name, id)) {
        Report("Input axis", name);
        return;
    }
    Event e(EventKind::Axis);
    e.axis = std::string(name);
    e.a.x = std::isfinite(value) ? value : 0;
    Queue(e);
}
void Input::TouchDown(int fingerId, Vec2 position) {
    // A touch cannot start at an unusable position, so the event is dropped whole; TouchMove does
    // the same and the touch stays where it was.
    if (!IsFinite(position)) return;
    Event e(EventKind::TouchDown);
    e.finger = fingerId;
    e.a = position;
    Queue(e);
}
void Input::TouchMove(int fingerId, Vec2 position) {
    if (!IsFinite(position)) return;
    Event e(EventKind::TouchMove);
    e.finger = fingerId;
    e.a = position;
    Queue(e);
}
void Input::TouchUp(int fingerId, Vec2 position) {
    Event e(EventKind::TouchUp);
    e.finger = fingerId;
    // Unlike a down or a move, an up is queued even with an unusable position: if it were dropped,
    // the finger would stay on the list as if still touching.
    e.a = IsFinite(position) ? position : Vec2{0, 0};
    Queue(e);
}
void Input::TouchCancel(int fingerId) {
    Event e(EventKind::TouchCancel);
    e.finger = fingerId;
    Queue(e);
}

}  // namespace eng
