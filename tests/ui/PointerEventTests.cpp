/*
 * Drives UI elements with simulated pointer input and checks the callbacks, values and scene
 * objects that result. Small screen structs build the elements a group of tests shares, and three
 * local components record drags, drops and hovering. Pointer positions are screen units from the
 * bottom left and have to match the boxes given at creation. Events take effect during the pointer
 * call itself, while some follow-up work, such as removing a closed drop-down list, waits for the
 * next world step.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PressEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/UiTestScene.h"

namespace eng {
namespace {

using uitest::Screen;

// An inventory-style icon: lifts itself out of hit testing while dragged and
// follows the pointer.
class DragIcon : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    std::vector<std::string> log;
    // Pointer minus icon position, taken once when the drag begins. OnDrag subtracts it again, so
    // the icon does not jump to the pointer.
    Vec2 offset{0, 0};
    void OnBeginDrag(PointerEventData& e) override {
        log.push_back("begin");
        offset = e.position - GetComponent<RectTransform>()->ScreenPosition();
        // The icon stays under the pointer, so without this the release would hit the icon and not
        // the slot below it. OnEndDrag must switch it back on, or the icon could not be picked up
        // again. The CanvasGroup is looked up here and in OnEndDrag, so it has to be on the object
        // by the first drag.
        GetComponent<CanvasGroup>()->blocksRaycasts = false;
    }
    void OnDrag(PointerEventData& e) override { GetComponent<RectTransform>()->SetScreenPosition(e.position - offset); }
    void OnEndDrag(PointerEventData&) override {
        log.push_back("end");
        GetComponent<CanvasGroup>()->blocksRaycasts = true;
    }
};

class DropSlot : public Component, public DropHandler {
public:
    int drops = 0;
    Ref<SceneObject> dropped;
    Vec2 where{0, 0};
    void OnDrop(PointerEventData& e) override {
        ++drops;
        dropped = e.pointerDrag;
        where = e.position;
    }
};

class HoverLog : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    // Owned by the test and shared by several objects, which puts their events in one order. It
    // must be set before the pointer reaches the object, as the handlers use it unchecked.
    std::vector<std::string>* out = nullptr;
    void OnPointerEnter(PointerEventData&) override { out->push_back("enter " + object().name); }
    void OnPointerExit(PointerEventData&) override { out->push_back("exit " + object().name); }
};

REGISTER_COMPONENT(DragIcon, t) {}
REGISTER_COMPONENT(DropSlot, t) {}
REGISTER_COMPONENT(HoverLog, t) {}

// The Screen base is built first and the members follow in declaration order, so object has to
// stay above button. The listener holds this, which means a ButtonScreen must not be copied or
// moved.
struct ButtonScreen : Screen {
    SceneObject* object = Box("Button", canvas, 100, 100, 100, 40);
    Button* button = object->AddComponent<Button>();
    int clicks = 0;
    ButtonScreen() {
        // With no fade a tint is reached at once and can be compared exactly.
        button->colors.fadeDuration = 0;
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST(ButtonEvents, ClickFiresOnlyWhileInteractable) {
    struct Case {
        const char* what;
        std::function<void(ButtonScreen&)> setup;
        int expected;
        // Clicks that Press() adds to those of the pointer: a plain button ends at 1 + 1, a
        // covered one at 0 + 1, because Press() involves no hit test.
        int expectedFromCode;
    };
    const Case cases[] = {
        {"plain", [](ButtonScreen&) {}, 1, 1},
        {"not interactable", [](ButtonScreen& s) { s.button->interactable = false; }, 0, 0},
        {"component off", [](ButtonScreen& s) { s.button->SetEnabled(false); }, 0, 0},
        {"group not interactable",
         [](ButtonScreen& s) { s.canvas->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        {"covered by another element", [](ButtonScreen& s) { s.Box("Cover", s.canvas, 0, 0, 400, 400); }, 0, 1},
    };
    for (const Case& c : cases) {
        // A new screen for every case, since the setups change the button or the canvas for good.
        ButtonScreen s;
        c.setup(s);
        s.Click({150, 120});
        EXPECT_EQ(s.clicks, c.expected) << c.what;
        s.button->Press();
        EXPECT_EQ(s.clicks, c.expected + c.expectedFromCode) << c.what << " (from code)";
    }
}

TEST(ButtonEvents, ReleasingElsewhereIsNoClickAndTintsFollowTheState) {
    ButtonScreen s;
    auto* image = s.object->GetComponent<Image>();
    s.button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    s.button->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    s.ui.PointerDown({150, 120});
    EXPECT_EQ(image->tint, Color(0.5f, 0.5f, 0.5f, 1));
    s.ui.PointerUp({500, 500});
    EXPECT_EQ(s.clicks, 0);
    s.button->interactable = false;
    // The tint is read after a step, and with a zero fade one step is enough to arrive at the full
    // disabled colour.
    s.world.Step(0.02f);
    EXPECT_EQ(image->tint, Color(0.2f, 0.2f, 0.2f, 0.5f));
}

TEST(ButtonEvents, PressEffectShrinksWhileHeldAndCanBeSwitchedOff) {
    ButtonScreen s;
    auto* effect = s.object->AddComponent<PressEffect>();
    effect->pressedScale = 0.5f;
    s.ui.PointerDown({150, 120});
    EXPECT_EQ(s.object->transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
    s.ui.PointerUp({150, 120});
    EXPECT_EQ(s.object->transform().localScale(), Vec3(1, 1, 1));
    effect->SetEnabled(false);
    // A disabled effect leaves the scale alone even though the button below it still gets the
    // press.
    s.ui.PointerDown({150, 120});
    EXPECT_EQ(s.object->transform().localScale(), Vec3(1, 1, 1));
}

TEST(PointerEvents, HoverEntersAndExitsUpToTheSharedParent) {
    Screen s;
    std::vector<std::string> log;
    SceneObject* panel = s.Box("Panel", s.canvas, 0, 0, 400, 400);
    SceneObject* a = s.Box("A", panel, 0, 0, 100, 100);
    SceneObject* b = s.Box("B", panel, 200, 0, 100, 100);
    for (SceneObject* o : {panel, a, b}) o->AddComponent<HoverLog>()->out = &log;
    // Entering runs from the outside in, Panel before A, and leaving from the inside out. Going
    // from A to B stays within Panel, so Panel gets neither an exit nor a second enter until the
    // pointer leaves for (700, 500).
    s.ui.PointerMove({50, 50});
    s.ui.PointerMove({250, 50});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    s.ui.PointerMove({700, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"enter Panel", "enter A", "exit A", "enter B", "exit B", "exit Panel"}));
}

TEST(PointerEvents, PressSelectsTheSelectableAndEmptySpaceClearsIt) {
    ButtonScreen s;
    s.world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    s.Click({150, 120});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), s.object);
    s.Click({700, 500});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

// The icon is a child of slotA and lies in its middle, so a drag starts on top of one slot and can
// end on the other. The CanvasGroup may come last, as DragIcon asks for it only during a drag.
struct InventoryScreen : Screen {
    SceneObject* slotA = Box("SlotA", canvas, 0, 0, 100, 100);
    SceneObject* slotB = Box("SlotB", canvas, 300, 0, 100, 100);
    SceneObject* icon = Box("Icon", slotA, 25, 25, 50, 50);
    DragIcon* drag = icon->AddComponent<DragIcon>();
    DropSlot* dropB = slotB->AddComponent<DropSlot>();
    DropSlot* dropA = slotA->AddComponent<DropSlot>();
    InventoryScreen() { icon->AddComponent<CanvasGroup>(); }
};

TEST(DragAndDrop, OntoAnotherElementThenOntoNothing) {
    InventoryScreen s;
    s.Drag({50, 50}, {350, 40});
    EXPECT_EQ(s.dropB->drops, 1);
    EXPECT_EQ(s.dropB->dropped.get(), s.icon);
    EXPECT_EQ(s.dropB->where, Vec2(350, 40));
    EXPECT_EQ(s.dropA->drops, 0);
    EXPECT_EQ(s.drag->log, (std::vector<std::string>{"begin", "end"}));
    // The icon keeps its offset from the pointer as it was when the drag began
    // (at the first of four steps, 75 px along).
    EXPECT_EQ(s.icon->GetComponent<RectTransform>()->ScreenRect().center(), Vec2(275, 42.5f));
    EXPECT_TRUE(s.icon->GetComponent<CanvasGroup>()->blocksRaycasts);

    s.Drag({275, 42}, {700, 500});
    // Still the one drop from before: the release at (700, 500) is outside both slots, and the
    // dragged icon is not hit itself.
    EXPECT_EQ(s.dropB->drops, 1);
    EXPECT_EQ(s.dropA->drops, 0);
    EXPECT_EQ(s.drag->log.size(), 4u) << "the drag still ends when nothing takes the drop";
}

TEST(DragAndDrop, ShortMovesStayAClickAndDestroyedTargetsAreSkipped) {
    InventoryScreen s;
    int clicks = 0;
    auto* button = s.icon->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    s.Drag({50, 50}, {53, 52});  // under the drag threshold
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(s.drag->log.empty());
    s.ui.PointerDown({50, 50});
    s.ui.PointerMove({80, 50});
    // Destroyed at once, in the middle of the press, so the release over its old area must find no
    // target. dropB points into the destroyed slot and must not be read from here on.
    s.world.DestroyImmediate(s.slotB);
    s.ui.PointerMove({350, 40});
    s.ui.PointerUp({350, 40});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.dropA->drops, 0);
}

TEST(SliderAndToggle, ValuesFromThePointerAndFromCode) {
    Screen s;
    SceneObject* o = s.Box("Slider", s.canvas, 100, 0, 200, 20);
    SceneObject* fill = s.Box("Fill", o, 0, 0, 0, 0, true);
    auto* slider = o->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    const int id = slider->AddValueListener([&](float v) { seen.push_back(v); });
    // (172 - 100) / 200 = 0.36, which is 3.6 on the 0 to 10 range and becomes 4 with whole
    // numbers.
    s.ui.PointerDown({172, 10});  // 36 % of the way
    EXPECT_EQ(slider->value, 4);
    s.ui.PointerMove({400, 10});  // past the end while dragging
    s.ui.PointerUp({400, 10});
    EXPECT_EQ(slider->value, 10);
    EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1.0f);
    // Clamped to 0 and reported. The 7 after it is stored silently, and the listener is gone
    // before the last call, so seen ends with this 0.
    slider->SetValue(-3);
    slider->SetValueWithoutNotify(7);
    slider->RemoveValueListener(id);
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 0}));
    // The value was 7 before the NaN, so a NaN is not just ignored: it brings the slider to 0.
    EXPECT_EQ(slider->value, 0);

    SceneObject* t = s.Box("Toggle", s.canvas, 0, 300, 30, 30);
    SceneObject* check = s.Box("Check", t, 0, 0, 30, 30);
    auto* toggle = t->AddComponent<Toggle>();
    toggle->graphic = check->GetComponent<Image>();
    int changes = 0;
    toggle->AddValueListener([&](bool) { ++changes; });
    s.world.Step(0.02f);
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
    s.Click({15, 315});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->GetComponent<Image>()->enabled());
    // Already on, so this is no change and the count stays at the one from the click.
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, 1);
}

struct DropdownScreen : Screen {
    SceneObject* object = Box("Quality", canvas, 100, 400, 200, 30);
    SceneObject* caption = Box("Label", object, 0, 0, 200, 30, false);
    Dropdown* dropdown = object->AddComponent<Dropdown>();
    DropdownScreen() {
        dropdown->captionText = caption->AddComponent<Text>();
        // Four options make 3 the highest index, the value that SetValue(99) is clamped to.
        dropdown->AddOptions({"Low", "Medium", "High", "Custom"});
    }
};

TEST(DropdownEvents, ChoosingThroughTheListAndClamping) {
    DropdownScreen s;
    std::vector<int> seen;
    s.dropdown->AddListener([&](int v) { seen.push_back(v); });
    s.Click({150, 415});
    ASSERT_TRUE(s.dropdown->IsExpanded());
    // Rows of 36 units hang below the drop-down, the third one in the middle of 400 - 72 .. 400 - 108.
    s.Click({150, 400 - 90});
    EXPECT_EQ(s.dropdown->value, 2);
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_EQ(s.dropdown->captionText->text, "High");
    s.world.Step(0.02f);  // the list goes at the end of the frame
    EXPECT_EQ(s.world.Find("Canvas/Dropdown List"), nullptr);

    s.Click({150, 415});
    s.Click({700, 100});  // outside the list: closes it, chooses nothing
    EXPECT_FALSE(s.dropdown->IsExpanded());
    s.dropdown->SetValue(99);
    EXPECT_EQ(s.dropdown->value, 3);
    s.dropdown->SetValue(-1);
    EXPECT_EQ(s.dropdown->value, 0);
    // One entry for the chosen row and one for each clamped SetValue. Closing the list by a click
    // outside adds none.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 0}));
}

TEST(DropdownEvents, ListenerRemovedBeforeDestroyIsNeverCalled) {
    DropdownScreen s;
    int removedCalls = 0, keptCalls = 0;
    const int removed = s.dropdown->AddListener([&](int) { ++removedCalls; });
    s.dropdown->AddListener([&](int) { ++keptCalls; });
    s.dropdown->SetValue(1);
    s.dropdown->RemoveListener(removed);
    EXPECT_EQ(s.dropdown->listenerCount(), 1);
    s.dropdown->SetValue(2);
    s.Click({150, 415});  // open, then destroy with the list showing
    // The list and the blocker sit directly under the canvas, not under the drop-down, so they do
    // not go as its children and have to be cleaned up with it.
    s.world.Destroy(s.object);
    s.world.Step(0.02f);
    EXPECT_EQ(s.world.Find("Canvas/Dropdown List"), nullptr);
    EXPECT_EQ(s.world.Find("Canvas/Blocker"), nullptr);
    // Called for SetValue(1) only, while the kept listener also saw SetValue(2). Opening the list
    // and destroying the drop-down call neither.
    EXPECT_EQ(removedCalls, 1);
    EXPECT_EQ(keptCalls, 2);
}

TEST(UiTapTest, TapsTheCentreOfAnElementByPath) {
    ButtonScreen s;
    s.world.Step(0.02f);
    EXPECT_TRUE(UiTap("Canvas/Button"));
    EXPECT_EQ(s.clicks, 1);
    EXPECT_FALSE(UiTap("Canvas/Nothing"));
    s.object->SetActive(false);
    // The object still exists but is inactive, and UiTap reports that the same way as a path that
    // leads nowhere.
    EXPECT_FALSE(UiTap("Canvas/Button"));
    EXPECT_EQ(s.clicks, 1);
}

}  // namespace
}  // namespace eng
