#include "platform/host/HostChannel.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"
#include "platform/host/DesktopHostChannel.h"
#include "platform/host/NoneHostChannel.h"
#include "platform/host/ScriptedHostChannel.h"

namespace {

using namespace eng;

struct Received {
    std::vector<std::pair<std::string, std::string>> messages;
    HostChannel::Delivery Hook() {
        return [this](const std::string& object, const std::string& message) { messages.emplace_back(object, message); };
    }
};

class HostChannelTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { HostChannel::SetCurrent(nullptr); }
};

TEST_F(HostChannelTest, AnswerOfTheWrongKindIsIgnoredWithAWarning) {
    ScriptedHostChannel host;
    host.SetAnswer("getAge", std::string("eighteen"));
    host.SetAnswer("getChannel", std::string("oppo"));
    LogCapture log;
    EXPECT_FALSE(host.CallInt("getAge").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("getAge"));
    EXPECT_EQ(host.CallString("getChannel"), "oppo");
    EXPECT_FALSE(host.CallBool("getChannel").has_value());
    // A call that wants no result never passes one on.
    EXPECT_FALSE(host.Invoke({"getChannel", {}, HostScope::Activity, HostResult::None}).has_value());
}

TEST_F(HostChannelTest, OperationNamesMustBePlainIdentifiers) {
    ScriptedHostChannel host;
    host.SetAnswer("getAge", 12);
    const char* refused[] = {"", "get Age", "getAge()", "a.b", "9lives", "x;y", "\xe5\x85\xb3",
                             "a_name_that_is_far_too_long_to_be_a_real_java_method_name_in_this_game"};
    LogCapture log;
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(host.CallInt(name).has_value());
    }
    EXPECT_TRUE(host.calls().empty()) << "refused names never reach the host";
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(refused)));
    EXPECT_EQ(host.CallInt("getAge"), 12);
    EXPECT_EQ(host.CallInt("_private2").has_value(), false);
    EXPECT_EQ(host.CountOf("_private2"), 1);
}

TEST_F(HostChannelTest, MessageWithoutReceiverIsDroppedWithAWarning) {
    ScriptedHostChannel host;
    LogCapture log;
    EXPECT_FALSE(host.DeliverReward());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RewardSuccess"));
}

TEST_F(HostChannelTest, PostedMessagesArriveAtTheNextUpdateInOrder) {
    ScriptedHostChannel host;
    Received received;
    host.SetDelivery(received.Hook());
    std::thread hostThread([&] {
        host.Post("RewardNode", "RewardSuccess");
        host.Post("Other", "Second");
    });
    hostThread.join();
    EXPECT_TRUE(received.messages.empty()) << "nothing arrives outside the frame";
    host.Update(0.016f);
    ASSERT_EQ(received.messages.size(), 2u);
    EXPECT_EQ(received.messages[0], std::make_pair(std::string("RewardNode"), std::string("RewardSuccess")));
    EXPECT_EQ(received.messages[1].second, "Second");
    host.Update(0.016f);
    EXPECT_EQ(received.messages.size(), 2u);
}

TEST_F(HostChannelTest, CreateByName) {
    struct Case {
        const char* name;
        HostKind kind;
        int errors;
    } cases[] = {
        {"none", HostKind::None, 0},         {"desktop", HostKind::Desktop, 0},
        {"Scripted", HostKind::Scripted, 0}, {"android", HostKind::None, 1},
        {"", HostKind::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto channel = HostChannel::Create(c.name);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->kind(), c.kind);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
}

TEST_F(HostChannelTest, CurrentIsNoneUntilSetAndAfterReset) {
    EXPECT_EQ(HostChannel::Current().kind(), HostKind::None);
    EXPECT_FALSE(HostChannel::Current().Available());
    HostChannel::SetCurrent(HostChannel::Create(HostKind::Scripted));
    EXPECT_EQ(HostChannel::Current().kind(), HostKind::Scripted);
    HostChannel::SetCurrent(nullptr);
    EXPECT_EQ(HostChannel::Current().kind(), HostKind::None);
}

TEST_F(HostChannelTest, ReceiverMayReplaceTheChannelWhileUpdating) {
    auto scripted = std::make_unique<ScriptedHostChannel>();
    ScriptedHostChannel* host = scripted.get();
    HostChannel::SetCurrent(std::move(scripted));
    int delivered = 0;
    host->SetDelivery([&](const std::string&, const std::string&) {
        ++delivered;
        HostChannel::SetCurrent(HostChannel::Create(HostKind::None));  // destroys `host` later, not now
    });
    host->Post("RewardNode", "RewardSuccess");
    host->Post("RewardNode", "RewardSuccess");
    HostChannel::UpdateCurrent(0.02f);
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(HostChannel::Current().kind(), HostKind::None);
}

TEST_F(HostChannelTest, NoneAnswersNothingAndSaysSoOnce) {
    NoneHostChannel none;
    LogCapture log;
    EXPECT_FALSE(none.Available());
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(none.CallString("getChannel").has_value());
        EXPECT_FALSE(none.CallInt("getStatus", {}, HostScope::ActivityClass).has_value());
        EXPECT_FALSE(none.CallBool("getReward").has_value());
        none.Call("openInsert", {3});
    }
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
}

TEST_F(HostChannelTest, ScriptedRecordsCallsAndAnswersFromItsTable) {
    HostOptions options;
    options.rewardObject = "Reward holder";
    ScriptedHostChannel host(options);
    Received received;
    host.SetDelivery(received.Hook());
    host.SetAnswer("getStatus", 2);
    host.SetAnswer("getReward", true);

    host.Call("openInsert", {3});
    host.Call("showTip", {std::string("无敌")});
    EXPECT_EQ(host.CallInt("getStatus", {}, HostScope::ActivityClass), 2);
    EXPECT_EQ(host.CallBool("getReward"), true);
    EXPECT_FALSE(host.CallString("getChannel").has_value()) << "no answer set";

    ASSERT_EQ(host.calls().size(), 5u);
    const HostCall& insert = host.calls()[0];
    EXPECT_EQ(insert.operation, "openInsert");
    ASSERT_EQ(insert.args.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(insert.args[0]), 3);
    EXPECT_EQ(std::get<std::string>(host.CallsTo("showTip").at(0).args.at(0)), "无敌");
    EXPECT_EQ(host.CallsTo("getStatus").at(0).scope, HostScope::ActivityClass);
    EXPECT_EQ(host.CallsTo("getReward").at(0).result, HostResult::Bool);

    host.SetAvailable(false);
    EXPECT_FALSE(host.CallInt("getStatus").has_value());
    EXPECT_EQ(host.CountOf("getStatus"), 2) << "an unavailable host still records";

    EXPECT_TRUE(host.DeliverReward());
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_EQ(received.messages[0].first, "Reward holder");
    EXPECT_EQ(received.messages[0].second, "RewardSuccess");
}

TEST(HostCallTest, DescriptionsStayOnOneReadableLine) {
    struct Case {
        HostCall call;
        std::string expected;
    } cases[] = {
        {{"openInsert", {3}}, "openInsert(3)"},
        {{"changeState", {-7}}, "changeState(-7)"},
        {{"showTip", {std::string("Say \"hi\"\n\\")}}, R"(showTip("Say \"hi\"\x0a\\"))"},
        {{"mixed", {1, std::string("无敌")}}, "mixed(1, \"无敌\")"},
        {{"getStatus", {}, HostScope::ActivityClass, HostResult::Int}, "getStatus() [class]"},
    };
    for (const Case& c : cases) EXPECT_EQ(DescribeHostCall(c.call), c.expected);
    std::string longText(1000, 'x');
    EXPECT_LT(DescribeHostCall({"showTip", {longText}}).size(), 200u);
    // Three-byte characters across the cut stay whole.
    std::string chinese;
    for (int i = 0; i < 100; ++i) chinese += "关";
    std::string cut = QuoteForLog(chinese);
    EXPECT_EQ(cut.substr(cut.size() - 4), "...\"");
    EXPECT_EQ((cut.size() - 5) % 3, 0u) << "only whole characters before the ellipsis";
}

}  // namespace
