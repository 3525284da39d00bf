#include "platform/overlay/ScreenOverlays.h"

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/host/DesktopHostChannel.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/overlay/HostPanelsView.h"
#include "platform/overlay/TouchControlsView.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {

bool FullScreenShown(const DesktopHostChannel* host) { return host && host->overlay().fullScreen().has_value(); }

}  // namespace

DesktopHostChannel* ScreenOverlays::DesktopHost() { return dynamic_cast<DesktopHostChannel*>(&HostChannel::Current()); }

Vec2 ScreenOverlays::ScreenSize(World& world) const {
    if (UiSystem* ui = world.FindSystem<UiSystem>()) return ui->screenSize();
    const Vec2 s = Input::screenSize();
    return s.x > 0 && s.y > 0 ? s : Vec2{1280, 720};
}

void ScreenOverlays::Press(int pointer, Vec2 position, bool panelShown, Vec2 screen) {
    if (panelShown && closePointer_ == kNoPointer && HostPanelsView::CloseButtonRect(screen).Contains(position))
        closePointer_ = pointer;
}

void ScreenOverlays::Release(int pointer, Vec2 position, DesktopHostChannel* host, Vec2 screen) {
    if (closePointer_ != pointer) return;
    closePointer_ = kNoPointer;
    // Like any button: it acts when let go over it, so sliding off is a way out.
    if (FullScreenShown(host) && HostPanelsView::CloseButtonRect(screen).Contains(position)) host->ClosePanel();
}

void ScreenOverlays::UpdateBlocking(UiSystem* ui, bool panelShown, bool pointerBusy) {
    if (!ui) {
        blocking_ = false;
        return;
    }
    if (panelShown && !blocking_) {
        blocking_ = true;
        canvasReadInput_ = ui->readInput;
        ui->readInput = false;
        // A canvas press under way when the panel came up must not turn into
        // a click when the button is let go later: release it off-screen.
        // (The canvas reads the mouse as its default pointer.)
        if (canvasReadInput_ && Input::GetPointerButton(0) && !Input::GetPointerButtonDown(0))
            ui->PointerUp({-1e6f, -1e6f});
    } else if (blocking_ && !panelShown && !pointerBusy) {
        blocking_ = false;
        ui->readInput = canvasReadInput_;
    }
}

void ScreenOverlays::BeginFrame(World& world) {
    screen_ = ScreenSize(world);
    DesktopHostChannel* host = DesktopHost();
    const bool panelShown = FullScreenShown(host);
    if (!panelShown) closePointer_ = kNoPointer;

    // Input positions are top-left pixels of the input layer's screen; ours are the canvas's, y up.
    const Vec2 inputScreen = Input::screenSize();
    const Vec2 scale = inputScreen.x > 0 && inputScreen.y > 0 ? screen_ / inputScreen : Vec2{1, 1};
    const float height = inputScreen.y > 0 ? inputScreen.y : screen_.y;
    const auto toScreen = [&](Vec2 top) { return Vec2{top.x * scale.x, (height - top.y) * scale.y}; };

    bool busy = false;
    // The same rule as the canvas: a locked cursor points at nothing.
    if (Input::cursorLockState() != CursorLockMode::Locked) {
        const Vec2 mouse = toScreen(Input::mousePosition());
        if (Input::GetPointerButtonDown(0)) Press(kMousePointer, mouse, panelShown, screen_);
        if (Input::GetPointerButtonUp(0)) Release(kMousePointer, mouse, host, screen_);
        busy = Input::GetPointerButton(0) || Input::GetPointerButtonUp(0);
        // The panel covers the whole screen: no press that begins on it is gameplay's.
        if (panelShown)
            for (int button = 0; button <= 2; ++button)
                if (Input::GetPointerButtonDown(button)) Input::TakePointerPress(button);
    }
    for (const Touch& t : Input::touches()) {
        const Vec2 p = toScreen(t.position);
        busy = true;
        switch (t.phase) {
            case TouchPhase::Began: Press(t.fingerId, p, panelShown, screen_); break;
            case TouchPhase::Ended: Release(t.fingerId, p, host, screen_); break;
            case TouchPhase::Canceled:
                if (closePointer_ == t.fingerId) closePointer_ = kNoPointer;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: break;
        }
    }
    UpdateBlocking(world.FindSystem<UiSystem>(), FullScreenShown(host), busy);
}

void ScreenOverlays::Render(World& world) {
    screen_ = ScreenSize(world);
    painter_.Clear();
    const TouchControls& controls = Input::touchControls();
    if (controls.active()) TouchControlsView::Draw(controls, screen_, painter_);
    if (DesktopHostChannel* host = DesktopHost()) {
        if (!host->overlay().fullScreen()) closePointer_ = kNoPointer;
        // What a thumb works: everything drawn so far but the look area.
        std::vector<UiRect> controlRects;
        for (const OverlayItem& item : painter_.items())
            if (item.id != "look") controlRects.push_back(item.rect);
        HostPanelsView::Draw(host->overlay(), screen_, closePressed(), painter_, controlRects);
    }
}

}  // namespace eng
