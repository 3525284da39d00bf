/*
 * Checks that copies are self-contained, whether cloned from a live object or built from JSON
 * text. In both cases a reference to something within the copied tree must lead to the copy's own
 * part, and for a clone, one to something outside must stay as it is. The tests compare addresses,
 * because equal names would not tell the original from the copy.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneLoader.h"
#include "tests/core/TestComponents.h"

using namespace eng;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

TEST(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopyAndOutsideOnesStay) {
    World world;
    auto* outside = world.CreateObject("outside");
    auto* root = world.CreateObject("root");
    auto* child = world.CreateObject("child", &root->transform());
    auto* rootRec = root->AddComponent<Recorder>();
    auto* childRec = child->AddComponent<Recorder>();
    rootRec->label = "root";
    rootRec->count = 7;
    rootRec->other = child;
    rootRec->peer = childRec;
    childRec->other = outside;
    // The target sits inside an event hook's action and not in a plain field, so the copying has
    // to reach nested references too.
    rootRec->onPoke.actions.push_back({Ref<SceneObject>(child), "Recorder", "Say", Arg("hello")});
    root->transform().SetPosition({1, 2, 3});

    // The child's recorder keeps its default label, hence the "r." entries expected below. The
    // "root." entries show that field values are copied before Awake runs.
    Journal().clear();
    SceneObject* copy = world.Instantiate(*root);
    ASSERT_NE(copy, root);
    auto* copyRec = copy->GetComponent<Recorder>();
    SceneObject* copyChild = &copy->transform().GetChild(0)->object();
    ASSERT_NE(copyChild, child);
    EXPECT_EQ(copyRec->label, "root");
    EXPECT_EQ(copyRec->count, 7);
    EXPECT_EQ(copyRec->other.get(), copyChild);
    EXPECT_EQ(copyRec->peer.get(), copyChild->GetComponent<Recorder>());
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->other.get(), outside);
    EXPECT_EQ(copyRec->onPoke.actions[0].target.get(), copyChild);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
    // Created and enabled hooks ran at once, parent first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "r.Awake", "r.OnEnable"}));
}

TEST(InstantiateTest, TemplateTextBuildsUnderAParentAndResolvesItsOwnPaths) {
    World world;
    auto* canvas = world.CreateObject("Canvas");
    const char* text = R"({"name": "Panel", "children": [{"name": "Label"}],
        "components": [{"type": "Recorder", "label": "panel", "other": "Panel/Label"}]})";
    SceneObject* a = SceneLoader::InstantiateJson(world, text, &canvas->transform());
    // The same text built twice gives two panels with equal paths. The second must find its own
    // label, although a search from the top of the world meets the first one's.
    SceneObject* b = SceneLoader::InstantiateJson(world, text, &canvas->transform());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<Recorder>()->other.get(), &a->transform().GetChild(0)->object());
    EXPECT_EQ(b->GetComponent<Recorder>()->other.get(), &b->transform().GetChild(0)->object());
    EXPECT_EQ(canvas->transform().childCount(), 2);
    // With two objects on the same path, Find returns the one made first.
    EXPECT_EQ(world.Find("Canvas/Panel/Label"), &a->transform().GetChild(0)->object());
}

}  // namespace
