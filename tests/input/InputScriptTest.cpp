/*
 * Parses script text into timed commands, then plays such scripts against the process-wide input
 * and checks what each frame reads. The parse tests look at the commands, or at the line and
 * message of a fault, and touch no input state. The play tests hand a parsed script to a player
 * and step it at 0.02 s a frame; each player step is followed by a frame boundary, which makes the
 * new input readable. Times in a script thus become frame numbers counted from 0: 0.1 s is frame
 * 5. Parser messages are compared whole, so a change of wording shows up here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "tests/input/InputFixture.h"

namespace eng::test {
namespace {

// Only "wait" moves the script's clock; a duration after "for" does not. W and the look therefore
// both start at 0, the next commands at 2 and the last two at 2.5. Comments, blank lines and waits
// yield no command, which leaves 8, but they do count as lines.
TEST(InputScriptParse, ReadsEveryCommandWithItsTime) {
    const char* text =
        "# walk to the door\n"
        "hold W for 2\n"
        "  look 0.5 -1 for 1.5   # turn while walking\n"
        "wait 2\n"
        "hold \"Left Control\"\r\n"
        "press left ctrl\n"
        "release LeftControl\n"
        "stick -0.5 1 for 0.25\n"
        "wait 0.5\n"
        "scroll -2\n"
        "tap GAMEMANAGER/Canvas/Pause Menu/Resume\n"
        "\n";
    InputScript script;
    InputScriptError error;
    ASSERT_TRUE(InputScript::Parse(text, script, error)) << error.Text();
    using K = InputScriptCommand::Kind;
    ASSERT_EQ(script.commands.size(), 8u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, K::Hold);
    EXPECT_EQ(c[0].key, KeyCode::W);
    EXPECT_DOUBLE_EQ(c[0].duration, 2);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, K::Look);
    EXPECT_EQ(c[1].value, Vec2(0.5f, -1));
    EXPECT_DOUBLE_EQ(c[1].start, 0);
    // Quoted "Left Control", bare "left ctrl" and LeftControl all name the same key. The carriage
    // return at the end of the first one's line is not taken as part of the command.
    EXPECT_EQ(c[2].key, KeyCode::LeftControl);
    // A duration of -1 marks a hold with no end. It cannot clash with a written time, since the
    // parser refuses negative ones.
    EXPECT_DOUBLE_EQ(c[2].duration, -1);
    EXPECT_DOUBLE_EQ(c[2].start, 2);
    EXPECT_EQ(c[3].kind, K::Press);
    EXPECT_EQ(c[3].key, KeyCode::LeftControl);
    EXPECT_EQ(c[4].kind, K::Release);
    EXPECT_EQ(c[5].kind, K::Stick);
    EXPECT_EQ(c[5].value, Vec2(-0.5f, 1));
    EXPECT_EQ(c[6].kind, K::Scroll);
    EXPECT_DOUBLE_EQ(c[6].start, 2.5);
    EXPECT_EQ(c[7].kind, K::Tap);
    // A tap path runs to the end of the line, so the space in "Pause Menu" needs no quotes.
    EXPECT_EQ(c[7].path, "GAMEMANAGER/Canvas/Pause Menu/Resume");
    EXPECT_EQ(c[7].line, 11);
    // The waits add up to 2 + 0.5 = 2.5. No timed command ends later: W stops at 2 and the stick
    // at 2 + 0.25 = 2.25.
    EXPECT_DOUBLE_EQ(script.length, 2.5);
}

TEST(InputScriptParse, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Escaping works on whole characters. The complete three-byte UTF-8 sequence passes unchanged,
    // while its first two bytes alone are escaped one by one. A backslash in the input is doubled,
    // so it cannot be mistaken for the start of an escape.
    const Case cases[] = {
        {"wait 1\nhodl W\n", 2, "unknown command \"hodl\""},
        {"hold\n", 1, "'hold' needs a key"},
        {"hold for 2\n", 1, "'hold' needs a key"},
        {"press Hyper\n", 1, "unknown key \"Hyper\""},
        {"press None\n", 1, "'None' is not a key to press"},
        {"\n\nhold W for\n", 3, "a time in seconds is missing"},
        {"hold W for soon\n", 1, "\"soon\" is not a number"},
        {"hold W for 1 please\n", 1, "unexpected \"please\""},
        {"wait -1\n", 1, "a time cannot be negative"},
        {"wait nan\n", 1, "\"nan\" is not a number"},
        {"wait inf\n", 1, "\"inf\" is not a number"},
        {"stick 0.5\n", 1, "a y value is missing"},
        {"stick 2 0\n", 1, "stick values must lie between -1 and 1"},
        {"look x 0\n", 1, "\"x\" is not a number"},
        {"tap\n", 1, "'tap' needs the path of a screen element"},
        {"hold \"Left Control\n", 1, "missing closing quote"},
        {"release W for 1\n", 1, "unexpected \"for\""},
        // What the file held reaches the console escaped, never as raw bytes.
        {"hodl\x1b[2J W\n", 1, "unknown command \"hodl\\x1b[2J\""},
        {"press \xff\xfe\n", 1, "unknown key \"\\xff\\xfe\""},
        {"press \xe4\xb8\n", 1, "unknown key \"\\xe4\\xb8\""},
        {"press \"\xe4\xb8\xad\"\n", 1, "unknown key \"\xe4\xb8\xad\""},
        {"press \"a\\b\"\n", 1, "unknown key \"a\\\\b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QuoteForLog(c.text));
        InputScript script;
        // A marker value, so that a parser writing to its output before it has seen the whole text
        // is caught.
        script.length = 42;
        InputScriptError error;
        EXPECT_FALSE(InputScript::Parse(c.text, script, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        EXPECT_EQ(script.length, 42) << "a failed parse leaves the script alone";
    }
}

TEST(InputScriptParse, LoadNamesTheFile) {
    InputScript script;
    InputScriptError error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/walk.txt", script, error));
    EXPECT_EQ(error.Text(), "/nonexistent/walk.txt: cannot read the input script");

    const std::string path = testing::TempDir() + "bad_script.txt";
    std::ofstream(path) << "wait 1\nwait 1\njump\n";
    EXPECT_FALSE(InputScript::Load(path, script, error));
    EXPECT_EQ(error.Text(), path + ": line 3: unknown command \"jump\"");
    std::remove(path.c_str());
    // A folder reads as an empty stream; it is no script.
    EXPECT_FALSE(InputScript::Load(testing::TempDir(), script, error));
    EXPECT_EQ(error.Text(), testing::TempDir() + ": is not a file");
    // A NUL byte does not cut the rest of the name off.
    EXPECT_FALSE(InputScript::Parse(std::string("press Hy\0per\n", 13), script, error));
    // The string is built with its length, 13, because a plain literal would end at the NUL and
    // the parser would see just "press Hy".
    EXPECT_EQ(error.message, "unknown key \"Hy\\x00per\"");
}

// The example in the format description must stay a valid script.
TEST(InputScriptParse, DocumentedExampleParses) {
    std::ifstream doc("platform/input/InputScript.md");
    ASSERT_TRUE(doc) << "run from the repository root";
    std::string line, example;
    bool inBlock = false, done = false;
    while (!done && std::getline(doc, line)) {
        if (line.rfind("```", 0) == 0) {
            // The order matters: the opening fence finds inBlock false and goes on, the closing
            // one finds it true and ends the loop. Later code blocks in the description are not
            // read.
            done = inBlock;
            inBlock = !inBlock;
        } else if (inBlock) {
            example += line + "\n";
        }
    }
    InputScript script;
    InputScriptError error;
    ASSERT_TRUE(InputScript::Parse(example, script, error)) << error.Text();
    EXPECT_EQ(script.commands.size(), 8u);
    // Sums of decimal seconds are not exact in binary, hence the tolerance.
    EXPECT_NEAR(script.length, 6.2, 1e-9);
}

// Plays a script the way the engine does: step the player, then the frame
// boundary, then read. Records what each frame saw.
class InputScriptPlay : public InputTest {
protected:
    // A failed ASSERT leaves this helper but not the calling test, which then carries on without
    // the new script.
    void Load(const char* text) {
        InputScript script;
        InputScriptError error;
        ASSERT_TRUE(InputScript::Parse(text, script, error)) << error.Text();
        player.Play(std::move(script));
    }
    // The player queues its input before the boundary publishes it. The other way round, each
    // command would be seen one frame late.
    void Step() {
        player.Step(kDt);
        Frame();
    }
    // Frames (0-based) on which `probe` was true, over `frames` frames.
    template <class F>
    std::vector<int> FramesWhere(int frames, F probe) {
        // Numbering restarts at 0 with each call. The probe runs once per frame, so tests also use
        // it to record other events.
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            if (probe()) seen.push_back(i);
        }
        return seen;
    }
    // Both ends are included: Range(5, 104) holds 100 frames.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> r;
        for (int i = first; i <= last; ++i) r.push_back(i);
        return r;
    }

    InputScriptPlayer player;
};

TEST_F(InputScriptPlay, HoldLastsItsSecondsInFrames) {
    Load("wait 0.1\nhold W for 2\n");
    std::vector<int> down, up;
    int frame = 0;
    const auto held = FramesWhere(120, [&] {
        if (Input::GetKeyDown("W")) down.push_back(frame);
        if (Input::GetKeyUp("W")) up.push_back(frame);
        ++frame;
        return Input::GetKey(KeyCode::W);
    });
    // 0.1 s at 0.02 s a frame is frame 5; 2 s is 100 frames.
    EXPECT_EQ(held, Range(5, 104));
    EXPECT_EQ(down, std::vector<int>{5});
    EXPECT_EQ(up, std::vector<int>{105});
}

TEST_F(InputScriptPlay, PressIsDownForOneFrame) {
    // The waits put the second E at 0.04 s, frame 2, and R at 0.08 s, frame 4.
    Load("press E\nwait 0.04\npress E\nwait 0.04\nhold R for 0\n");
    std::vector<int> downs, ups, rDownUp;
    int frame = 0;
    const auto held = FramesWhere(6, [&] {
        if (Input::GetKeyDown("E")) downs.push_back(frame);
        if (Input::GetKeyUp("E")) ups.push_back(frame);
        if (Input::GetKeyDown("R") && Input::GetKeyUp("R") && !Input::GetKey("R")) rDownUp.push_back(frame);
        ++frame;
        return Input::GetKey("E");
    });
    EXPECT_EQ(held, (std::vector<int>{0, 2}));
    EXPECT_EQ(downs, (std::vector<int>{0, 2}));
    EXPECT_EQ(ups, (std::vector<int>{1, 3}));
    EXPECT_EQ(rDownUp, std::vector<int>{4}) << "a zero-length hold is down and up in one frame";
}

TEST_F(InputScriptPlay, StickAndLookForTheirDuration) {
    Load("stick 0 1 for 0.1\nlook 2 -1 for 0.06\nwait 0.2\nlook 5 0\n");
    const auto moving = FramesWhere(6, [] { return Input::GetAxis("Vertical") == 1.0f; });
    EXPECT_EQ(moving, Range(0, 4));
    // The first script still has a look to come at 0.2 s; stopping and resetting keeps it out of
    // the second run.
    player.Stop();
    Input::Reset();

    Load("look 2 -1 for 0.06\nwait 0.2\nlook 5 0\n");
    std::vector<float> x;
    for (int i = 0; i < 12; ++i) {
        Step();
        x.push_back(Input::GetAxis("Mouse X"));
        if (i < 3) {
            EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
        }
    }
    // The look lasts 0.06 / 0.02 = 3 frames. The one at 0.2 s has no duration and turns for frame
    // 10 alone, unlike a stick without one, which stays put.
    EXPECT_EQ(x, (std::vector<float>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0}));
}

TEST_F(InputScriptPlay, LaterStickCommandWins) {
    // The second stick takes over at frame 2 and has no end. The first would end at frame 10, so
    // 14 frames are enough to see whether that end disturbs it.
    Load("stick 1 0 for 0.2\nwait 0.04\nstick -1 0\n");
    std::vector<float> h;
    for (int i = 0; i < 14; ++i) {
        Step();
        h.push_back(Input::GetAxisRaw("Horizontal"));
    }
    EXPECT_EQ(h.front(), 1.0f);
    EXPECT_EQ(h.back(), -1.0f) << "the first command's end does not reset the second";
}

TEST_F(InputScriptPlay, TapsGoToTheRegisteredHandler) {
    std::vector<std::string> tapped;
    // The handler is shared by all players and refers to a local vector, so it must be taken out
    // again before the test returns. Returning false reports that no such element exists.
    InputScriptPlayer::SetTapHandler([&](std::string_view path) {
        tapped.emplace_back(path);
        return path != "Canvas/Missing";
    });
    Load("wait 0.02\ntap Canvas/Pause\ntap Canvas/Missing\n");
    Step();
    EXPECT_TRUE(tapped.empty());
    Step();
    EXPECT_EQ(tapped, (std::vector<std::string>{"Canvas/Pause", "Canvas/Missing"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 3: no screen element \"Canvas/Missing\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    InputScriptPlayer::SetTapHandler(nullptr);
    Load("tap Canvas/Pause\n");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no user interface"));
}

TEST_F(InputScriptPlay, FinishesAfterItsLengthAndStopLetsGo) {
    Load("hold W for 0.1\nwait 0.05\n");
    int steps = 0;
    // The limit of 100 turns a script that never finishes into a failure, not a hang.
    while (player.playing() && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_TRUE(player.finished());
    // A timed hold keeps the script running past its waits: the clock stops at 0.05 s, the hold
    // ends at 0.1 s. Frames 0 to 5 make 6 steps.
    EXPECT_EQ(steps, 6) << "the release at 0.1 s is frame 5";
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    Load("hold A\nstick 1 1\n");
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(player.finished()) << "open-ended holds do not keep a script running";
    Load("hold A\nstick 1 1\nwait 5\n");
    Step();
    player.Stop();
    // Stop queues the releases; they become readable at the next boundary.
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputScriptPlay, BadFileWritesOneErrorAndPlaysNothing) {
    EXPECT_FALSE(player.PlayFile("/nonexistent/walk.txt"));
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/walk.txt"));
}

}  // namespace
}  // namespace eng::test
