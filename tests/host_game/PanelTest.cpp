// The guide, pause and game-over panels the bridge lays over a level.
#include <fstream>
#include <string>

#include "game/host/GuidePanel.h"
#include "game/host/ResultPanel.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "tests/host_game/GameTestEnvironment.h"

namespace panel_test {

// Stand-ins for the real panels, recording what the bridge asks of them.
class FakeGuide : public game::GuidePanel {
public:
    std::string title, desc;
    int state = -1;
    bool next = false;
    int closes = 0;
    void init(const std::string& t, const std::string& d, int s, bool n) override {
        title = t, desc = d, state = s, next = n;
    }
    void onDestroyClick() override { ++closes; }
};

class FakeResult : public game::ResultPanel {
public:
    std::string title, desc;
    int state = -1;
    bool stretchedAtInit = false;
    void init(const std::string& t, const std::string& d, int s) override {
        title = t, desc = d, state = s;
        if (auto* r = GetComponent<eng::RectTransform>()) stretchedAtInit = r->layout().IsStretched();
    }
};

REGISTER_COMPONENT(FakeGuide, t) {}
REGISTER_COMPONENT(FakeResult, t) {}

}  // namespace panel_test

namespace {

using game::Constant;
using game::QuDaoType;
using panel_test::FakeGuide;
using panel_test::FakeResult;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string PanelJson(const std::string& name, const std::string& component) {
    // Off-centre and turned in the template: the bridge puts it at the origin.
    return R"({"name": ")" + name + R"(", "position": [5, 6, 0], "rotation": [0, 0, 30],
              "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": ")" + component + R"("}]})";
}

class PanelTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        savedAssets = eng::Resources::AssetsRoot();
        eng::Resources::SetAssetsRoot(assets.path());
        WriteFile(assets / "resources/myguide.json", PanelJson("guide", "FakeGuide"));
        WriteFile(assets / "resources/mygameover.json", PanelJson("result", "FakeResult"));
        WriteFile(assets / "resources/pause.json", R"({"name": "pause"})");
        auto* manager = world.CreateObject("GAMEMANAGER");
        canvas = world.CreateObject("Canvas", &manager->transform());
        canvas->AddComponent<eng::RectTransform>();
        bridge = world.CreateObject("Constant")->AddComponent<Constant>();
    }
    void TearDown() override {
        eng::Resources::SetAssetsRoot(savedAssets);
        GameTest::TearDown();
    }

    testing_support::TempDir assets;
    std::filesystem::path savedAssets;
    eng::SceneObject* canvas = nullptr;
    Constant* bridge = nullptr;
};

TEST_F(PanelTest, ShowGuideFillsAStretchedCopyAtTheCanvasOriginAndRemembersIt) {
    bridge->showGuide("功能介绍", "操纵杆，控制移动方向", 1, "GAMEMANAGER/Canvas", true);
    ASSERT_EQ(canvas->transform().childCount(), 1);
    eng::SceneObject& copy = canvas->transform().GetChild(0)->object();
    EXPECT_EQ(bridge->guide.get(), &copy);
    EXPECT_EQ(copy.transform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(copy.transform().localRotation(), eng::Rotation::Identity());
    auto* rect = copy.GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(rect->layout().IsStretched());
    auto* guide = copy.GetComponent<FakeGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->title, "功能介绍");
    EXPECT_EQ(guide->desc, "操纵杆，控制移动方向");
    EXPECT_EQ(guide->state, 1);
    EXPECT_TRUE(guide->next);

    bridge->destroyGuide();
    EXPECT_EQ(guide->closes, 1);
}

TEST_F(PanelTest, ShowGuideOnAFenwardBuildCreatesNothingAndKeepsTheRememberedGuide) {
    bridge->showGuide("a", "b", 2, "GAMEMANAGER/Canvas", false);
    eng::SceneObject* first = bridge->guide.get();
    bridge->qudao = QuDaoType::FENWARD;
    bridge->showGuide("c", "d", 2, "GAMEMANAGER/Canvas", false);
    EXPECT_EQ(canvas->transform().childCount(), 1);
    EXPECT_EQ(bridge->guide.get(), first);
}

TEST_F(PanelTest, DestroyGuideIgnoresAGuideThatIsGoneOrHasNoGuideComponent) {
    bridge->destroyGuide();  // none yet
    bridge->showGuide("a", "b", 2, "GAMEMANAGER/Canvas", false);
    world.DestroyImmediate(bridge->guide.get());
    bridge->destroyGuide();
    bridge->guide = eng::Ref<eng::SceneObject>(canvas);
    bridge->destroyGuide();
    SUCCEED();
}

TEST_F(PanelTest, ShowGameOverStretchesTheCopyAfterFillingIt) {
    bridge->showGameOver("游戏结束", "你被怪物抓住了", "GAMEMANAGER/Canvas", 0);
    ASSERT_EQ(canvas->transform().childCount(), 1);
    eng::SceneObject& copy = canvas->transform().GetChild(0)->object();
    auto* result = copy.GetComponent<FakeResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->title, "游戏结束");
    EXPECT_EQ(result->desc, "你被怪物抓住了");
    EXPECT_EQ(result->state, 0);
    EXPECT_FALSE(result->stretchedAtInit);
    EXPECT_TRUE(copy.GetComponent<eng::RectTransform>()->layout().IsStretched());
    EXPECT_EQ(copy.transform().localPosition(), eng::Vec3(0, 0, 0));
}

TEST_F(PanelTest, ShowPauseUsesTheDesignTimeTemplateUnderTheObjectNamedCanvas) {
    bridge->showPause();  // no pause template set: nothing
    EXPECT_EQ(canvas->transform().childCount(), 0);
    bridge->mypausepanel = game::PanelTemplate::Load("pause");
    bridge->showPause();
    ASSERT_EQ(canvas->transform().childCount(), 1);
    EXPECT_EQ(canvas->transform().GetChild(0)->object().name, "pause");
}

TEST_F(PanelTest, MissingTemplatesAndMissingParentsLeaveThePanelOperationsWithoutEffect) {
    bridge->showGuide("a", "b", 1, "NoSuch/Canvas", true);
    EXPECT_EQ(bridge->guide.get(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NoSuch/Canvas"));

    std::filesystem::remove(assets / "resources/myguide.json");
    WriteFile(assets / "resources/mygameover.json", "{ damaged");
    eng::Resources::ClearCache();
    log.Clear();
    auto* bare = world.CreateObject("Constant 2")->AddComponent<Constant>();
    EXPECT_FALSE(bare->myguide);
    EXPECT_FALSE(bare->mygameover);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    bare->showGuide("a", "b", 1, "GAMEMANAGER/Canvas", true);
    bare->showGameOver("a", "b", "GAMEMANAGER/Canvas", 1);
    EXPECT_EQ(canvas->transform().childCount(), 0);
}

TEST_F(PanelTest, ThePauseTemplateIsADesignTimeFieldNamedInLevelData) {
    auto* o = eng::SceneLoader::InstantiateJson(
        world, R"({"name": "Bridge", "components": [{"type": "Constant", "isTest": false, "qudao": "VIVO",
                   "bAdProj": false, "mypausepanel": "pause"}]})",
        nullptr);
    ASSERT_NE(o, nullptr);
    auto* c = o->GetComponent<Constant>();
    EXPECT_FALSE(c->isTest);
    EXPECT_FALSE(c->bAdProj);
    EXPECT_EQ(c->qudao, QuDaoType::VIVO);
    EXPECT_TRUE(c->mypausepanel);
    EXPECT_EQ(c->mypausepanel.name(), "pause");
}

}  // namespace
