#pragma once
// The interface's engine subsystem: lays out every canvas into one draw list
// each frame (drawn by the renderer after its cameras), finds what the
// pointer is over and sends pointer, drag and drop events to it. Works the
// same with no screen at all: the draw list is still built each frame, and
// tests push pointer events in directly.
//
// Screen positions are pixels with the origin at the bottom left, y up (the
// input layer's top-left positions are turned over on the way in).
//
// A mouse press that begins over an element is taken from gameplay (see
// Input::TakePointerPress), so a click on a button is not also a shot.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiDrawList.h"

namespace eng {

class Canvas;
class FocusNavigation;
class Graphic;
class SceneObject;
class World;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    int Order() const override { return 100; }  // after the input layer has read this frame's events
    void BeginFrame(World& world) override;
    void Render(World& world) override;
    void OnSceneUnloading(World& world) override;

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // The screen the canvases fill: set by the window, else the input layer's.
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 pixels);

    // Pointer events, handled at once. Pointer ids keep fingers apart.
    void PointerDown(Vec2 position, int pointerId = 0);
    void PointerMove(Vec2 position, int pointerId = 0);
    void PointerUp(Vec2 position, int pointerId = 0);
    // Down and up at one point, with a pointer of its own.
    void Tap(Vec2 position);
    // Reads the input layer's mouse and touches each frame (on by default).
    bool readInput = true;
    float dragThreshold = 10;

    // The topmost element that takes the pointer at a screen point.
    SceneObject* HitTest(Vec2 position);
    // Whether a pointer (the mouse, or a finger by its id) is over an element
    // that takes the pointer; -1: any pointer.
    bool IsPointerOverElement(int pointerId = -1) const;
    static constexpr int kMousePointerId = 0;
    static int TouchPointerId(int fingerId) { return 1000 + fingerId; }

    SceneObject* selected() const { return selected_.get(); }
    void SetSelected(SceneObject* object);

    // Keyboard and controller navigation of the selection (FocusNavigation.h),
    // read each frame with the pointer while the cursor is not locked. Off:
    // the keys are left alone (a key-binding dialogue waiting for a key).
    bool sendNavigationEvents = true;
    FocusNavigation& navigation() { return *navigation_; }

    // The elements that take the pointer, in drawing order, with their screen rectangles.
    struct Element {
        Ref<SceneObject> object;
        UiRect rect;
    };
    std::vector<Element> PointerTargets();

    // This frame's quads, back to front.
    const UiDrawList& drawList() const { return drawList_; }
    void BuildDrawList();

    // The renderer draws this list after its cameras (see gl/UiOverlay.h).

private:
    struct HitEntry {
        Ref<SceneObject> object;
        UiRect rect;
    };
    struct PointerState {
        PointerEventData data;
        bool down = false;
        bool touch = false;
    };

    void Collect(UiDrawList* list, std::vector<HitEntry>* hits);
    std::unique_ptr<FocusNavigation> navigation_;
    std::vector<Canvas*> SortedCanvases();
    PointerState& Pointer(int id);
    void UpdateHover(PointerState& p, SceneObject* target);
    void ReadInput();

    std::vector<Ref<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    Ref<SceneObject> selected_;
    UiDrawList drawList_;
    Vec2 screenSize_{0, 0};
    bool mouseWasDown_ = false;
    Vec2 lastMouse_{-1, -1};
};

// Taps the centre of the element at a scene path ("Canvas/Panel/Button");
// false when no such element is showing. Input scripts tap through this.
bool UiTap(std::string_view path);

}  // namespace eng
