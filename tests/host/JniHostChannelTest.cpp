// The Java host channel against a real Java machine and a Java test host
// (java/hosttest) that plays the activity.
#include "platform/host/JniHostChannel.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"
#include "tests/host/JavaMachine.h"

namespace {

using namespace eng;

// The bridge class is named in the slashed form and the activity type as a full field descriptor
// with L and the semicolon. The name of the static field is left at its default, which must agree
// with the "currentActivity" the fixture writes to.
JniHostSettings TestSettings() {
    JniHostSettings settings;
    settings.bridgeClass = "hosttest/HostBridge";
    settings.activityType = "Lhosttest/TestActivity;";
    return settings;
}

// The class references are JNI local references. They stay valid from SetUp to TearDown because
// both run on the one native thread that created the machine, and no return to Java frees them in
// between.
class JniHostChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        env = hosttest::Env();
        ASSERT_NE(env, nullptr) << "no Java machine";
        bridge = env->FindClass("hosttest/HostBridge");
        activityClass = env->FindClass("hosttest/TestActivity");
        ASSERT_TRUE(bridge && activityClass);
        field = env->GetStaticFieldID(bridge, "currentActivity", "Lhosttest/TestActivity;");
        // Needs the field ID from the line above, since the new activity is stored through it.
        NewActivity();
        channel = JniHostChannel::Connect(hosttest::Machine(), TestSettings());
        // A failed connection gives a channel of kind None instead of a null pointer, so the kind
        // is what tells whether the bridge was found.
        ASSERT_EQ(channel->kind(), HostKind::Android);
        // The lambda holds the fixture's address and writes to its vectors, so the channel must be
        // gone before they are. TearDown resets it for that reason.
        channel->SetDelivery([this](const std::string& object, const std::string& message) {
            delivered.push_back(object + ":" + message);
            deliveredOn.push_back(std::this_thread::get_id());
        });
        Calls();  // an earlier test's record
    }

    // Runs even when SetUp stopped at an assertion, so the channel may still be null here.
    void TearDown() override {
        // Waits for callbacks still running on the Java host's own thread before the channel they
        // report to is destroyed.
        if (channel) channel->Call("awaitCallbacks", {}, HostScope::ActivityClass);
        channel.reset();
        // The field is static and outlives the test, so it is emptied to keep this activity from
        // reaching the next one.
        SetActivity(nullptr);
        env->DeleteLocalRef(bridge);
        env->DeleteLocalRef(activityClass);
        // The machine and its environment are shared by every test. A Java exception left pending
        // would upset the JNI calls of the next one.
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // The system recreates the activity: a new object in the bridge's field.
    void NewActivity() {
        // Constructors are looked up under the name "<init>" and always return V.
        jmethodID make = env->GetMethodID(activityClass, "<init>", "()V");
        jobject activity = env->NewObject(activityClass, make);
        SetActivity(activity);
        // The static field now keeps the activity alive, so the local reference is no longer
        // needed.
        env->DeleteLocalRef(activity);
    }
    // Null stands for the time when no activity exists.
    void SetActivity(jobject activity) { env->SetStaticObjectField(bridge, field, activity); }

    // What the Java host recorded since the last look, "a|b(1)|c".
    std::string Calls() { return channel->CallString("takeCalls", {}, HostScope::ActivityClass).value_or("?"); }

    // Valid on the main thread only; a JNIEnv belongs to the thread it was given to.
    JNIEnv* env = nullptr;
    jclass bridge = nullptr;
    jclass activityClass = nullptr;
    jfieldID field = nullptr;
    std::unique_ptr<HostChannel> channel;
    // Each entry is "object:message". The entry at the same index in deliveredOn is the thread it
    // arrived on.
    std::vector<std::string> delivered;
    std::vector<std::thread::id> deliveredOn;
};

// Every call the game's host bridge makes, in the shape it makes it.
TEST_F(JniHostChannelTest, EveryBridgeOperationReachesTheActivityWithItsTypes) {
    // A row gives the call, the typed answer and the text the Java side records, arguments in
    // brackets. Rows that leave out the result type are commands: they return nothing, so the
    // expected answer is nullopt.
    struct Case {
        HostCall call;
        std::optional<HostValue> answer;
        const char* recorded;
    } cases[] = {
        {{"getReward", {}, HostScope::Activity, HostResult::Bool}, true, "getReward"},
        {{"getChannel", {}, HostScope::Activity, HostResult::String}, std::string("oppo"), "getChannel"},
        {{"getAge", {}, HostScope::Activity, HostResult::Int}, 12, "getAge"},
        {{"getShowGuide", {}, HostScope::Activity, HostResult::Bool}, true, "getShowGuide"},
        {{"getStatus", {}, HostScope::ActivityClass, HostResult::Int}, 7, "getStatus"},
        {{"openVideo", {}}, std::nullopt, "openVideo"},
        {{"openInsert", {3}}, std::nullopt, "openInsert(3)"},
        {{"changeState", {4}}, std::nullopt, "changeState(4)"},
        {{"showTip", {std::string("无敌 30 秒!")}}, std::nullopt, "showTip(无敌 30 秒!)"},
        {{"openNative", {}}, std::nullopt, "openNative"},
        {{"openBanner", {}}, std::nullopt, "openBanner"},
        {{"destroyBanner", {}}, std::nullopt, "destroyBanner"},
        {{"clickYS", {}}, std::nullopt, "clickYS"},
        {{"moreGame", {}}, std::nullopt, "moreGame"},
        {{"exit", {}}, std::nullopt, "exit"},
        {{"jumpGame", {}, HostScope::ActivityClass}, std::nullopt, "jumpGame"},
    };
    EXPECT_TRUE(channel->Available());
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(DescribeHostCall(c.call));
        EXPECT_EQ(channel->Invoke(c.call), c.answer);
        // Taking the record also empties it, so each row is compared with its own call alone.
        EXPECT_EQ(Calls(), c.recorded);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

// The message crosses threads in two steps: the Java thread hands it to the channel, which holds
// it, and Update passes it to the delivery function on the caller's thread. The game's objects are
// therefore never touched from a Java thread.
TEST_F(JniHostChannelTest, RewardFromTheHostsOwnThreadArrivesOnTheMainThreadAtUpdate) {
    channel->Call("openVideo");
    // The advertisement service answers from its own thread; wait until it has.
    channel->Call("awaitCallbacks", {}, HostScope::ActivityClass);
    // The callback has already finished at this point, so an empty list shows that the message was
    // held back and not that it was late.
    EXPECT_TRUE(delivered.empty()) << "nothing arrives between frames";
    channel->Update(0.016f);
    ASSERT_EQ(delivered, std::vector<std::string>{"RewardNode:RewardSuccess"});
    EXPECT_EQ(deliveredOn[0], std::this_thread::get_id());
    // A second update must find nothing left from the first.
    channel->Update(0.016f);
    EXPECT_EQ(delivered.size(), 1u) << "delivered once";
}

// failNext makes the next call of the named operation throw, once. Errors are limited per
// operation: the first getAge failure brings the count to 1, the second leaves it at 1, and the
// first openInsert failure brings it to 2.
TEST_F(JniHostChannelTest, JavaExceptionGivesOneErrorAndNoAnswer) {
    LogCapture log;
    channel->Call("failNext", {std::string("getAge")}, HostScope::ActivityClass);
    EXPECT_EQ(channel->CallInt("getAge"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "getAge")) << log.Text();
    EXPECT_TRUE(log.Contains("advertisement service down")) << log.Text();
    // Most JNI functions must not be called while an exception is pending, so the channel has to
    // clear it before returning.
    EXPECT_FALSE(env->ExceptionCheck()) << "the exception is cleared";
    EXPECT_EQ(channel->CallInt("getAge"), 12) << "the next call works";
    // A host that keeps failing in one operation does not fill the console.
    channel->Call("failNext", {std::string("getAge")}, HostScope::ActivityClass);
    EXPECT_EQ(channel->CallInt("getAge"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Commands fail the same way.
    channel->Call("failNext", {std::string("openInsert")}, HostScope::ActivityClass);
    channel->Call("openInsert", {1});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Methods are looked up by name and full signature, on the object or on its class. An existing
// method asked for with another type or in the other scope is therefore as missing as one that was
// never written.
TEST_F(JniHostChannelTest, MissingOperationIsReportedOnceAndAnswersNothing) {
    struct Case {
        HostCall call;
        const char* named;
    } cases[] = {
        {{"noSuchOperation", {}}, "noSuchOperation()V"},
        {{"getAge", {}, HostScope::Activity, HostResult::Bool}, "getAge()Z"},        // another result type
        {{"openInsert", {std::string("3")}}, "openInsert(Ljava/lang/String;)V"},  // another argument type
        {{"getStatus", {}, HostScope::Activity, HostResult::Int}, "getStatus()I"},   // static, asked on the object
        {{"getAge", {}, HostScope::ActivityClass, HostResult::Int}, "getAge()I"},    // on the object, asked static
    };
    // All rows share one channel, and getAge brings an error in two of them: as a Bool on the
    // object and as an Int on the class. An error reported for one lookup does not silence a
    // different one under the same name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Each row gets its own capture, so the count covers only its two calls.
        LogCapture log;
        EXPECT_EQ(channel->Invoke(c.call), std::nullopt);
        EXPECT_EQ(channel->Invoke(c.call), std::nullopt);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.named)) << log.Text();
    }
    // The failed lookups of getAge must not spoil the right one, an Int asked on the object.
    EXPECT_EQ(channel->CallInt("getAge"), 12) << "the channel keeps working";
}

// Every row breaks one thing that Connect looks up: the class, the field's name, the field's type
// or the native callback. The values are the bridge class, the field name and the activity type,
// in that order.
TEST_F(JniHostChannelTest, MissingBridgeLeavesTheNoneChannelWithOneError) {
    struct Case {
        const char* what;
        JniHostSettings settings;
    } cases[] = {
        {"class", {"hosttest/NoSuchBridge", "currentActivity", "Lhosttest/TestActivity;"}},
        {"field", {"hosttest/HostBridge", "mainActivity", "Lhosttest/TestActivity;"}},
        {"field type", {"hosttest/HostBridge", "currentActivity", "Landroid/app/Activity;"}},
        {"callback", {"hosttest/BridgeWithoutCallback", "currentActivity", "Lhosttest/TestActivity;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto none = JniHostChannel::Connect(hosttest::Machine(), c.settings);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->kind(), HostKind::None);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.settings.bridgeClass)) << log.Text();
        // A failed JNI lookup leaves a Java exception pending, which Connect must clear even
        // though it gives up.
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

// The activity is read from the bridge's field as calls are made, so the same channel goes from
// one activity to none and on to the next without connecting again.
TEST_F(JniHostChannelTest, BetweenActivitiesCallsAnswerNothingAndTheNextActivityIsUsed) {
    SetActivity(nullptr);
    LogCapture log;
    EXPECT_FALSE(channel->Available());
    EXPECT_EQ(channel->CallInt("getAge"), std::nullopt);
    channel->Call("openInsert", {0});
    // Having no activity is a normal state, unlike a missing method, so nothing is logged.
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    NewActivity();
    EXPECT_TRUE(channel->Available());
    EXPECT_EQ(channel->CallString("getChannel"), "oppo");
    EXPECT_EQ(Calls(), "getChannel") << "nothing was sent while there was no activity";
}

// The rows are cases where JNI's modified UTF-8 differs from real UTF-8: characters outside the
// basic plane, and zero characters inside the text.
TEST_F(JniHostChannelTest, TextCrossesAsRealUtf16) {
    using namespace std::string_literals;
    struct Case {
        std::string sent;
        std::string back;
        // Counted in whole characters, not UTF-16 units: the emoji row has 1 + 3 = 4, although its
        // Java string is 5 units long. The row with the zero has 3 + 1 + 6 = 10.
        int javaCharacters;
    } cases[] = {
        {"", "", 0},
        {"关卡 3", "关卡 3", 4},
        {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok", 4},  // outside the basic plane: one character, not two
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b", 3},              // not UTF-8: replaced, not passed on
        {"nul\0inside"s, "nul\0inside"s, 10},                 // not cut at the zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(channel->CallString("echo", {c.sent}), c.back);
        EXPECT_EQ(Calls(), "echo(" + std::to_string(c.javaCharacters) + ")");
    }
    EXPECT_EQ(channel->CallString("getNothing"), std::nullopt) << "a null string is no answer";
}

}  // namespace
