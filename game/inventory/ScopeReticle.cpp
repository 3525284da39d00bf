// The rifle scope's view, drawn in code: "scope:reticle", a square picture
// that is black outside the round lens, with a darkening rim, a duplex
// crosshair (thick posts from the rim, thin lines to the middle) and a
// centre dot. The overlay sets it in the middle of the screen between two
// black bars, so the lens stays round on any screen.
#include <string>

#include "game/inventory/IconPainter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSprites.h"

namespace game {
namespace {

using namespace shape;

constexpr float kMid = 32.0f;
constexpr float kLens = 30.5f;

void PaintReticle(IconPainter& p) {
    const Color black(0, 0, 0, 1);
    p.Fill(Subtract(Box(-1, -1, 65, 65), Circle(kMid, kMid, kLens)), black);
    // The lens darkens towards its rim, as a real eyepiece does.
    for (int ring = 0; ring < 6; ++ring) {
        const float outer = kLens - static_cast<float>(ring) * 0.9f;
        p.Fill(Subtract(Circle(kMid, kMid, outer), Circle(kMid, kMid, outer - 0.9f)),
               Color(0, 0, 0, 0.55f - 0.09f * static_cast<float>(ring)));
    }
    const float thin = 0.09f, thick = 0.45f, gap = 9.0f;
    p.Fill(Box(kMid - kLens, kMid - thin, kMid + kLens, kMid + thin), black);
    p.Fill(Box(kMid - thin, kMid - kLens, kMid + thin, kMid + kLens), black);
    p.Fill(Box(kMid - kLens, kMid - thick, kMid - gap, kMid + thick), black);
    p.Fill(Box(kMid + gap, kMid - thick, kMid + kLens, kMid + thick), black);
    p.Fill(Box(kMid - thick, kMid + gap, kMid + thick, kMid + kLens), black);
    p.Fill(Box(kMid - thick, kMid - kLens, kMid + thick, kMid - gap), black);
    p.Fill(Circle(kMid, kMid, 0.35f), Color(0.75f, 0.08f, 0.06f, 1));
}

[[maybe_unused]] const bool kScopeReticleRegistered =
    RegisterSpriteMaker("scope", [](const std::string& name) -> std::shared_ptr<Sprite> {
        if (name != "reticle") return nullptr;
        IconPainter painter(8);
        PaintReticle(painter);
        return painter.ToSprite("scope:reticle");
    });

}  // namespace
}  // namespace game
