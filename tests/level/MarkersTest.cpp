// The HUD's floating item markers, key hints, item-tips panel and the
// stand-alone save notice, played in "Scene City".
#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/config/InputManager.h"
#include "game/level/FloatingItemInfo.h"
#include "game/level/KeyHintManager.h"
#include "game/level/SaveNotification.h"
#include "game/level/UIFloatingItem.h"
#include "platform/core/Time.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "tests/support/PictureWindow.h"
#include "platform/ui/gl/UiOverlay.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "tests/interaction/GrabFixture.h"

namespace level_test {
namespace {

using eng::KeyCode;
using eng::Vec3;

// Every test here starts inside the loaded level with the marker component and the object that
// parents the markers already looked up. The checks read the markers from that parent's children,
// while the component's own lists and flags are compared separately.
class MarkersTest : public grab_test::GrabTest {
protected:
    // The base SetUp has to run first and StartCity next, because the lookups below go through gm,
    // which is null until a level is loaded. A failed ASSERT here makes gtest skip the test body,
    // so tests may use both pointers unchecked.
    void SetUp() override {
        GrabTest::SetUp();
        StartCity();
        markers = gm->GetComponent<game::UIFloatingItem>();
        ASSERT_NE(markers, nullptr);
        icons = Object("GAMEMANAGER/Canvas/HUD/FloatingIcons");
        ASSERT_NE(icons, nullptr);
    }

    // Children already marked for destruction are left out, so a marker stops counting as soon as
    // its removal is requested. Children without a FloatingItemInfo are passed over too. The
    // result includes markers whose icon is switched off.
    std::vector<game::FloatingItemInfo*> Live() {
        std::vector<game::FloatingItemInfo*> out;
        for (eng::Transform* child : icons->transform().children())
            if (!child->object().destroyPending())
                if (auto* info = child->object().GetComponent<game::FloatingItemInfo>()) out.push_back(info);
        return out;
    }
    // The names of the objects whose markers are on the screen now, sorted.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        // Stricter than Live(): the icon must exist and be enabled, and the followed object must
        // still be there, since its name is read.
        for (game::FloatingItemInfo* info : Live())
            if (info->FloatingIcon && info->FloatingIcon->enabled() && info->ObjectToFollow)
                names.push_back(info->ObjectToFollow->name);
        // Sorting makes the comparison independent of the order in which the markers were created.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Both pointers are borrowed from the running level and must not be used after the runtime is
    // reset.
    game::UIFloatingItem* markers = nullptr;
    eng::SceneObject* icons = nullptr;
};

using Names = std::vector<std::string>;

// Near the crates in the hall's south-east corner, looking at the middle one.
constexpr Vec3 kByTheCrates{1.6f, 1.1f, -1.2f};

TEST_F(MarkersTest, CratesInReachAndInSightGetMarkersOverThemAndLoseThemOutOfSightOrReach) {
    eng::SceneObject* crate = Object("Props/Crate 2");
    StandLookingAt(kByTheCrates, crate->transform().position());
    Frames(2);
    EXPECT_EQ(Shown(), (Names{"Crate 1", "Crate 2", "Crate 3"}));
    // Each marker sits over its crate.
    for (game::FloatingItemInfo* info : Live()) {
        // The expected spot is the crate's own position projected through the player's camera.
        // Only x and y are compared, with one pixel of tolerance.
        const Vec3 at = camera().WorldToScreenPoint(info->ObjectToFollow->transform().position());
        const eng::Vec2 marker = info->GetComponent<eng::RectTransform>()->ScreenPosition();
        EXPECT_NEAR(marker.x, at.x, 1.0f) << info->ObjectToFollow->name;
        EXPECT_NEAR(marker.y, at.y, 1.0f) << info->ObjectToFollow->name;
    }

    // A screen put between the eyes and the middle crate hides its marker only.
    const Vec3 eye = camera().transform().position();
    // The midpoint lies exactly on the line from the eye to the middle crate. A cube only 0.05
    // wide there cuts that line and leaves the lines to the two neighbours open.
    const Vec3 mid = (eye + crate->transform().position()) * 0.5f;
    eng::SceneObject* screen = world().CreateObject("Screen");
    screen->transform().SetPosition(mid);
    screen->AddComponent<eng::BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
    Frames(3);
    EXPECT_EQ(Shown(), (Names{"Crate 1", "Crate 3"}));
    // Shown() drops to two while Live() stays at three: losing sight only disables the icon,
    // whereas losing reach removes the marker.
    EXPECT_EQ(Live().size(), 3u) << "a hidden marker is kept while its crate is in reach";
    world().Destroy(screen);
    Frames(3);
    EXPECT_EQ(Shown(), (Names{"Crate 1", "Crate 2", "Crate 3"}));

    // Turned away, the crates are still in reach and in line, but not drawn:
    // no marker stays stuck where they were last seen.
    look->rotationX += 180.0f;
    Frames(3);
    EXPECT_EQ(Shown(), Names{});

    // Out of reach their markers go altogether (the bottle and the book on
    // the side table there get theirs).
    StandLookingAt({-2.0f, 1.1f, -0.5f}, crate->transform().position());
    Frames(2);
    // Searching backwards from index 0 can match only at the very start, so this is a prefix test:
    // "Crate 2" gives 0 and fails the check, while a name that begins otherwise gives npos.
    for (game::FloatingItemInfo* info : Live()) EXPECT_EQ(info->ObjectToFollow->name.rfind("Crate", 0), std::string::npos);
    for (const auto& item : markers->ItemsInDistance) EXPECT_EQ(item->name.rfind("Crate", 0), std::string::npos);
}

// Pins the boundary of the reach test: a distance equal to distanceDraw counts as out of reach, so
// changing the comparison to include equality would fail here.
TEST_F(MarkersTest, AnObjectExactlyAtTheDrawDistanceGetsNoMarker) {
    eng::SceneObject* crate = Object("Props/Crate 2");
    StandLookingAt(kByTheCrates, crate->transform().position());
    eng::Time::SetTimeScale(0);  // nothing moves: the distance holds exactly
    // Measured from the player object, not from the camera. The limit is set to this very value,
    // so the component must arrive at the same float for the equal case to be hit.
    markers->distanceDraw = eng::Vector3::Distance(gm->Player->transform().position(), crate->transform().position());
    Frames(2);
    eng::Time::SetTimeScale(1);
    const auto& inRange = markers->ItemsInDistance;
    EXPECT_EQ(std::count(inRange.begin(), inRange.end(), eng::Ref<eng::SceneObject>(crate)), 0);
    for (game::FloatingItemInfo* info : Live()) EXPECT_NE(info->ObjectToFollow.get(), crate);
}

// Picking up one object hides the markers as a whole through isVisible, and the same key puts the
// object back and restores them.
TEST_F(MarkersTest, ExaminingATrackedObjectHidesEveryMarkerUntilItIsPutBack) {
    eng::SceneObject* box = Object("Props/Music Box");
    ASSERT_TRUE(markers->IsTracked(box)) << "the level tracks its examinable things too";
    StandLookingAt({2.0f, 1.1f, 1.9f}, box->transform().position());
    Frames(2);
    ASSERT_EQ(Shown(), Names{"Music Box"});

    Press(KeyCode::Q);
    ASSERT_TRUE(examine->isObjectHeld);
    Frames(5);
    EXPECT_FALSE(markers->isVisible);
    EXPECT_EQ(Shown(), Names{});

    Frames(30);
    Press(KeyCode::Q);
    ASSERT_FALSE(examine->isObjectHeld);
    Frames(3);
    EXPECT_TRUE(markers->isVisible);
    EXPECT_EQ(Shown(), Names{"Music Box"});
}

// One vanished object makes the component drop all its markers, including those of the surviving
// crates, and build them again over the following frames.
TEST_F(MarkersTest, ATrackedObjectThatVanishesRebuildsTheOthersMarkersOnceEach) {
    StandLookingAt(kByTheCrates, Object("Props/Crate 2")->transform().position());
    Frames(2);
    ASSERT_EQ(Shown(), (Names{"Crate 1", "Crate 2", "Crate 3"}));
    // Created before the crate is destroyed, so the single message falls within the capture.
    eng::LogCapture log;
    world().Destroy(Object("Props/Crate 3"));
    Frames(2);  // gone at the end of the first, noticed on the second
    EXPECT_EQ(log.CountContaining("NULL"), 1);
    EXPECT_TRUE(Live().empty()) << "every marker is removed, to be made anew";
    Frames(3);
    EXPECT_EQ(Shown(), (Names{"Crate 1", "Crate 2"}));
    // Two live markers for two crates shows that the rebuild left no duplicates, which the names
    // of the shown markers alone would not reveal for a disabled one.
    EXPECT_EQ(Live().size(), 2u);
    // Still one after three more frames: the message is logged once per loss, not once per frame.
    EXPECT_EQ(log.CountContaining("NULL"), 1);
}

TEST_F(MarkersTest, ACustomListWithAMissingFirstEntryIsIgnoredWithOneError) {
    eng::LogCapture log;
    auto* extra = world().CreateObject("More markers")->AddComponent<game::UIFloatingItem>();
    // With the automatic collection off, the custom list is the only source of items. Both fields
    // are set before the first frame runs.
    extra->addAllGrabItems = false;
    extra->CustomItemsList = {eng::Ref<eng::SceneObject>(), eng::Ref<eng::SceneObject>(Object("Props/Crate 1"))};
    Frames(1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(
        "UIFloatingItem script in More markers have null elements in Custom Items List that need to be removed!"));
    // The whole list is discarded, so the valid second entry, Crate 1, gets no marker from this
    // component either.
    EXPECT_TRUE(extra->CustomItemsList.empty());
    EXPECT_TRUE(extra->AllItemsList.empty());
}

TEST_F(MarkersTest, AKeyHintNamesTheBoundKeyInTheCurrentLanguage) {
    eng::SceneObject* plaque = Object("Key Hints/Pickup Hint");
    auto* hint = plaque->GetComponent<game::KeyHintManager>();
    ASSERT_NE(hint, nullptr);
    plaque->SendMessage("UseObject");
    Frames(1);
    EXPECT_EQ(gm->HintText->text, "按 \"Q\" 拿起或查看物品");

    game::LocalizationManager::GetInstance().setLang("en");
    // The hint picks up the new binding during a frame, so one is run before the plaque is used
    // again.
    gm->inputManager->Inputs["Pickup"] = "F";  // rebound
    Frames(1);
    plaque->SendMessage("UseObject");
    Frames(1);
    EXPECT_EQ(gm->HintText->text, "Press \"F\" to pick up or examine things");

    // An action with no binding keeps the key it had.
    gm->inputManager->Inputs.erase("Pickup");
    Frames(1);
    // The key kept is F, the last one bound, and not the Q the level started with.
    EXPECT_EQ(hint->Key, KeyCode::F);
}

TEST_F(MarkersTest, TheTipsPanelOpensOnlyAfterTheVideoAndTellsTheHostEachStep) {
    eng::SceneObject* panel = markers->TipsPanel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->activeSelf());
    host->ClearCalls();

    // Pressing the button only requests the video. The panel waits for the host's reward, which
    // the scripted host gives when the test tells it to.
    markers->OnTipsBt();
    EXPECT_EQ(host->CountOf("openVideo"), 1);
    Frames(2);
    EXPECT_FALSE(panel->activeSelf()) << "no reward, no tips";
    EXPECT_EQ(host->CountOf("changeState"), 0);

    ASSERT_TRUE(host->DeliverReward());
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_EQ(host->CallsTo("changeState").size(), 1u);
    // std::get throws if the argument has another type, so this checks that an int32_t was sent as
    // well as its value. The size assertion above guards the index.
    EXPECT_EQ(std::get<int32_t>(host->CallsTo("changeState")[0].args.at(0)), 7);

    markers->CloseTipsPanel();
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_EQ(host->CallsTo("changeState").size(), 2u);
    EXPECT_EQ(std::get<int32_t>(host->CallsTo("changeState")[1].args.at(0)), 2);
}

TEST_F(MarkersTest, NoticesShowTheirTextInTheCurrentLanguageInCapitals) {
    const std::string outage = "停电了。保险丝盒应该在储藏室里。";
    // Reads the latest notice at the moment of the call, so it must follow a message: back() on an
    // empty list is undefined.
    auto newest = [&] { return gm->Notifications.back()->GetComponent<game::ItemPickupNotification>()->ItemText->text; };
    gm->AddMessage(outage);
    EXPECT_EQ(newest(), outage) << "Chinese stays as written";
    gm->AddPickupMessage("Old Key");
    EXPECT_EQ(newest(), "已拾取 OLD KEY");  // the notice's own words in Chinese, the name without an entry as given

    game::LocalizationManager::GetInstance().setLang("en");
    gm->AddMessage(outage);
    EXPECT_EQ(newest(), "THE POWER IS OUT. THE FUSE BOX MUST BE IN THE STORE ROOM.");
    gm->AddPickupMessage("Item tips");
    EXPECT_EQ(newest(), "PICKED UP ITEM TIPS");
    gm->WarningMessage("Close");
    EXPECT_EQ(newest(), "CLOSE");
}

TEST_F(MarkersTest, TheSaveNoticeFadesInStaysFadesOutAndCanShowAgain) {
    eng::SceneObject* holder = world().CreateObject("Save notice");
    eng::SceneObject* element = world().CreateObject("Element");
    element->transform().SetParent(&holder->transform());
    auto* image = element->AddComponent<eng::Image>();
    eng::SceneObject* label = world().CreateObject("Label");
    label->transform().SetParent(&element->transform());
    auto* text = label->AddComponent<eng::Text>();
    auto* notice = holder->AddComponent<game::SaveNotification>();
    notice->saveNotification = element;
    Frames(1);
    EXPECT_FALSE(element->activeSelf());

    // The second round starts from the hidden, faded state the first one left. Checks fall at 0.25
    // s (partly faded in), 1.25 s (fully opaque), 1.65 s (fading out) and 2.1 s (hidden), which
    // fits fades of about half a second around the one-second hold.
    for (int round = 0; round < 2; ++round) {
        notice->ShowSaveNotification(1.0f);
        EXPECT_TRUE(element->activeSelf());
        Seconds(0.25f);
        EXPECT_GT(image->color.a, 0.3f);
        EXPECT_LT(image->color.a, 0.7f);
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(image->color.a, 1.0f);
        EXPECT_FLOAT_EQ(text->color.a, 1.0f);
        EXPECT_TRUE(element->activeSelf());
        Seconds(0.4f);
        EXPECT_LT(text->color.a, 1.0f);
        Seconds(0.45f);
        EXPECT_FALSE(element->activeSelf()) << "round " << round;
        EXPECT_TRUE(notice->isFaded);
    }
}

TEST_F(MarkersTest, PicturesOfTheMarkersTheKeyHintAndTheTipsPanel) {
    eng::Window* window = testing_support::PictureWindow();
    if (!window) GTEST_SKIP() << "no GL context can be created here";
    ASSERT_TRUE(world().System<eng::Renderer>().AttachWindow(window));
    eng::InstallUiOverlay(world());
    // Marker positions are used as pixel coordinates below, so the screen size must equal the size
    // of the captured window.
    eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
    const auto dir = std::filesystem::temp_directory_path() / "level_tests";
    std::filesystem::create_directories(dir);
    // Writes a picture and reads it back as pixels, width and height. EXPECT is used because
    // ASSERT cannot appear in a function that returns a value.
    auto take = [&](const char* name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(eng::Screenshot::Capture(world(), *window, 2, path));
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(eng::ImageFile::ReadPng(path, w, h, px));
        return std::make_tuple(px, w, h);
    };

    eng::SceneObject* plaque = Object("Key Hints/Pickup Hint");
    StandLookingAt(kByTheCrates + Vec3(0.6f, 0, -0.2f), plaque->transform().position() + Vec3(0, -0.6f, -1.2f));
    plaque->SendMessage("UseObject");
    const auto [px, w, h] = take("scene_city_markers.png");
    // Every marker shown is a bright dot on the dark hall.
    ASSERT_FALSE(Shown().empty());
    for (game::FloatingItemInfo* info : Live()) {
        if (!info->FloatingIcon->enabled()) continue;
        const eng::Vec2 at = info->GetComponent<eng::RectTransform>()->ScreenPosition();
        // Screen y counts up from the bottom while picture rows count down from the top. With h =
        // 720, a marker at y = 700 is in row 19.
        const int x = static_cast<int>(at.x), y = h - 1 - static_cast<int>(at.y);
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        // The three colour channels must add up to more than 450, an average above 150 each; the
        // fourth byte of the pixel is ignored.
        EXPECT_GT(p[0] + p[1] + p[2], 3 * 150) << info->ObjectToFollow->name;
    }

    // Opened directly, without the video and reward, because only its looks matter here.
    markers->TipsPanel->SetActive(true);
    take("scene_city_item_tips.png");
    world().System<eng::Renderer>().DetachWindow();
}

}  // namespace
}  // namespace level_test
