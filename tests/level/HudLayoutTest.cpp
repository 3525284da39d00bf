#include <algorithm>
#include <string>
#include <vector>

#include "game/interaction/InteractManager.h"
#include "game/level/ScriptManager.h"
#include "game/level/spriteType.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

using game::spriteType;

// A screen the game is played on: desktop windows, wide phones (one with a
// notch on the left and a gesture bar), a tablet with its status bar.
struct Screen {
    const char* name;
    eng::Vec2 size;
    eng::SafeAreaInsets insets;
};
const Screen kScreens[] = {
    {"640x480", {640, 480}, {}},
    {"1280x720", {1280, 720}, {}},
    {"1920x1080", {1920, 1080}, {}},
    {"2400x1080", {2400, 1080}, {}},
    {"2400x1080 with a notch", {2400, 1080}, {132, 0, 48, 42}},
    {"2048x1536", {2048, 1536}, {}},
    {"2048x1536 with bars", {2048, 1536}, {0, 48, 0, 40}},
};

// The parts of the HUD that can be on screen during play.
const char* const kPlayPanels[] = {
    "HintText",      "Health",           "NotificationPanel", "InteractSprite", "InteractSprite1",
    "ValveSlider",   "SaveNotification", "InvincibleButton",  "BatterySprites", "ItemTipsButton",
};

// What is on screen together: play with the grab bar or with the examine bar
// (never both), and the inventory opened over the HUD.
struct Moment {
    const char* name;
    const char* bar;  // the bar at the bottom, if any
    bool inventory;
};
const Moment kMoments[] = {
    {"carrying", "DownGrabUI", false},
    {"examining", "DownExamineUI", false},
    {"inventory open", nullptr, true},
};

struct Box {
    std::string name;
    eng::UiRect rect;
};

bool Overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const eng::UiRect& r, const eng::UiRect& area) {
    constexpr float kSlack = 0.5f;  // rounding of scaled rectangles
    return r.min.x >= area.min.x - kSlack && r.min.y >= area.min.y - kSlack && r.max.x <= area.max.x + kSlack &&
           r.max.y <= area.max.y + kSlack;
}

std::string Describe(const eng::UiRect& r) {
    return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " - " +
           std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

// What a player sees of an element: the rectangles of everything drawn at or
// below it (containers such as the health row draw nothing themselves).
// Empty when it is hidden or draws nothing.
bool ShownBounds(const eng::SceneObject& object, eng::UiRect& out) {
    if (!object.activeInHierarchy() || eng::CanvasGroup::AlphaOf(object) <= 0) return false;
    bool any = false;
    auto add = [&](const eng::UiRect& r) {
        out = any ? eng::UiRect{glm::min(out.min, r.min), glm::max(out.max, r.max)} : r;
        any = true;
    };
    if (object.GetComponent<eng::Graphic>())
        if (const auto* rect = object.GetComponent<eng::RectTransform>()) add(rect->ScreenRect());
    for (int i = 0; i < object.transform().childCount(); ++i) {
        eng::UiRect child;
        if (ShownBounds(object.transform().GetChild(i)->object(), child)) add(child);
    }
    return any;
}

// The on-screen controls a finger works, in screen pixels with y up; the look
// area (half the screen, drawn as nothing) and the stick's knob (inside its
// base) are not boxes of their own.
std::vector<Box> ControlBoxes(eng::Vec2 screen) {
    std::vector<Box> boxes;
    for (const eng::TouchElement& e : eng::Input::touchControls().Elements()) {
        if (e.id == "look" || e.id == "stickKnob") continue;
        const eng::Vec2 half = e.shape == eng::TouchShape::Circle ? eng::Vec2(e.radius, e.radius) : e.size * 0.5f;
        const eng::Vec2 c{e.center.x, screen.y - e.center.y};
        boxes.push_back({"control " + e.id, {c - half, c + half}});
    }
    return boxes;
}

class HudLayoutTest : public LevelTest {
protected:
    // Puts everything of a moment on screen at once, as it can be in play:
    // a long hint, notices, both prompts, a bar, the valve, the save notice,
    // the batteries; or the inventory with a few things in it.
    void Show(const Moment& moment) {
        gm->scriptManager->interact->SetEnabled(false);  // it would hide the prompts nothing is aimed at
        for (spriteType type : {spriteType::Interact, spriteType::Grab, spriteType::Examine}) gm->HideSprites(type);
        inventory()->SetActive(moment.inventory);
        if (moment.inventory) return;  // opening it hides the prompts and bars
        gm->ShowHint("It seems that the electricity is turned off, go outside and turn it on.");
        gm->ShowInteractSprite(1, "Open", "E");
        gm->ShowInteractSprite(2, "Examine", "Mouse1");
        if (std::string(moment.bar) == "DownGrabUI") gm->ShowGrabSprites();
        else gm->ShowExamineSprites("E", "Mouse1");
        for (const char* name : {"ValveSlider", "SaveNotification", "BatterySprites"}) find(name)->SetActive(true);
    }

    // A part of the HUD, shown or not.
    eng::SceneObject* find(const std::string& name) {
        eng::Transform* t = gm->transform().Find("Canvas/HUD/" + name);
        EXPECT_NE(t, nullptr) << name;
        return t ? &t->object() : nullptr;
    }
    eng::SceneObject* inventory() { return gm->TabButtonPanel.get(); }

    // Every rectangle on screen now: the HUD's shown parts, the inventory
    // when it is open, and the on-screen controls when they are on.
    std::vector<Box> Shown(eng::Vec2 screen) {
        std::vector<Box> boxes;
        eng::UiRect r;
        for (const char* name : kPlayPanels)
            if (ShownBounds(*find(name), r)) boxes.push_back({name, r});
        for (const char* name : {"DownGrabUI", "DownExamineUI"})
            if (ShownBounds(*find(name), r)) boxes.push_back({name, r});
        if (ShownBounds(*inventory(), r)) boxes.push_back({"InventoryPanel", r});
        // The level's own buttons (the tip video, skipping the level) on a canvas of their own.
        for (const char* name : {"LevelFlow/TipButton", "LevelFlow/SkipButton"})
            if (eng::SceneObject* button = world().Find(name); button && ShownBounds(*button, r))
                boxes.push_back({name, r});
        if (eng::Input::touchControls().enabled())
            for (Box& b : ControlBoxes(screen)) boxes.push_back(std::move(b));
        return boxes;
    }

    // Looks at the layout at every screen shape, in every moment.
    void CheckEveryScreen(bool touch) {
        StartLevel();
        Frames(2);
        for (int i = 0; i < 4; ++i) gm->AddMessage("Something moved upstairs");
        EXPECT_NE(world().Find("LevelFlow/TipButton"), nullptr) << "the level's buttons are looked at too";
        eng::Input::touchControls().SetEnabled(touch);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            world().System<eng::UiSystem>().SetScreenSize(screen.size);
            eng::Input::SetScreenSize(screen.size);
            eng::Input::SetSafeArea(screen.insets);
            ASSERT_EQ(eng::Input::safeArea(), screen.insets);
            const eng::SafeAreaInsets& in = screen.insets;
            const eng::UiRect safe{{in.left, in.bottom}, {screen.size.x - in.right, screen.size.y - in.top}};
            for (const Moment& moment : kMoments) {
                SCOPED_TRACE(moment.name);
                Show(moment);
                Frames(1);
                const std::vector<Box> boxes = Shown(screen.size);
                EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                        [&](const Box& b) { return b.name == (moment.inventory ? "InventoryPanel" : moment.bar); }));
                for (size_t a = 0; a < boxes.size(); ++a) {
                    EXPECT_TRUE(Inside(boxes[a].rect, safe)) << boxes[a].name << " " << Describe(boxes[a].rect);
                    for (size_t b = a + 1; b < boxes.size(); ++b)
                        EXPECT_FALSE(Overlap(boxes[a].rect, boxes[b].rect))
                            << boxes[a].name << " " << Describe(boxes[a].rect) << " overlaps " << boxes[b].name << " "
                            << Describe(boxes[b].rect);
                }
            }
        }
    }
};

// Nothing of the HUD lies under anything else of it or under an on-screen
// control, and everything is inside the window's safe area, at every screen shape.
TEST_F(HudLayoutTest, NothingOverlapsAndEverythingIsInsideTheSafeAreaWithoutTouchControls) { CheckEveryScreen(false); }
TEST_F(HudLayoutTest, NothingOverlapsAndEverythingIsInsideTheSafeAreaWithTouchControls) { CheckEveryScreen(true); }

}  // namespace
}  // namespace level_test
