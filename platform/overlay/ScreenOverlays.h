#pragma once
// The drawing that goes over the canvas: the on-screen touch controls (while
// they are on) and, on top of everything, the desktop host's panels. Built
// into one draw list every frame, headless too; AttachScreenOverlays puts it
// on the screen.
//
// While a full-screen panel is up it owns the pointer: a press and release
// on its close button closes it through the host, and neither the canvas
// beneath nor gameplay hears anything of a mouse press begun on the panel. The canvas gets the pointer back once the panel is
// gone and every button and finger is up, so the release that closed the
// panel is not taken as a click on whatever lies under it.
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/overlay/OverlayPainter.h"

namespace eng {

class DesktopHostChannel;
class UiSystem;

class ScreenOverlays : public EngineSystem {
public:
    // After the host channel has counted down, before the canvas reads the pointer.
    int Order() const override { return 50; }
    void BeginFrame(World& world) override;
    void Render(World& world) override;

    // The desktop host, when it is the current channel; null otherwise.
    static DesktopHostChannel* DesktopHost();

    // This frame's shapes and texts, touch controls first.
    const OverlayPainter& painter() const { return painter_; }
    const UiDrawList& drawList() const { return painter_.drawList(); }
    // The screen drawn on: the canvas's, pixels, y up.
    Vec2 screenSize() const { return screen_; }

    bool closePressed() const { return closePointer_ != kNoPointer; }
    bool blockingCanvas() const { return blocking_; }

private:
    static constexpr int kNoPointer = -1;
    static constexpr int kMousePointer = -2;

    Vec2 ScreenSize(World& world) const;
    void Press(int pointer, Vec2 position, bool panelShown, Vec2 screen);
    void Release(int pointer, Vec2 position, DesktopHostChannel* host, Vec2 screen);
    void UpdateBlocking(UiSystem* ui, bool panelShown, bool pointerBusy);

    OverlayPainter painter_;
    Vec2 screen_{0, 0};
    int closePointer_ = kNoPointer;
    bool blocking_ = false;
    bool canvasReadInput_ = true;
};

}  // namespace eng
