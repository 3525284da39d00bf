// The guide, pause and game-over panels the bridge lays over a level.
#include <fstream>
#include <string>

#include "game/flow/MyGameover.h"
#include "game/flow/myguide.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/host_game/GameTestEnvironment.h"

namespace {

using game::Constant;
using game::QuDaoType;

// Creates the folders first, since an ofstream does not. The stream is a temporary, so the text is
// on disk when the statement ends, and binary mode keeps line ends as given.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A panel with a title and a text label. Off-centre and turned in the
// template: the bridge puts it at the origin.
std::string PanelJson(const std::string& name, const std::string& component) {
    // The two label fields are paths that start with the template's own name, such as
    // "guide/Title". The key "titile" is spelled the way the component's field is.
    return R"({"name": ")" + name + R"(", "position": [5, 6, 0], "rotation": [0, 0, 30],
              "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                             {"type": ")" + component + R"(", "titile": ")" + name + R"(/Title", "desc": ")" + name +
           R"(/Desc"}],
              "children": [{"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                           {"name": "Desc", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
}

// A missing child or a child without text gives "<no label>", so a comparison fails with a
// readable value instead of a null pointer.
std::string Label(eng::SceneObject& panel, const char* child) {
    eng::Transform* t = panel.transform().Find(child);
    auto* text = t ? t->object().GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<no label>";
}

class PanelTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The assets root is global, so the old one is kept and put back in TearDown for the tests
        // that follow.
        savedAssets = eng::Resources::AssetsRoot();
        eng::Resources::SetAssetsRoot(assets.path());
        WriteFile(assets / "resources/myguide.json", PanelJson("guide", "myguide"));
        WriteFile(assets / "resources/mygameover.json", PanelJson("result", "MyGameover"));
        WriteFile(assets / "resources/pause.json", R"({"name": "pause"})");
        // Guides look their texts up; empty tables leave them as they are.
        WriteFile(assets / "resources/zh.txt", "");
        WriteFile(assets / "resources/en.txt", "");
        // The nesting gives the path "GAMEMANAGER/Canvas" that the tests pass as the parent.
        auto* manager = world.CreateObject("GAMEMANAGER");
        canvas = world.CreateObject("Canvas", &manager->transform());
        canvas->AddComponent<eng::RectTransform>();
        // Created last, because the bridge loads its guide and game-over templates as it wakes and
        // the files must exist by then.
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

// The template stands at (5, 6, 0), is turned by 30 degrees and has a size of its own. The copy
// must have lost all three: origin, no rotation, stretched over the canvas.
TEST_F(PanelTest, ShowGuideFillsAStretchedCopyAtTheCanvasOriginAndDestroyGuideClosesIt) {
    // The last page of the feature introduction: closing it opens no other.
    bridge->showGuide("功能介绍", "背包，存放道具", 3, "GAMEMANAGER/Canvas", true);
    ASSERT_EQ(canvas->transform().childCount(), 1);
    eng::SceneObject& copy = canvas->transform().GetChild(0)->object();
    EXPECT_EQ(bridge->guide.get(), &copy);
    EXPECT_EQ(copy.transform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(copy.transform().localRotation(), eng::Rotation::Identity());
    auto* rect = copy.GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(rect->layout().IsStretched());
    auto* guide = copy.GetComponent<game::myguide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Label(copy, "Title"), "功能介绍");
    EXPECT_EQ(Label(copy, "Desc"), "背包，存放道具");
    EXPECT_EQ(guide->state, 3);
    EXPECT_TRUE(guide->next);

    bridge->destroyGuide();
    // The panel is destroyed at the end of a frame and not inside destroyGuide, so the canvas is
    // counted only after one has run.
    Frame();
    EXPECT_EQ(canvas->transform().childCount(), 0);
    // The bridge does not clear its reference; it still names the destroyed panel and reports it
    // as missing.
    EXPECT_TRUE(bridge->guide.IsMissing());
}

// The refusal comes before anything is changed: no second panel appears, the reference stays on
// the first, and its title is still "a" and not "c".
TEST_F(PanelTest, ShowGuideOnAFenwardBuildCreatesNothingAndKeepsTheRememberedGuide) {
    bridge->showGuide("a", "b", 2, "GAMEMANAGER/Canvas", false);
    eng::SceneObject* first = bridge->guide.get();
    bridge->qudao = QuDaoType::FENWARD;
    bridge->showGuide("c", "d", 2, "GAMEMANAGER/Canvas", false);
    EXPECT_EQ(canvas->transform().childCount(), 1);
    EXPECT_EQ(bridge->guide.get(), first);
    EXPECT_EQ(Label(*first, "Title"), "a");
}

TEST_F(PanelTest, DestroyGuideLeavesAloneWhatIsNotALiveGuidePanel) {
    bridge->destroyGuide();  // none yet
    bridge->showGuide("a", "b", 2, "GAMEMANAGER/Canvas", false);
    // Destroyed behind the bridge's back, so its reference points to an object that no longer
    // exists.
    world.DestroyImmediate(bridge->guide.get());
    bridge->destroyGuide();  // already gone
    // An object without the guide component is not closed in its place.
    bridge->guide = eng::Ref<eng::SceneObject>(canvas);
    bridge->destroyGuide();
    // Destruction waits for a frame, so without this one a canvas wrongly marked for it would
    // still be found below.
    Frame();
    EXPECT_TRUE(world.Find("GAMEMANAGER/Canvas"));
    EXPECT_EQ(bridge->guide.get(), canvas);
    // All three cases are ordinary for destroyGuide, which must not complain about them.
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(PanelTest, ShowGameOverFillsAStretchedCopyAtTheCanvasOrigin) {
    bridge->showGameOver("游戏结束", "你被怪物抓住了", "GAMEMANAGER/Canvas", 0);
    ASSERT_EQ(canvas->transform().childCount(), 1);
    eng::SceneObject& copy = canvas->transform().GetChild(0)->object();
    auto* result = copy.GetComponent<game::MyGameover>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Label(copy, "Title"), "游戏结束");
    EXPECT_EQ(Label(copy, "Desc"), "你被怪物抓住了");
    // The last argument of showGameOver ends up here.
    EXPECT_EQ(result->state, 0);
    EXPECT_TRUE(copy.GetComponent<eng::RectTransform>()->layout().IsStretched());
    EXPECT_EQ(copy.transform().localPosition(), eng::Vec3(0, 0, 0));
}

// showPause takes no parent path; it finds the canvas by its name alone. The template is read at
// the call, so it can be set long after the bridge woke.
TEST_F(PanelTest, ShowPauseUsesTheDesignTimeTemplateUnderTheObjectNamedCanvas) {
    bridge->showPause();  // no pause template set: nothing
    EXPECT_EQ(canvas->transform().childCount(), 0);
    bridge->mypausepanel = game::PanelTemplate::Load("pause");
    bridge->showPause();
    ASSERT_EQ(canvas->transform().childCount(), 1);
    // The copy keeps the template's name with nothing added.
    EXPECT_EQ(canvas->transform().GetChild(0)->object().name, "pause");
}

// Two kinds of failure: a missing parent is found at the call and gives a warning, while a missing
// or damaged template is found as the bridge wakes and gives an error then.
TEST_F(PanelTest, MissingTemplatesAndMissingParentsLeaveThePanelOperationsWithoutEffect) {
    bridge->showGuide("a", "b", 1, "NoSuch/Canvas", true);
    EXPECT_EQ(bridge->guide.get(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NoSuch/Canvas"));

    std::filesystem::remove(assets / "resources/myguide.json");
    WriteFile(assets / "resources/mygameover.json", "{ damaged");
    // The fixture's bridge has already loaded both templates, so a cached copy could hide the
    // changes to the files.
    eng::Resources::ClearCache();
    log.Clear();
    // A second bridge is needed, as the first one still holds the good templates.
    auto* bare = world.CreateObject("Constant 2")->AddComponent<Constant>();
    EXPECT_FALSE(bare->myguide);
    EXPECT_FALSE(bare->mygameover);
    // One for the removed file and one for the damaged one.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    // The parent exists this time, so only the empty templates can be what stops these calls.
    bare->showGuide("a", "b", 1, "GAMEMANAGER/Canvas", true);
    bare->showGameOver("a", "b", "GAMEMANAGER/Canvas", 1);
    EXPECT_EQ(canvas->transform().childCount(), 0);
}

TEST_F(PanelTest, ThePauseTemplateIsADesignTimeFieldNamedInLevelData) {
    // Level data gives the template as a plain name and the channel as the enumerator's name;
    // loading turns them into a usable template and a QuDaoType.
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
