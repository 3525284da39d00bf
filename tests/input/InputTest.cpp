/*
 * Drives the process-wide input by hand and checks what gameplay and the user interface read back.
 * Device calls such as PressKey, SetStick or TouchDown are queued, and Frame makes them readable,
 * so a test usually changes something, passes a boundary and then reads. Locking movement and
 * taking a pointer press are different: they act at once, within the current frame. Keys and
 * sticks are kept per source, and reads combine the sources. The fixture resets all of this around
 * each test.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchControls.h"
#include "tests/input/InputFixture.h"

namespace eng::test {
namespace {

// The three answers about one key in one frame, compared together so that a wrong combination
// shows as a whole.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};
Seen Read(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
// Lets a failed comparison print the three flags by name.
std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

TEST_F(InputTest, DownAndUpHoldForExactlyOneFrame) {
    Input::PressKey(KeyCode::E);
    EXPECT_EQ(Read(KeyCode::E), (Seen{false, false, false})) << "nothing before the frame boundary";
    Frame();
    EXPECT_EQ(Read(KeyCode::E), (Seen{true, true, false}));
    Frame();
    EXPECT_EQ(Read(KeyCode::E), (Seen{true, false, false}));
    Input::ReleaseKey(KeyCode::E);
    Frame();
    EXPECT_EQ(Read(KeyCode::E), (Seen{false, false, true}));
    Frame();
    EXPECT_EQ(Read(KeyCode::E), (Seen{false, false, false}));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesReadAsDownAndUp) {
    Input::PressKey(KeyCode::Space);
    Input::ReleaseKey(KeyCode::Space);
    Frame();
    // The key is already up at the boundary, so it does not read as held, yet both edges are
    // reported. A quick tap between two slow frames is not lost.
    EXPECT_EQ(Read(KeyCode::Space), (Seen{false, true, true}));
    Frame();
    EXPECT_EQ(Read(KeyCode::Space), (Seen{false, false, false}));

    // Up, down again, within one frame while held: the key stays held.
    Input::PressKey(KeyCode::Space);
    Frame();
    Input::ReleaseKey(KeyCode::Space);
    Input::PressKey(KeyCode::Space);
    Frame();
    // The end state alone would hide that the key was let go. Held stays true and both edges show,
    // so code waiting for a new press gets one.
    EXPECT_EQ(Read(KeyCode::Space), (Seen{true, true, true}));
}

TEST_F(InputTest, KeyStaysHeldWhileAnySourceHoldsIt) {
    Input::PressKey(KeyCode::E, InputSource::Keyboard);
    Frame();
    Input::PressKey(KeyCode::E, InputSource::TouchControls);
    Frame();
    EXPECT_EQ(Read(KeyCode::E), (Seen{true, false, false})) << "a second holder is no new press";
    // One of two holders lets go: no up edge, since the keyboard still holds the key. The edge
    // comes when the last holder releases, at the end of this test.
    Input::ReleaseKey(KeyCode::E, InputSource::TouchControls);
    Frame();
    EXPECT_EQ(Read(KeyCode::E), (Seen{true, false, false}));
    Input::ReleaseKey(KeyCode::E, InputSource::Script);  // never held by scripts: ignored
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    Input::ReleaseKey(KeyCode::E, InputSource::Keyboard);
    Frame();
    EXPECT_EQ(Read(KeyCode::E), (Seen{false, false, true}));
}

TEST_F(InputTest, KeyNamesReachTheSameState) {
    Input::PressKey(KeyCode::LeftControl);
    Input::PressKey(KeyCode::Mouse0);
    Input::PressKey(KeyCode::Tab);
    Frame();
    // Names with spaces, names with a number and lower-case names all resolve to the same key
    // codes, and none of them logs an error.
    EXPECT_TRUE(Input::GetKeyDown("Left Control"));
    EXPECT_TRUE(Input::GetKey("Mouse 0"));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown("tab"));
    EXPECT_FALSE(Input::GetKey("E"));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(InputTest, UnknownNamesReadAsNothingWithOneErrorEach) {
    EXPECT_FALSE(Input::GetKey("Hyper"));
    EXPECT_FALSE(Input::GetKeyDown("Hyper"));
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire9"));
    // Five calls with three unknown names give three errors. A name is reported once, even when a
    // second function asks for it, so a read made each frame does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Hyper"));
    EXPECT_TRUE(log.Contains("Strafe"));
    EXPECT_TRUE(log.Contains("Fire9"));
}

TEST_F(InputTest, KeyAxisRampsWhileRawJumps) {
    Input::PressKey(KeyCode::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The smoothed axis gains sensitivity times frame time per frame, so the first frame gives one
    // step while the raw axis is already at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), Input::kKeyAxisSensitivity * kDt, 1e-5);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "settles at full";

    // Reversing snaps through zero, then ramps the other way.
    Input::ReleaseKey(KeyCode::D);
    Input::PressKey(KeyCode::LeftArrow);
    // The old key's release and the new key's press fall into one frame, so the axis never rests
    // in between. Without the snap it would read 1 minus a step here, not one step below zero.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -Input::kKeyAxisSensitivity * kDt, 1e-5);

    // Letting go glides back to rest at the gravity rate.
    for (int i = 0; i < 20; ++i) Frame();
    Input::ReleaseKey(KeyCode::LeftArrow);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // With no key held the axis moves back by gravity times frame time, a rate of its own. From -1
    // a single frame leaves -1 plus one such step.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.0f + Input::kKeyAxisGravity * kDt, 1e-5);
    for (int i = 0; i < 20; ++i) Frame();
    // The glide stops exactly at zero and does not overshoot, hence the exact comparison.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // Opposite keys together cancel.
    Input::PressKey(KeyCode::W);
    Input::PressKey(KeyCode::S);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, LockedMovementFeedsNoSmoothingAndUnlocksAtRest) {
    // Walking forward when a menu opens; W is let go while the menu is up.
    Input::PressKey(KeyCode::W);
    for (int i = 0; i < 30; ++i) Frame();
    // The lock has to start from full deflection, or the zero below would prove nothing.
    ASSERT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Input::SetMovementLocked(true);
    // No frame passes between the lock and this read: locking clears the smoothed value itself.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "at rest as soon as the lock begins";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "held keys feed nothing while locked";
    Input::ReleaseKey(KeyCode::W);
    // The release must be published while the lock is still on. After that neither a held key nor
    // a leftover value can move the axis.
    Frame();
    Input::SetMovementLocked(false);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "nothing left to glide back from";

    // A key held through the whole lock ramps up from rest afterwards.
    Input::PressKey(KeyCode::D);
    Input::SetMovementLocked(true);
    for (int i = 0; i < 10; ++i) Frame();
    Input::SetMovementLocked(false);
    Frame();
    // Ten locked frames with D held must count for nothing. Had the ramp run on unseen, the axis
    // would be 11 steps up here, or at its limit, not one.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), Input::kKeyAxisSensitivity * kDt, 1e-5);
    // The sticks are not smoothed and are not the keys: they still read.
    Input::SetMovementLocked(true);
    // D is still held, but the vertical axis has no key down, so the value read is the stick's
    // alone.
    Input::SetStick({0, -0.5f});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
}

TEST_F(InputTest, TheKeysBehindTheMovementAxesCanBeSet) {
    const KeyCode forward[] = {KeyCode::I};
    // None in a key list adds no key; K beside it works as usual.
    const KeyCode back[] = {KeyCode::K, KeyCode::None};
    ASSERT_TRUE(Input::SetAxisKeys("Vertical", forward, back));
    struct Case {
        KeyCode key;
        float vertical;
    } cases[] = {{KeyCode::I, 1}, {KeyCode::K, -1}, {KeyCode::W, 0}, {KeyCode::UpArrow, 0}, {KeyCode::S, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KeyCodeName(c.key)));
        Input::PressKey(c.key);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        Input::ReleaseKey(c.key);
        // A frame after the release, so that the next case starts with no key down.
        Frame();
    }
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Input::PressKey(KeyCode::D);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "the other axis keeps its keys";

    // The on-screen stick and a controller's stick still drive the axis.
    Input::touchControls().SetEnabled(true);
    Input::SetScreenSize({1280, 720});
    const Vec2 center = Input::touchControls().stickCenter();
    Input::TouchDown(1, center);
    // Screen y runs down, so a smaller y pushes the stick forward and gives a positive axis value.
    Input::TouchMove(1, center - Vec2{0, Input::touchControls().stickRadius() * 0.5f});
    Input::SetStick({0, 0.25f}, InputSource::Controller);
    Frame();
    const float onScreen = Input::touchControls().stick().y;
    EXPECT_GT(onScreen, 0.3f);
    // The two sticks add up. The equality holds just while the sum stays within the limit of 1, so
    // a finger moved by the full radius would not do here.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), onScreen + 0.25f);

    // Only axes driven by keys accept new ones; a mouse axis returns false and logs an error.
    EXPECT_FALSE(Input::SetAxisKeys("Mouse X", forward, back));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Mouse X\" has no keys to set"));
    // The key lists are part of the process-wide state. Reset restores them, so a change made here
    // does not reach the next test.
    Input::Reset();
    Input::PressKey(KeyCode::W);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f) << "the fixed keys are the defaults again";
}

TEST_F(InputTest, SticksAreNotSmoothedAndAddUpClamped) {
    // Sticks skip the ramp, so the value is there in full after one frame.
    Input::SetStick({0.5f, -0.25f}, InputSource::Script);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    Input::SetStick({0.75f, 0}, InputSource::Controller);
    Frame();
    // 0.5 from the script plus 0.75 from the controller is 1.25, which is cut to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // A stick keeps its last position until its own source moves it, so both have to be centred.
    Input::SetStick({0, 0}, InputSource::Script);
    Input::SetStick({0, 0}, InputSource::Controller);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::SetAxis("Vertical", 0.4f);
    // The second frame shows that a boundary does not use up the value, as it does with mouse
    // motion.
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.4f) << "set axes hold until set again";
}

TEST_F(InputTest, MouseAxesAreThisFramesMotion) {
    // Motion within a frame adds up while the position is replaced: x is 10 + 5 = 15, y is 4 - 10
    // = -6 and reads as +6 on the axis. The pointer ends at the last position given.
    Input::MouseMotion({100, 100}, {10, 4});
    Input::MouseMotion({105, 90}, {5, -10});
    Input::Scroll({0, 2});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 15 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 6 * Input::kMouseAxisPerPixel) << "screen y runs down, the axis up";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2 * Input::kScrollAxisPerNotch);
    EXPECT_EQ(Input::mousePosition(), Vec2(105, 90));
    // A look is given in axis units, so no per-pixel factor applies, and like mouse motion it is
    // gone one frame later.
    Input::AddLook({1.5f, -0.5f});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vec2(105, 90));

    // A held look stick turns at a rate: per frame it scales with frame time.
    Input::SetLookStick({1, 0});
    // A frame of 0.01 s, not the usual 0.02, shows that the turn follows frame time and is no
    // fixed amount per frame.
    Frame(0.01f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), Input::kLookStickPixelsPerSecond * 0.01f * Input::kMouseAxisPerPixel);
}

TEST_F(InputTest, NamedButtons) {
    Input::PressKey(KeyCode::Mouse1);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetButtonDown("Fire2"));

    // A second key of a held button is no new press, nor is letting go of one
    // of two a release.
    Input::PressKey(KeyCode::Return);
    Frame();
    Input::PressKey(KeyCode::JoystickButton0, InputSource::Controller);
    Frame();
    // The controller button belongs to both "Submit" and "Jump". Return already holds "Submit", so
    // no new press shows there, while "Jump" had no key down and gets one.
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Input::ReleaseKey(KeyCode::Return);
    Frame();
    // "Submit" is still held through the controller button, so its up edge waits for that one too.
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
    Input::ReleaseKey(KeyCode::JoystickButton0, InputSource::Controller);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    Input::PressKey(KeyCode::Escape);
    Input::ReleaseKey(KeyCode::Escape);
    // Buttons keep both edges of a press shorter than a frame, as keys do.
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    Input::TouchDown(0, {10, 10});
    Input::TouchDown(1, {500, 300});
    Frame();
    // The touches are read by index next, so the count must be right first.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::TouchMove(1, {520, 290});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The change since the last frame: 520 - 500 = 20 and 290 - 300 = -10. Touch positions keep
    // screen y, unlike the mouse axis.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(20, -10));
    Input::TouchUp(0, {12, 10});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2) << "an ended touch is seen for one frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The index is a place in the list, not the finger. Once finger 0 is gone, finger 1 moves up
    // to index 0, so code that follows a finger has to compare fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "a bad index gives a default touch";
}

TEST_F(InputTest, TapShorterThanAFrameShowsBothPhases) {
    Input::TouchDown(4, {300, 300});
    Input::TouchMove(4, {310, 300});
    Input::TouchUp(4, {320, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The first frame reports the latest position, 320, not where the finger landed.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(320, 300));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // A touch shows one phase per frame, so the end is put off to the next one. Otherwise gameplay
    // would miss either the start or the end of a quick tap.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverySource) {
    Input::PressKey(KeyCode::W, InputSource::Keyboard);
    Input::PressKey(KeyCode::W, InputSource::Script);
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    Input::SetStick({1, 0}, InputSource::Controller);
    Frame();
    // W is held by two sources, so releasing for just one would leave it down. The key still gets
    // its up edge at the next boundary, as with an ordinary release.
    Input::ReleaseAll();
    Frame();
    EXPECT_EQ(Read(KeyCode::W), (Seen{false, false, true}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::anyKey());
}

// The user interface's view of a pointer button. Unlike Read, it keeps showing a press that has
// been taken from gameplay.
Seen ReadPointer(int button) {
    return {Input::GetPointerButton(button), Input::GetPointerButtonDown(button), Input::GetPointerButtonUp(button)};
}

TEST_F(InputTest, TakenPointerPressIsHiddenFromGameplayForAsLongAsItLasts) {
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    Frame();
    EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{true, true, false})) << "gameplay's until the interface takes it";
    // Works within the frame: gameplay code that reads after this call no longer sees the press,
    // while code that read before it did.
    Input::TakePointerPress(0);
    EXPECT_TRUE(Input::pointerPressTaken(0));
    EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{false, false, false}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    // Reads by key, mouse button, named button and "any key" must all hide the press, or gameplay
    // could still react to it by another route.
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_EQ(ReadPointer(0), (Seen{true, true, false})) << "the interface still sees the press";

    Frame();
    EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{false, false, false}));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(ReadPointer(0), (Seen{true, false, false}));

    Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
    Frame();
    // The up edge is hidden as well. Gameplay that saw the press before it was taken gets no
    // matching release.
    EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{false, false, false}));
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(ReadPointer(0), (Seen{false, false, true}));

    Frame();
    // The mark outlives the frame of the release, so that the up edge stays hidden, and goes at
    // the boundary after it.
    EXPECT_FALSE(Input::pointerPressTaken(0)) << "cleared once the press is over";
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    Frame();
    EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{true, true, false})) << "the next press is gameplay's again";
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST_F(InputTest, ClickWithinOneFrameCanBeTaken) {
    // Scripts press as the pointer too.
    Input::PressKey(KeyCode::Mouse0, InputSource::Script);
    Input::ReleaseKey(KeyCode::Mouse0, InputSource::Script);
    Frame();
    // The button is already up again, but its press belongs to this frame and can still be taken.
    Input::TakePointerPress(0);
    EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{false, false, false}));
    EXPECT_EQ(ReadPointer(0), (Seen{false, true, true}));
    Frame();
    EXPECT_FALSE(Input::pointerPressTaken(0));

    // Nothing to take: no press, a bad button.
    Input::TakePointerPress(0);
    // Button numbers outside the range are ignored, and taking with no press under way leaves no
    // mark that would swallow the next one, as the press below confirms.
    Input::TakePointerPress(-1);
    Input::TakePointerPress(7);
    EXPECT_FALSE(Input::pointerPressTaken(0));
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
}

TEST_F(InputTest, TakingThePointerLeavesWhatOthersHoldOfTheKey) {
    // A controller's trigger and the keyboard hold mouse keys without pointing anywhere.
    for (InputSource other : {InputSource::Controller, InputSource::Keyboard}) {
        SCOPED_TRACE(static_cast<int>(other));
        // The second pass must not start with keys or a taken press left from the first.
        Input::Reset();
        Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
        Frame();
        Input::TakePointerPress(0);
        EXPECT_EQ(ReadPointer(0), (Seen{true, true, false}));

        Input::PressKey(KeyCode::Mouse0, other);
        Frame();
        // Gameplay saw the key as up while the pointer's press was hidden, so the other holder's
        // press is a new one with a down edge of its own.
        EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{true, true, false})) << "the other holder's press reads";
        EXPECT_TRUE(Input::GetButtonDown("Fire1"));
        EXPECT_EQ(ReadPointer(0), (Seen{true, false, false})) << "the others' press is not the pointer's";

        Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
        Frame();
        // The pointer's release changes nothing for gameplay, as the other source still holds the
        // key.
        EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{true, false, false}));
        Input::ReleaseKey(KeyCode::Mouse0, other);
        Frame();
        // The last holder was never taken, so its release gives gameplay a normal up edge.
        EXPECT_EQ(Read(KeyCode::Mouse0), (Seen{false, false, true}));
        EXPECT_EQ(ReadPointer(0), (Seen{false, false, false})) << "the pointer's part was never the other's";
    }
}

TEST_F(InputTest, CursorStateAndBadValues) {
    EXPECT_EQ(Input::cursorLockState(), CursorLockMode::None);
    Input::SetCursorLockState(CursorLockMode::Locked);
    Input::SetCursorVisible(false);
    // The cursor state reads back at once; it does not wait for a frame.
    EXPECT_EQ(Input::cursorLockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A value with one bad part is dropped whole: y is a valid 1, yet the position stays at (0,
    // 0). The same goes for the stick below, whose 0.5 never reaches the vertical axis.
    Input::MouseMotion({nan, 1}, {nan, nan});
    Input::SetStick({nan, 0.5f});
    Input::SetAxis("Horizontal", nan);
    Input::SetScreenSize({nan, 100});
    Input::TouchDown(3, {nan, nan});
    Input::PressKey(static_cast<KeyCode>(5000));
    // Count marks the end of the sources and is none itself; 200 lies beyond it. Both are refused,
    // as is a key code of 5000.
    Input::PressKey(KeyCode::Q, InputSource::Count);
    Input::SetStick({1, 1}, static_cast<InputSource>(200));
    // A frame time that is not a number must not get into the smoothed axes, where it would stay
    // from frame to frame.
    Frame(nan);
    EXPECT_EQ(Input::mousePosition(), Vec2(0, 0));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // The size given had one bad part, so the start-up size stays in force.
    EXPECT_EQ(Input::screenSize(), Vec2(1280, 720));
    EXPECT_EQ(Input::touchCount(), 0);
    // Reading with a key code out of range answers false, just as pressing it did nothing.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(5000)));
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
}

}  // namespace
}  // namespace eng::test
