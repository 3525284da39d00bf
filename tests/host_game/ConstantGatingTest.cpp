// Which host calls the bridge sends in test mode, off Android and with a
// host, and what it answers and writes to the console in each case.
#include <functional>
#include <string>
#include <vector>

#include "tests/host_game/GameTestEnvironment.h"

using game::Constant;
using game::QuDaoType;

namespace {

// TestMode is a flag on the bridge itself. The other three differ in the host: the None channel, a
// scripted host that answers, and a scripted host set unavailable.
enum class Mode { TestMode, OffAndroid, WithHost, HostUnavailable };

const char* ModeName(Mode m) {
    switch (m) {
        case Mode::TestMode: return "test mode";
        case Mode::OffAndroid: return "off Android";
        case Mode::WithHost: return "with a host";
        case Mode::HostUnavailable: return "host unavailable";
    }
    return "";
}

class ConstantGatingTest : public testing_support::GameTest {
protected:
    // The scripted answers (oppo, 12, false) differ from the values the bridge starts with (hw, 8,
    // true), so a test can tell an answer from the cache.
    Constant* MakeBridge(Mode mode, QuDaoType channel = QuDaoType::TEST) {
        if (mode == Mode::OffAndroid) UseNoHost();
        if (mode == Mode::HostUnavailable) host->SetAvailable(false);
        // Null after UseNoHost, when there is nothing to script.
        if (host) {
            host->SetAnswer("getChannel", std::string("oppo"));
            host->SetAnswer("getAge", 12);
            host->SetAnswer("getReward", false);
            host->SetAnswer("getStatus", 7);
            host->SetAnswer("getShowGuide", true);
        }
        auto* bridge = world.CreateObject("Constant")->AddComponent<Constant>();
        // The component wakes inside AddComponent, before these two fields are set, so they only
        // affect the operations called later.
        bridge->isTest = mode == Mode::TestMode;
        bridge->qudao = channel;
        return bridge;
    }
    // Without a scripted host there is no record, which counts as no calls.
    int Calls(const std::string& op) const { return host ? host->CountOf(op) : 0; }
};

// The three sources give different ages: 18 is the test-mode answer, 8 the cached value and 12 the
// host's, so each row shows where its answer came from.
TEST_F(ConstantGatingTest, GettersAnswerLocallyInTestModeFromTheCacheOffAndroidAndAskTheHostOtherwise) {
    struct Case {
        Mode mode;
        std::string channel;
        int age;
        bool reward;
        bool asksHost;
    };
    const std::vector<Case> cases = {
        {Mode::TestMode, "none", 18, false, false},
        {Mode::OffAndroid, "hw", 8, true, false},
        {Mode::WithHost, "oppo", 12, false, true},
        // Asked, but no answer comes: the cached values stand.
        {Mode::HostUnavailable, "hw", 8, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeName(c.mode));
        // The row before may have removed the host or made it unavailable, so each row starts with
        // a new one.
        UseScriptedHost();
        log.Clear();
        Constant* bridge = MakeBridge(c.mode);
        EXPECT_EQ(bridge->getChannel(), c.channel);
        EXPECT_EQ(bridge->getAge(), c.age);
        EXPECT_EQ(bridge->getReward(), c.reward);
        // An unavailable host still records the question, which is how the last row can be asked
        // and yet answer from the cache.
        EXPECT_EQ(Calls("getChannel") == 1 && Calls("getAge") == 1 && Calls("getReward") == 1, c.asksHost);
        // The line shows the cached value from before the call.
        EXPECT_TRUE(log.Contains("getChannel：hw"));
        EXPECT_TRUE(log.Contains("getAge：8"));
        EXPECT_TRUE(log.Contains("getReward：True"));
        // A host answer is cached; a test-mode answer is not.
        EXPECT_EQ(bridge->sChannel, c.mode == Mode::WithHost ? "oppo" : "hw");
        EXPECT_EQ(bridge->nAge, c.mode == Mode::WithHost ? 12 : 8);
        // The cache starts as true and the host answers false, so it changes only in the row with
        // a host.
        EXPECT_EQ(bridge->bReward, c.mode != Mode::WithHost);
        // A bridge that is still alive would remain the live instance when the next row makes its
        // own.
        world.DestroyImmediate(&bridge->object());
    }
}

// The log differs from the sending: off Android every command still writes its line, while in test
// mode showTip and clickYS stay silent and the other three write theirs.
TEST_F(ConstantGatingTest, CommandsReachTheHostOnlyOutsideTestModeAndOnAndroid) {
    struct Command {
        const char* op;
        std::function<void(Constant&)> send;
        const char* line;
        bool loggedInTestMode;
    };
    const std::vector<Command> commands = {
        {"changeState", [](Constant& c) { c.changeState(5); }, "changeState5", true},
        {"moreGame", [](Constant& c) { c.moreGame(); }, "moreGame", true},
        {"showTip", [](Constant& c) { c.showTip("Invincible!"); }, "showTip：Invincible!", false},
        {"clickYS", [](Constant& c) { c.clickYS(); }, "clickYS", false},
        {"exit", [](Constant& c) { c.exit(); }, "exit", true},
    };
    for (Mode mode : {Mode::TestMode, Mode::OffAndroid, Mode::WithHost}) {
        for (const Command& cmd : commands) {
            SCOPED_TRACE(std::string(ModeName(mode)) + ": " + cmd.op);
            // The bridge is created in the fixture's world, but its quit request is read from this
            // one. A new world for each command starts without a request, so an exit cannot show
            // up in the command after it.
            eng::World local;
            UseScriptedHost();
            log.Clear();
            Constant* bridge = MakeBridge(mode);
            cmd.send(*bridge);
            EXPECT_EQ(Calls(cmd.op), mode == Mode::WithHost ? 1 : 0);
            bool logged = mode != Mode::TestMode || cmd.loggedInTestMode;
            EXPECT_EQ(log.Contains(cmd.line), logged);
            // Leaving the game in test mode quits at once; nowhere else does the bridge quit.
            EXPECT_EQ(local.quitRequested(), mode == Mode::TestMode && std::string(cmd.op) == "exit");
        }
    }
    // The loop only counts calls; this checks that the argument arrives as an int32_t with its
    // value.
    UseScriptedHost();
    MakeBridge(Mode::WithHost)->changeState(3);
    ASSERT_EQ(host->CallsTo("changeState").size(), 1u);
    EXPECT_EQ(std::get<int32_t>(host->CallsTo("changeState")[0].args.at(0)), 3);
}

// openInsert passes its gate on OPPO only and openInsertVO on VIVO only, but both send the host
// operation "openInsert". The argument tells them apart: 3 comes from the first, 2 from the
// second.
TEST_F(ConstantGatingTest, AdvertisementsAreGatedByTheBuildChannelAloneWhateverTheMode) {
    for (QuDaoType channel : {QuDaoType::TEST, QuDaoType::HUAWEI, QuDaoType::OPPO, QuDaoType::VIVO, QuDaoType::ZUL,
                              QuDaoType::FENWARD}) {
        SCOPED_TRACE(eng::EnumName(channel));
        UseScriptedHost();
        log.Clear();
        // Test mode plays no part in these gates.
        Constant* bridge = MakeBridge(Mode::TestMode, channel);
        bridge->openInsert(3);
        bridge->openInsertVO(2);
        bridge->openBanner();
        const bool oppo = channel == QuDaoType::OPPO, vivo = channel == QuDaoType::VIVO;
        auto inserts = host->CallsTo("openInsert");
        // Both methods are called on every channel, so a count of 1 also shows that the other one
        // was held back.
        ASSERT_EQ(inserts.size(), (oppo || vivo) ? 1u : 0u);
        if (!inserts.empty()) {
            EXPECT_EQ(std::get<int32_t>(inserts[0].args.at(0)), oppo ? 3 : 2);
        }
        EXPECT_EQ(log.Contains("openInsert 3"), oppo);
        EXPECT_EQ(log.Contains("openInsertVO 2"), vivo);
        EXPECT_EQ(Calls("openBanner"), oppo ? 1 : 0);
        // The banner's line comes before its gate.
        EXPECT_TRUE(log.Contains("openBanner"));
    }
}

TEST_F(ConstantGatingTest, PlainCallsGoWheneverAHostIsAvailableEvenInTestMode) {
    Constant* bridge = MakeBridge(Mode::TestMode);
    bridge->openNative();
    bridge->destroyNative();
    bridge->destroyBanner();
    bridge->jumpGame();
    EXPECT_EQ(bridge->getStatus(), 7);
    EXPECT_EQ(bridge->nStatus, 7);
    EXPECT_TRUE(log.Contains("opennative"));
    EXPECT_EQ(Calls("openNative"), 1);
    // The exception in this group: the host sees no call for it, although it is available.
    EXPECT_EQ(Calls("destroyNative"), 0);
    EXPECT_EQ(Calls("destroyBanner"), 1);
    ASSERT_EQ(Calls("jumpGame"), 1);
    EXPECT_EQ(host->CallsTo("jumpGame")[0].scope, eng::HostScope::ActivityClass);
    EXPECT_EQ(host->CallsTo("getStatus")[0].scope, eng::HostScope::ActivityClass);

    // Without an activity nothing is sent and the status is the last one known.
    host->SetAvailable(false);
    host->ClearCalls();
    // A new answer that must not be picked up: the status stays at the 7 cached above.
    host->SetAnswer("getStatus", 9);
    bridge->openNative();
    bridge->jumpGame();
    EXPECT_EQ(bridge->getStatus(), 7);
    // Unlike the getters for channel, age and reward, these operations check availability first,
    // so not even the question is recorded.
    EXPECT_TRUE(host->calls().empty());
}

// ShowGuide is a static flag. It goes to true by the host's answer, stays true when no activity
// can answer, and becomes false as soon as the build channel is not OPPO.
TEST_F(ConstantGatingTest, ShowGuideIsAskedOnOppoOnlyAndClearedEverywhereElse) {
    Constant* oppo = MakeBridge(Mode::TestMode, QuDaoType::OPPO);
    oppo->getShowGuide();
    EXPECT_TRUE(Constant::ShowGuide);
    // No activity: the flag keeps its value.
    host->SetAvailable(false);
    host->SetAnswer("getShowGuide", false);
    oppo->getShowGuide();
    EXPECT_TRUE(Constant::ShowGuide);

    host->SetAvailable(true);
    host->ClearCalls();
    // The same bridge is switched over, as the channel is read at each call.
    oppo->qudao = QuDaoType::VIVO;
    oppo->getShowGuide();
    EXPECT_FALSE(Constant::ShowGuide);
    // The host would also have answered false, so the count is what shows that it was not asked.
    EXPECT_EQ(Calls("getShowGuide"), 0);
}

TEST_F(ConstantGatingTest, TheFirstBridgeToWakeIsLiveUntilDestroyedThenTheNextToWakeTakesOver) {
    Constant* first = MakeBridge(Mode::TestMode);
    Constant* second = MakeBridge(Mode::TestMode);
    EXPECT_EQ(Constant::instance.get(), first);
    // Four such lines from two bridges: the second one writes its lines too, although it does not
    // become the live instance.
    EXPECT_EQ(log.CountContaining("Constant Start"), 4);
    world.DestroyImmediate(&first->object());
    // The second bridge woke while the first was live and is not promoted afterwards. Until
    // another one wakes there is no instance, and callers must expect null.
    EXPECT_EQ(Constant::instance.get(), nullptr);
    Constant* third = MakeBridge(Mode::TestMode);
    EXPECT_EQ(Constant::instance.get(), third);
    EXPECT_NE(Constant::instance.get(), second);
}

TEST_F(ConstantGatingTest, OperationsAreCallableByName) {
    // OPPO lets openInsert through its gate, and a host outside test mode lets the other two
    // through.
    Constant* bridge = MakeBridge(Mode::WithHost, QuDaoType::OPPO);
    // The result is the number of receivers; the argument must have the type the method takes.
    EXPECT_EQ(bridge->object().SendMessage("openInsert", 1), 1);
    EXPECT_EQ(bridge->object().SendMessage("changeState", 6), 1);
    EXPECT_EQ(bridge->object().SendMessage("showTip", std::string("hi")), 1);
    EXPECT_EQ(Calls("openInsert"), 1);
    EXPECT_EQ(Calls("changeState"), 1);
    EXPECT_EQ(Calls("showTip"), 1);
}

}  // namespace
