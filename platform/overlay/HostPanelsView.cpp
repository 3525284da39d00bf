/*
 * Lays out and paints the host's panels as rectangles, outlines and single lines of text, without
 * keeping any state. Draw walks the visible panels in order and passes each to the helper for its
 * kind; interstitials and rewarded videos share one. Sizes are mostly fractions of the shorter
 * screen side, some with pixel limits, and y grows upwards. The geometry of the close button and
 * the banner comes from public functions, so other code can ask for exactly what is drawn.
 */
#include "platform/overlay/HostPanelsView.h"

#include <algorithm>
#include <cmath>

#include "platform/overlay/OverlayPainter.h"

namespace eng {

namespace {

// The shorter side, so turning 1920x1080 to 1080x1920 keeps the same unit of 1080.
float Unit(Vec2 screen) { return std::min(screen.x, screen.y); }

constexpr Color kText{1, 1, 1, 0.95f};
constexpr Color kDimText{0.75f, 0.75f, 0.80f, 0.95f};
constexpr Color kCountdown{1.0f, 0.82f, 0.35f, 1.0f};
constexpr Color kEdge{1, 1, 1, 0.22f};

void DrawFullScreen(const HostPanel& panel, Vec2 screen, bool closePressed, OverlayPainter& painter) {
    const float u = Unit(screen);
    painter.Rect("panel", {{0, 0}, screen}, HostPanelsView::kPanel);

    // The "video": a 16:9 frame in the middle with the title and a line of explanation.
    const float frameW = std::min(screen.x * 0.62f, screen.y * 0.55f * 16.0f / 9.0f);
    // At 1920x1080 the height is the tighter bound, giving 1056 by 594; at 1080x1920 the width is,
    // giving about 670 by 377.
    const float frameH = frameW * 9.0f / 16.0f;
    const Vec2 mid{screen.x * 0.5f, screen.y * 0.52f};
    const UiRect frame{mid - Vec2{frameW, frameH} * 0.5f, mid + Vec2{frameW, frameH} * 0.5f};
    painter.Rect("panelFrame", frame, {0.09f, 0.09f, 0.13f, 1.0f});
    painter.Frame("panelFrame", frame, std::max(1.0f, u * 0.003f), kEdge);

    const float line = u * 0.09f;
    const UiRect titleBox{{frame.min.x, mid.y}, {frame.max.x, mid.y + line}};
    painter.Text("title", HostPanelsView::Title(panel.kind), titleBox, static_cast<int>(u * 0.07f), kText);
    const std::string note = panel.kind == HostPanelKind::RewardedVideo
                                 ? "Watch to the end to earn the reward"
                                 : "Placement " + std::to_string(panel.placement);
    const UiRect noteBox{{frame.min.x, mid.y - line * 0.8f}, {frame.max.x, mid.y}};
    painter.Text("note", note, noteBox, static_cast<int>(u * 0.035f), kDimText);

    const UiRect countBox{{0, frame.min.y - line}, {screen.x, frame.min.y}};
    painter.Text("countdown", HostPanelsView::CountdownText(panel), countBox, static_cast<int>(u * 0.05f), kCountdown);

    const UiRect close = HostPanelsView::CloseButtonRect(screen);
    painter.Rect("closeButton", close, closePressed ? HostPanelsView::kCloseFillPressed : HostPanelsView::kCloseFill);
    painter.Frame("closeButton", close, std::max(1.5f, close.height() * 0.05f),
                  closePressed ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.7f});
    painter.Text("closeButton", "X  Close", close, static_cast<int>(close.height() * 0.42f), kText);
}

void DrawBanner(Vec2 screen, OverlayPainter& painter) {
    const float h = HostPanelsView::BannerHeight(screen);
    const UiRect strip{{0, 0}, {screen.x, h}};
    painter.Rect("banner", strip, {0.10f, 0.13f, 0.22f, 0.94f});
    // Top edge of the strip, painted second: the strip would nearly hide it otherwise, and a Find
    // for this id and kind returns the first item, the whole strip.
    painter.Rect("banner", {{0, h - std::max(1.0f, h * 0.04f)}, {screen.x, h}}, kEdge);
    painter.Text("banner", "Advertisement banner", strip, static_cast<int>(h * 0.40f), kText);
}

void DrawNative(Vec2 screen, OverlayPainter& painter) {
    const float u = Unit(screen);
    const float w = std::min(screen.x * 0.36f, u * 0.8f), h = u * 0.12f;
    const float top = screen.y - u * 0.03f;
    const UiRect card{{(screen.x - w) * 0.5f, top - h}, {(screen.x + w) * 0.5f, top}};
    painter.Rect("native", card, {0.12f, 0.12f, 0.16f, 0.92f});
    painter.Frame("native", card, std::max(1.0f, h * 0.03f), kEdge);
    painter.Text("native", "Sponsored", card, static_cast<int>(h * 0.32f), kText);
}

void DrawTip(const HostPanel& tip, Vec2 screen, bool bannerShown, std::span<const UiRect> keepClear,
             OverlayPainter& painter) {
    if (tip.text.empty()) return;
    const float u = Unit(screen);
    const int px = std::max(14, static_cast<int>(u * 0.04f));
    // Measured at the same size Text is asked for below, so an uncapped toast fits its line
    // without shrinking.
    const Vec2 text = OverlayPainter::MeasureText(tip.text, px);
    const float padX = px * 1.2f, padY = px * 0.6f;
    const float w = std::min(screen.x * 0.9f, text.x + 2 * padX);
    const float h = std::max(text.y, static_cast<float>(px)) + 2 * padY;
    float bottom = (bannerShown ? HostPanelsView::BannerHeight(screen) : 0.0f) + u * 0.06f;
    // On a small screen the toast would lie on the buttons a thumb is on:
    // it goes up past each one it meets (the controls are few, so this ends).
    const float gap = u * 0.02f;
    // Repeats until a full pass moves nothing, because rising past one control can meet another
    // listed earlier. Each move puts the toast above that control's top, so no control can push
    // twice. With u = 1080, a control whose top is at 350 sends the bottom to 371.6.
    for (bool moved = true; moved;) {
        moved = false;
        for (const UiRect& r : keepClear)
            if (r.min.x < (screen.x + w) * 0.5f && (screen.x - w) * 0.5f < r.max.x && r.min.y < bottom + h &&
                bottom < r.max.y) {
                bottom = r.max.y + gap;
                moved = true;
            }
    }
    // Staying on the screen comes before staying clear of controls.
    bottom = std::min(bottom, screen.y - h);
    const UiRect toast{{(screen.x - w) * 0.5f, bottom}, {(screen.x + w) * 0.5f, bottom + h}};
    painter.Rect("tip", toast, {0.08f, 0.08f, 0.10f, 0.88f});
    painter.Frame("tip", toast, std::max(1.0f, u * 0.002f), kEdge);
    // Half the padding is left on each side; when the 90% cap leaves less room than the line
    // needs, Text shrinks the font.
    painter.Text("tip", tip.text, {{toast.min.x + padX * 0.5f, toast.min.y}, {toast.max.x - padX * 0.5f, toast.max.y}},
                 px, kText);
}

}  // namespace

UiRect HostPanelsView::CloseButtonRect(Vec2 screen) {
    const float u = Unit(screen);
    const float margin = u * 0.04f;
    // The pixel minimums keep the button from getting tiny: on a 400x300 screen it is 110 by 44,
    // not 72 by 27.
    const float w = std::max(110.0f, u * 0.24f), h = std::max(44.0f, u * 0.09f);
    return {{margin, screen.y - margin - h}, {margin + w, screen.y - margin}};
}

// A shorter side of 720 gives 64.8, 1080 gives 97.2 capped to 96, and 300 gives 27 raised to 36.
float HostPanelsView::BannerHeight(Vec2 screen) { return std::clamp(Unit(screen) * 0.09f, 36.0f, 96.0f); }

// In the drawing code here only the full-screen panels take their text from this; the banner and
// native helpers spell their own, so a new wording must be changed in both places.
const char* HostPanelsView::Title(HostPanelKind kind) {
    switch (kind) {
        case HostPanelKind::Interstitial: return "Advertisement";
        case HostPanelKind::RewardedVideo: return "Rewarded video";
        case HostPanelKind::Banner: return "Advertisement banner";
        case HostPanelKind::Native: return "Sponsored";
        case HostPanelKind::Tip: return "Notice";
    }
    return "Advertisement";
}

std::string HostPanelsView::CountdownText(const HostPanel& panel) {
    // NaN and infinity count as 0, since casting them to int is undefined.
    const float left = std::isfinite(panel.secondsLeft) ? std::max(0.0f, panel.secondsLeft) : 0.0f;
    // A few frames' rounding error must not show one second more.
    const int seconds = static_cast<int>(std::ceil(left - 1e-3f));
    // 4.2 shows as 5, and 5.0005 also as 5, not 6; 0 stays 0.
    const std::string n = std::to_string(std::max(0, seconds)) + " s";
    return panel.kind == HostPanelKind::RewardedVideo ? "Reward in " + n : "Closes in " + n;
}

void HostPanelsView::Draw(const HostOverlay& overlay, Vec2 screen, bool closePressed, OverlayPainter& painter,
                          std::span<const UiRect> keepClear) {
    // Written as a negated test so that NaN sizes are refused too.
    if (!(screen.x > 0 && screen.y > 0)) return;
    for (const HostPanel& panel : overlay.Visible()) {
        switch (panel.kind) {
            case HostPanelKind::Banner: DrawBanner(screen, painter); break;
            case HostPanelKind::Native: DrawNative(screen, painter); break;
            case HostPanelKind::Interstitial:
            case HostPanelKind::RewardedVideo: DrawFullScreen(panel, screen, closePressed, painter); break;
            case HostPanelKind::Tip: DrawTip(panel, screen, overlay.bannerShown(), keepClear, painter); break;
        }
    }
}

}  // namespace eng
