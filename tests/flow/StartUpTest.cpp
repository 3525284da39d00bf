// A player's launch: the loading scene, its notice on the channels that ask
// for it, the language of the launch, then the menu.
#include "game/flow/MyLoading.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

struct ChannelCase {
    const char* channel;
    bool notice;       // the notice shows, and the menu waits 3 s for it
    const char* lang;  // what the launch writes to "lang"
};

class StartUpChainTest : public FlowTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(StartUpChainTest, LoadingShowsTheNoticeWhereTheChannelAsksThenTheMenu) {
    const ChannelCase& c = GetParam();
    game::ProgressKeys::SetLanguage(std::string(c.lang) == "zh" ? "en" : "zh");  // last launch's choice
    Launch("", c.channel);
    EXPECT_EQ(Active(), "loading");
    Frames(1);
    EXPECT_EQ(host->CountOf("getChannel"), 1);
    EXPECT_EQ(game::ProgressKeys::Language(), c.lang);
    if (c.notice) {
        EXPECT_EQ(Active(), "loading");
        EXPECT_TRUE(Shown("Canvas/Notice"));
        Seconds(2.9f);
        EXPECT_EQ(Active(), "loading");
        Seconds(0.2f);
    }
    EXPECT_EQ(Active(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(Channels, StartUpChainTest,
                         ::testing::Values(ChannelCase{"hwedu", false, "zh"}, ChannelCase{"none", false, "zh"},
                                           ChannelCase{"overseas", false, "en"}, ChannelCase{"hw", true, "zh"},
                                           ChannelCase{"oppo", true, "zh"}),
                         [](const auto& p) { return std::string(p.param.channel); });

TEST_F(FlowTest, ALaunchFromAnotherSceneGoesThroughLoadingOnceAndTheSceneOptionStartsWhereItSays) {
    Launch("Scene City");
    Frames(2);
    EXPECT_EQ(Active(), "Scene City");  // development start: no detour

    // The forced start, as a launch that opened another scene first.
    game::StartScene::Initialize();
    Frames(1);
    EXPECT_EQ(Active(), "loading");
    Frames(1);
    EXPECT_EQ(Active(), "Menu");
    // Only once per process.
    world().scenes().LoadScene("Scene City");
    Frames(1);
    game::StartScene::Initialize();
    Frames(1);
    EXPECT_EQ(Active(), "Scene City");
}

TEST_F(FlowTest, AFenwardBuildSpeaksChineseWhateverTheChannelSays) {
    Launch("", "overseas");
    game::Constant::instance->qudao = game::QuDaoType::FENWARD;
    Frames(1);
    EXPECT_EQ(game::ProgressKeys::Language(), "zh");
}

}  // namespace
}  // namespace flow_test
