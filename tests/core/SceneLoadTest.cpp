/*
 * Writes small JSON scenes and templates into a temporary assets directory, loads them through a
 * World and checks the objects that result. Good input is followed through references, hooks,
 * nested templates and overrides. Broken input has to give a single console error and leave the
 * world as it was. The fixture points the global Resources root at its directory, so files must be
 * written before the load that reads them. The last test leaves the data aside and checks how
 * engine systems are told of a load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "tests/core/TestComponents.h"

using namespace eng;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Gives each test its own assets directory, named after the process and the test, so that test
// processes running side by side don't overwrite one another's scenes.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("scene-load-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An ofstream creates no directories, so both have to exist before Write puts a file into
        // them.
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "resources");
        // The place in "scenes" is the build index, so "first" is 0 and "second" is 1. The layer
        // entry lets scene files say "Interact" where the object gets 8.
        Write("build.json", R"({"scenes": ["first", "second"], "layers": {"8": "Interact"}})");
        Resources::SetAssetsRoot(root_);
        Log::SetEcho(false);
        // The journal is one static list for the whole process and may still hold lines from an
        // earlier test.
        Journal().clear();
    }
    // Undoes the global settings as well as the files, since the log echo and the assets root
    // would otherwise carry over into whatever test runs next.
    void TearDown() override {
        Log::SetEcho(true);
        std::filesystem::remove_all(root_);
        Resources::SetAssetsRoot("assets");
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the next line can load it. An existing file is replaced.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    // Loading "first" fails with one console error holding every one of
    // `expected`, leaves no object behind and runs no hook of a half-built one.
    void ExpectRefused(std::initializer_list<const char*> expected) {
        World world;
        // Cleared here as well as in SetUp, because the table tests call this once per case and a
        // hook that ran in one case would otherwise fail the following ones too.
        Journal().clear();
        LogCapture log;
        EXPECT_FALSE(world.scenes().LoadSceneNow("first"));
        // The count is exact, so a loader that reports the same fault again at an outer level, or
        // goes on to a second fault, fails here.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        for (const char* e : expected) EXPECT_TRUE(log.Contains(e)) << log.Text();
        EXPECT_EQ(world.objectCount(), 0u);
        EXPECT_TRUE(Journal().empty());
    }

    std::filesystem::path root_;
};

// GAMEMANAGER refers to its own child and to Player, which stands later in the file, so references
// can't be bound while the objects are still being read one by one. An object field takes a path
// from the root; the component field "peer" takes an object's path too and finds the Recorder on
// it.
const char* kGood = R"({"objects": [
  {"name": "GAMEMANAGER", "tag": "GameController", "layer": "Interact", "children": [
      {"name": "Canvas", "position": [1, 2, 3]}],
   "components": [{"type": "Recorder", "label": "gm", "count": 4, "other": "GAMEMANAGER/Canvas",
                   "peer": "Player", "onPoke": [{"target": "Player", "component": "Recorder", "operation": "Add", "argument": 2}]}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "Recorder", "label": "player"}]}
]})";

TEST_F(SceneLoadTest, AGoodSceneLoadsWithReferencesAndHooksBoundAndReplacesTheLastOne) {
    Write("scenes/first.json", kGood);
    Write("scenes/second.json", R"({"objects": [{"name": "Other"}]})");
    World world;
    ASSERT_TRUE(world.scenes().LoadSceneNow("first"));
    SceneObject* gm = world.Find("GAMEMANAGER");
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->layer, 8);
    auto* rec = gm->GetComponent<Recorder>();
    EXPECT_EQ(rec->count, 4);
    EXPECT_EQ(rec->other.get(), world.Find("GAMEMANAGER/Canvas"));
    EXPECT_EQ(rec->peer.get(), world.FindWithTag("Player")->GetComponent<Recorder>());
    // Poke fires the hook, which calls Add(2) on Player's Recorder. The scene gives that one no
    // count, so it goes from the default 0 to 2.
    rec->Poke();
    EXPECT_EQ(rec->peer->count, 2);
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 0);

    // The Ref shows that the very same Player lives through the change of scene, which a lookup by
    // name couldn't tell from a new object.
    Ref<SceneObject> keep(world.Find("Player"));
    world.DontDestroyOnLoad(keep.get());
    // LoadScene by index merely asks for the change, unlike LoadSceneNow; the step below carries
    // it out.
    world.scenes().LoadScene(1);
    EXPECT_TRUE(world.Find("GAMEMANAGER"));  // not before the end of the frame
    world.Step(0.02f);
    EXPECT_EQ(world.Find("GAMEMANAGER"), nullptr);
    EXPECT_TRUE(world.Find("Other"));
    EXPECT_TRUE(keep);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "second");
}

TEST_F(SceneLoadTest, BrokenScenesGiveOneClearErrorAndLoadNothing) {
    // Here text is the whole scene file and expected a piece of the error. The "damaged" text
    // really does stop in the middle of an object. "dangling" names a path with no object, while
    // "wrong component" names an object that exists but carries no Recorder, and the two must read
    // differently. In "wrong type" the fault sits in a child, so the message has to give the full
    // path 'A/B'.
    struct Case {
        const char* label;
        const char* text;
        const char* expected;
    } cases[] = {
        {"damaged", R"({"objects": [ {"name": )", "not valid JSON"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A', component 'Nope': unknown component type"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
         "object 'A', component 'Recorder', field 'colour': unknown field"},
        {"wrong type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "count": "many"}]}]}]})",
         "object 'A/B', component 'Recorder', field 'count': expected an integer"},
        {"dangling", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "A/Missing"}]}]})",
         "field 'other': dangling reference: no object at 'A/Missing'"},
        {"wrong component", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}]})",
         "field 'peer': the object 'B' has no component"},
        {"bad vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "field 'position': expected 3 numbers"},
        {"bad layer", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "unknown layer \"Nowhere\""},
        {"not a list", R"({"objects": 5})", "a scene needs an \"objects\" list"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case overwrites the same file, and ExpectRefused makes a fresh World for it, so no
        // case sees the objects of another.
        Write("scenes/first.json", c.text);
        // The message must say what is wrong and also in which file.
        ExpectRefused({c.expected, "scenes/first.json"});
    }
}

TEST_F(SceneLoadTest, AFailedLoadKeepsTheCurrentSceneAndAsyncLoadsReportProgress) {
    Write("scenes/first.json", kGood);
    // This scene is valid JSON with an unknown component type, so the load has to fail over its
    // content.
    Write("scenes/second.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    World world;
    ASSERT_TRUE(world.scenes().LoadSceneNow("first"));
    auto op = world.scenes().LoadSceneAsync("second");
    // Holds the finished load back: progress stops at 0.9 and isDone stays false through the five
    // steps, until activation is allowed.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    world.Step(0.02f);
    // A failed load counts as done too, so whoever waits for isDone has to look at failed before
    // relying on the new scene.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(world.Find("GAMEMANAGER"));
    EXPECT_EQ(world.scenes().GetActiveScene().name, "first");
}

TEST_F(SceneLoadTest, TemplatesInsideScenesAndByNameAndUnsafeNamesAreRefused) {
    // The reference is written from the template's own root, "panel/Text". It has to follow the
    // instance when the scene renames that root to "Guide".
    Write("resources/panel.json",
          R"({"name": "panel", "children": [{"name": "Text"}], "components": [{"type": "Recorder", "other": "panel/Text"}]})");
    Write("scenes/first.json", R"({"objects": [{"name": "Canvas", "children": [{"template": "panel", "name": "Guide"}]}]})");
    World world;
    ASSERT_TRUE(world.scenes().LoadSceneNow("first"));
    SceneObject* guide = world.Find("Canvas/Guide");
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->GetComponent<Recorder>()->other.get(), world.Find("Canvas/Guide/Text"));
    SceneObject* second = world.Instantiate("panel", &world.Find("Canvas")->transform());
    ASSERT_TRUE(second);
    // Compared with the copy's own first child, because the reference must not lead to the Text of
    // the Guide instance under the same Canvas.
    EXPECT_EQ(second->GetComponent<Recorder>()->other.get(), &second->transform().GetChild(0)->object());
    LogCapture log;
    // From the resources directory this name leads to build.json, which SetUp did write, so the
    // refusal is about the name and not about an absent file. Each of the two refused names adds
    // one error.
    EXPECT_EQ(world.Instantiate("../build"), nullptr);
    EXPECT_FALSE(world.scenes().LoadSceneNow("../first"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A label template, a panel that holds one (overriding it) and a template
// of several objects; the panel reaches the scene's "Player" from inside.
void WriteNestedTemplates(const std::function<void(const std::string&, const std::string&)>& write) {
    // The label starts with a count of 1, the panel raises it to 2 and a scene may raise it again,
    // so the final number tells which layer won. The writer comes in as a function because Write
    // is a protected member of the fixture, out of reach for a free function.
    write("resources/label.json", R"({"name": "Label", "components": [{"type": "Recorder", "label": "label", "count": 1}]})");
    // A template with an "objects" list has no single root. Extra B refers to "Panel", which is
    // not part of this template and is found only once the group stands inside a panel.
    write("resources/extras.json", R"({"objects": [
        {"name": "Extra A"},
        {"name": "Extra B", "components": [{"type": "Recorder", "label": "extra", "other": "Panel"}]}]})");
    // The panel's own reference runs through Body into the nested label. The override key starts
    // at "Label", the root of the nested template, and not at the panel.
    write("resources/panel.json", R"({"name": "Panel",
        "components": [{"type": "Recorder", "label": "panel", "other": "Panel/Body/Label", "peer": "Player"}],
        "children": [{"name": "Body", "children": [
                        {"template": "label", "overrides": {"Label": {"Recorder": {"count": 2}}}}]},
                     {"template": "extras"}]})");
}

TEST_F(SceneLoadTest, NestedTemplateInstancesTakeOverridesFromScenesAndTemplates) {
    WriteNestedTemplates([this](const std::string& f, const std::string& t) { Write(f, t); });
    // Override keys start with the template's root name, "Panel", even though this instance is
    // called "Guide"; the objects of the extras count as children of that root. Watcher stands
    // outside the instance and so uses the scene's name, "Guide/Body/Label".
    Write("scenes/first.json", R"({"objects": [
        {"template": "panel", "name": "Guide", "position": [1, 2, 3], "overrides": {
            "Panel/Body/Label": {"Recorder": {"count": 3, "label": "overridden"}},
            "Panel": {"Recorder": {"speed": 2}},
            "Panel/Extra A": {"active": false, "position": [0, 1, 0]}}},
        {"template": "panel", "name": "Plain"},
        {"name": "Player", "components": [{"type": "Recorder", "label": "player"}]},
        {"name": "Watcher", "components": [{"type": "Recorder", "label": "watcher", "other": "Guide/Body/Label"}]}]})");
    World world;
    LogCapture log;
    ASSERT_TRUE(world.scenes().LoadSceneNow("first")) << log.Text();
    SceneObject* guide = world.Find("Guide");
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->transform().position(), Vec3(1, 2, 3));
    // Guide's label goes from 1 in its template to 2 through the panel and to 3 through the scene.
    // Plain has no override of its own and stops at 2.
    auto* label = world.Find("Guide/Body/Label")->GetComponent<Recorder>();
    EXPECT_EQ(label->count, 3) << "the scene's override wins over the panel's";
    EXPECT_EQ(label->label, "overridden");
    EXPECT_EQ(world.Find("Plain/Body/Label")->GetComponent<Recorder>()->count, 2) << "overrides are per instance";

    auto* panel = guide->GetComponent<Recorder>();
    EXPECT_FLOAT_EQ(panel->speed, 2.0f);
    // Both instances were made from the same "Panel/Body/Label" text, so this also shows that
    // Guide's reference stays within Guide.
    EXPECT_EQ(panel->other.get(), world.Find("Guide/Body/Label"));
    EXPECT_EQ(panel->peer.get(), world.Find("Player")->GetComponent<Recorder>());
    EXPECT_EQ(world.Find("Watcher")->GetComponent<Recorder>()->other.get(), world.Find("Guide/Body/Label"));

    // The objects of "extras" stand in the record's place, under the panel.
    ASSERT_EQ(guide->transform().childCount(), 3);
    // Body is child 0 and the two extras follow as 1 and 2. The count is asserted first because
    // GetChild gives null past the end and the result is dereferenced here.
    SceneObject& extraA = guide->transform().GetChild(1)->object();
    EXPECT_EQ(extraA.name, "Extra A");
    EXPECT_FALSE(extraA.activeSelf());
    EXPECT_EQ(extraA.transform().localPosition(), Vec3(0, 1, 0));
    SceneObject& extraB = guide->transform().GetChild(2)->object();
    // "Panel" in the extras template has come to mean the enclosing instance, under its new name.
    EXPECT_EQ(extraB.GetComponent<Recorder>()->other.get(), guide);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.Text();

    // Made at run time, the panel's nested override holds and "Player" is the live one.
    SceneObject* copy = world.Instantiate("panel");
    ASSERT_TRUE(copy);
    // The path is relative to the copy and leaves out its root name. The count is 2 again, since
    // the scene's 3 belonged to Guide alone.
    EXPECT_EQ(copy->transform().Find("Body/Label")->object().GetComponent<Recorder>()->count, 2);
    EXPECT_EQ(copy->GetComponent<Recorder>()->peer.get(), world.Find("Player")->GetComponent<Recorder>());
}

// A level that replaces a template's hook with a longer one (the template's
// actions plus its own): the template's references were still waiting to be
// resolved into the list the override threw away.
TEST_F(SceneLoadTest, AnOverrideReplacesAHookTheTemplateFilledAndOnlyTheNewActionsRun) {
    // An action without a "component" calls an operation of the target object itself, here
    // SetActive.
    Write("resources/button.json", R"({"name": "Button", "children": [{"name": "Lamp"}],
        "components": [{"type": "Recorder", "label": "button", "onPoke": [
            {"target": "Button/Lamp", "operation": "SetActive", "argument": false}]}]})");
    Write("scenes/first.json", R"({"objects": [
        {"template": "button", "overrides": {"Button": {"Recorder": {"onPoke": [
            {"target": "Button/Lamp", "operation": "SetActive", "argument": false},
            {"target": "Player", "component": "Recorder", "operation": "Add", "argument": 2},
            {"target": "Player", "component": "Recorder", "operation": "Add", "argument": 3}]}}}},
        {"name": "Player", "components": [{"type": "Recorder", "label": "player"}]}]})");
    World world;
    LogCapture log;
    ASSERT_TRUE(world.scenes().LoadSceneNow("first")) << log.Text();
    auto* button = world.Find("Button")->GetComponent<Recorder>();
    SceneObject* lamp = world.Find("Button/Lamp");
    ASSERT_TRUE(lamp);
    // An override replaces the list and doesn't add to it: three actions, where joining both lists
    // would give four.
    ASSERT_EQ(button->onPoke.actions.size(), 3u);
    button->Poke();
    EXPECT_FALSE(lamp->activeSelf());
    // Player starts at 0 and gets 2 and then 3, so 5 means that both actions ran exactly once.
    EXPECT_EQ(world.Find("Player")->GetComponent<Recorder>()->count, 5);
}

TEST_F(SceneLoadTest, BadOverridesGiveOneErrorNamingFileObjectAndFieldAndLoadNothing) {
    WriteNestedTemplates([this](const std::string& f, const std::string& t) { Write(f, t); });
    // The fault lies inside a template's own override, so the error has to name this file and not
    // the scene that uses it.
    Write("resources/badpanel.json", R"({"name": "Panel", "children": [
        {"template": "label", "overrides": {"Label": {"Recorder": {"count": "x"}}}}]})");
    // Here instance is one record of the scene's list. Most expected texts begin with the file,
    // which must be the one that holds the faulty override.
    struct Case {
        const char* label;
        const char* instance;
        const char* expected;
    } cases[] = {
        {"no such object", R"({"template": "panel", "overrides": {"Panel/Nope": {"Recorder": {"count": 1}}}})",
         "scenes/first.json: object 'Panel/Nope': an override names no object of the template instance"},
        {"no such component", R"({"template": "panel", "overrides": {"Panel/Body": {"Recorder": {"count": 1}}}})",
         "scenes/first.json: object 'Panel/Body', component 'Recorder': the object has no component of this type"},
        {"unknown type", R"({"template": "panel", "overrides": {"Panel": {"Nope": {"count": 1}}}})",
         "object 'Panel', component 'Nope': unknown component type"},
        {"unknown field", R"({"template": "panel", "overrides": {"Panel": {"Recorder": {"colour": 1}}}})",
         "scenes/first.json: object 'Panel', component 'Recorder', field 'colour': unknown field"},
        {"wrong type", R"({"template": "panel", "overrides": {"Panel/Body/Label": {"Recorder": {"count": "many"}}}})",
         "scenes/first.json: object 'Panel/Body/Label', component 'Recorder', field 'count': expected an integer"},
        {"wrong object field", R"({"template": "panel", "overrides": {"Panel": {"position": [1]}}})",
         "scenes/first.json: object 'Panel', field 'position': expected 3 numbers"},
        {"dangling reference", R"({"template": "panel", "overrides": {"Panel": {"Recorder": {"other": "Nowhere"}}}})",
         "scenes/first.json: object 'Panel', component 'Recorder', field 'other': dangling reference"},
        {"a rename", R"({"template": "panel", "overrides": {"Panel/Body": {"name": "Other"}}})",
         "object 'Panel/Body', field 'name': an override cannot rename"},
        {"in a template", R"({"template": "badpanel"})",
         "resources/badpanel.json: object 'Panel/Label', component 'Recorder', field 'count': expected an integer"},
        {"not an instance", R"({"name": "A", "overrides": {}})", "object 'A', field 'overrides': only a template instance"},
        {"a named group", R"({"template": "extras", "name": "X"})",
         "field 'name': a template of several objects takes only \"overrides\""},
        {"missing template", R"({"template": "nope"})", "Template not found: 'nope'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Player comes first because the panel's "peer" refers to it. Without it that reference
        // would dangle as well, and the error could be about the wrong thing.
        Write("scenes/first.json",
              std::string(R"({"objects": [{"name": "Player", "components": [{"type": "Recorder"}]}, )") + c.instance +
                  "]}");
        ExpectRefused({c.expected});
    }
}


// Systems that count how often they hear a scene has loaded; the first one
// brings a second into being as it hears, as navigation asks for physics.
struct HearsLoads : EngineSystem {
    // Shared by all the systems and kept by name, so two systems with one name would add up to a
    // false 2. Being static, it has to be cleared before a test uses it.
    static inline std::map<std::string, int> heard;
    explicit HearsLoads(std::string name, int order) : name(std::move(name)), order(order) {}
    int Order() const override { return order; }
    void OnSceneLoaded(World&) override { ++heard[name]; }
    std::string name;
    int order;
};
struct Newcomer : HearsLoads {
    // Order -1 puts it before all the other systems of this kind in the test, whose orders run
    // from 0 to 8.
    Newcomer() : HearsLoads("newcomer", -1) {}
};
struct Summoner : HearsLoads {
    Summoner() : HearsLoads("summoner", 5) {}
    // Counts its own call first, then asks for the Newcomer, which comes into being while the
    // World is still going through its systems.
    void OnSceneLoaded(World& world) override {
        HearsLoads::OnSceneLoaded(world);
        world.System<Newcomer>();
    }
};

TEST_F(SceneLoadTest, ASystemMadeWhileTheOthersHearOfALoadLeavesEachToldOnce) {
    Write("scenes/first.json", R"({"objects": [{"name": "Thing"}]})");
    World world;
    HearsLoads::heard.clear();
    world.System<Summoner>();
    // Others on either side in the order: the newcomer joins at the front, so
    // the list shifts (or moves) under whoever is telling them.
    for (int i = 0; i < 9; ++i) world.AddSystem(std::make_unique<HearsLoads>("other " + std::to_string(i), i));
    // When the Newcomer joins at the front, a Summoner at index n moves to n + 1. A loop that
    // simply went on by index would tell it a second time and never reach the Newcomer.
    ASSERT_TRUE(world.scenes().LoadSceneNow("first"));
    // Nine others, the Summoner and the Newcomer make 11, so the one that joined midway heard of
    // the load too.
    EXPECT_EQ(HearsLoads::heard.size(), 11u);
    for (const auto& [name, count] : HearsLoads::heard) EXPECT_EQ(count, 1) << name;
}

}  // namespace
