/*
 * Checks the pure time arithmetic of animation, with no world or objects: curve evaluation,
 * folding of clip time by wrap mode, event crossing and the parsing of a clip from JSON. Most
 * cases sit in tables whose expected values can be worked out by hand. The event tests go through
 * Fired, which steps time as a player would and counts callbacks, so double or lost events at step
 * boundaries show up as wrong counts.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/ClipEventCrossing.h"
#include "platform/anim/WrapMode.h"

namespace eng {
namespace {

TEST(AnimationCurveTest, InterpolationModes) {
    const std::vector<Keyframe> keys{{0, 0}, {1, 10}, {2, 0}};
    const AnimationCurve linear(keys, CurveInterpolation::Linear);
    const AnimationCurve step(keys, CurveInterpolation::Step);
    AnimationCurve smooth(keys, CurveInterpolation::Smooth);
    smooth.AutoTangents();
    struct Case {
        float t, linear, step;
    };
    // Times outside the keys take the nearest end key, so -1 and 3 both give 0. At 1.5 linear is
    // halfway from 10 down to 0, which is 5, while step still holds the 10 of the key at 1.
    const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.5f, 5, 0}, {1, 10, 10}, {1.5f, 5, 10}, {3, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(linear.Evaluate(c.t), c.linear) << c.t;
        EXPECT_FLOAT_EQ(step.Evaluate(c.t), c.step) << c.t;
    }
    // The peak is a flat tangent: the smooth curve eases in, it does not overshoot.
    EXPECT_FLOAT_EQ(smooth.Evaluate(1), 10);
    // Linear gives 9 at 0.9; a curve that levels out at the peak must already be higher there.
    EXPECT_GT(smooth.Evaluate(0.9f), linear.Evaluate(0.9f));
    EXPECT_LE(smooth.Evaluate(0.99f), 10.0f);
}

TEST(AnimationCurveTest, UnsortedAndDamagedKeys) {
    // The NaN time cannot be ordered, so that key is dropped, and the other two are sorted.
    // Halfway between (0, 0) and (1, 10) is then 5. A curve without keys evaluates to 0.
    const AnimationCurve c({{1, 10}, {std::nanf(""), 3}, {0, 0}}, CurveInterpolation::Linear);
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(WrapModeTest, TimeFoldingPerMode) {
    struct Case {
        WrapMode mode;
        float t, expected;
        bool finished;
    };
    // The clip is 2 s long. Ping-pong repeats every 4 s: 2.5 is on the way back at 4 - 2.5 = 1.5,
    // and 4.5 is 0.5 into the next round. Loop at exactly 4.0 counts as a start, not an end. Once
    // and ClampForever both hold 2, but only Once reports finished.
    const Case cases[] = {
        {WrapMode::Once, 0.5f, 0.5f, false},   {WrapMode::Once, 2.5f, 2.0f, true},
        {WrapMode::Loop, 2.5f, 0.5f, false},   {WrapMode::Loop, 4.0f, 0.0f, false},
        {WrapMode::PingPong, 2.5f, 1.5f, false}, {WrapMode::PingPong, 4.5f, 0.5f, false},
        {WrapMode::ClampForever, 9, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WrapClipTime(c.t, 2, c.mode), c.expected) << WrapModeName(c.mode) << " " << c.t;
        EXPECT_EQ(ClipFinished(c.t, 2, c.mode), c.finished) << WrapModeName(c.mode) << " " << c.t;
    }
    WrapMode m;
    // "Clamp" is another spelling of Once, and a mode may also be given as a number in text.
    EXPECT_TRUE(ParseWrapMode("Clamp", m));
    EXPECT_EQ(m, WrapMode::Once);
    EXPECT_TRUE(ParseWrapMode("3", m));
    EXPECT_EQ(m, WrapMode::PingPong);
    EXPECT_FALSE(ParseWrapMode("sometimes", m));
}

// Plays a clip in steps of dt and counts how often each event fires.
std::vector<int> Fired(const std::vector<float>& events, float length, WrapMode mode, float dt, float total) {
    std::vector<int> counts(events.size(), 0);
    float t = 0;
    // The margin stops rounding in the summed t from adding one step too many when dt divides
    // total evenly.
    while (t < total - 1e-6f) {
        const float next = t + dt;
        // Each step starts exactly where the last one ended, so an event on that shared moment
        // must belong to just one of the two steps.
        ForEachCrossedEvent(events, t, next, length, mode, [&](size_t i) { ++counts[i]; });
        t = next;
    }
    return counts;
}

TEST(ClipEventCrossingTest, EachEventOncePerPass) {
    struct Case {
        const char* what;
        WrapMode mode;
        float dt, total;
        std::vector<int> expected;  // events at 0, 0.5, 1 (the end) of a 1 s clip
    };
    // Looping to 3.05 passes the start at 0, 1, 2 and 3, but the middle and the end three times
    // each. Steps of 0.25 stop exactly on 3: that end has fired, the start of the fourth pass has
    // not, hence 3 and not 4. Ping-pong touches the far end once per round trip, at 1, but the
    // middle at 0.5 and 1.5.
    const Case cases[] = {
        {"once, small steps", WrapMode::Once, 0.1f, 3, {1, 1, 1}},
        {"once, one big step", WrapMode::Once, 5, 5, {1, 1, 1}},
        {"loop three passes", WrapMode::Loop, 0.1f, 3.05f, {4, 3, 3}},
        {"loop steps landing on the end", WrapMode::Loop, 0.25f, 3, {3, 3, 3}},
        {"loop big steps", WrapMode::Loop, 0.7f, 2.8f, {3, 3, 2}},
        {"ping-pong out and back", WrapMode::PingPong, 0.1f, 2.05f, {2, 2, 1}},
        {"clamp forever holds", WrapMode::ClampForever, 0.3f, 6, {1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fired({0, 0.5f, 1}, 1, c.mode, c.dt, c.total), c.expected) << c.what;
}

TEST(ClipEventCrossingTest, EventsComeInPlaybackOrder) {
    std::vector<size_t> order;
    // Listed out of order; played forwards over the end of one pass into the next.
    ForEachCrossedEvent({0.8f, 0.2f}, 0.5f, 1.3f, 1, WrapMode::Loop, [&](size_t i) { order.push_back(i); });
    // Event 0 comes at 0.8 and event 1 at 1.2, which is 0.2 into the second pass.
    EXPECT_EQ(order, (std::vector<size_t>{0, 1}));
    order.clear();
    // Ping-pong going back down passes 0.8 before 0.2.
    ForEachCrossedEvent({0.2f, 0.8f}, 1.0f, 1.9f, 1, WrapMode::PingPong, [&](size_t i) { order.push_back(i); });
    // Going back, clip time is 2 - t, so 0.8 is met at 1.2 and 0.2 at 1.8.
    EXPECT_EQ(order, (std::vector<size_t>{1, 0}));
}

TEST(AnimationClipTest, ParsesCurvesAndEventsAndReportsDamage) {
    const auto doc = nlohmann::json::parse(R"({
        "wrapMode": "Loop",
        "curves": [
          { "path": "", "property": "rotation", "interpolation": "smooth",
            "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1.5, "v": [0, 90, 0] } ] },
          { "path": "Beam", "property": "active", "keys": [ { "t": 0, "v": false }, { "t": 0.5, "v": true } ] },
          { "path": "Bulb", "property": "light.intensity", "keys": [ { "t": 0, "v": 0 }, { "t": 1, "v": 2 } ] },
          { "path": "Bad", "property": "position", "keys": [ { "t": 0, "v": [1, 2] } ] },
          { "property": "scale" }
        ],
        "events": [ { "time": 0.9, "function": "DoorCloseEvent" }, { "time": 1, "function": "Say", "arg": "hi" },
                    { "function": "NoTime" } ]
    })");
    std::vector<std::string> problems;
    const auto clip = AnimationClip::FromJson(doc, "Door", problems);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    // No length is given, so it comes from the latest key, 1.5 on the rotation curve.
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    // The position curve with two numbers instead of three and the scale curve without keys are
    // left out; the rest of the clip still loads.
    ASSERT_EQ(clip->curves.size(), 3u);
    EXPECT_EQ(clip->curves[0].channel, ClipChannel::Rotation);
    EXPECT_FLOAT_EQ(clip->curves[0].components[1].Evaluate(1.5f), 90);
    // A true/false property steps even though no interpolation is named, so it stays 0 right up to
    // its key at 0.5.
    EXPECT_EQ(clip->curves[1].components[0].interpolation(), CurveInterpolation::Step);
    EXPECT_FLOAT_EQ(clip->curves[1].components[0].Evaluate(0.49f), 0);
    EXPECT_EQ(clip->curves[2].channel, ClipChannel::Other);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[1].arg, "hi");
    // Two bad curves and the event without a time, one message each.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::array(), "x", problems));
}

}  // namespace
}  // namespace eng
