// The crosshair's interactable looks, drawn in code: "reticle:ring" (the
// plain one), "reticle:door" and "reticle:hand" for things that move.
#include <map>

#include "game/inventory/IconPainter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSprites.h"

namespace game {
namespace {

using namespace shape;

const Color kLine(0.95f, 0.93f, 0.88f, 0.9f);
const Color kEdge(0, 0, 0, 0.55f);

// A band 5 units thick, between radii 17 and 22, with a dot at the centre.
void Ring(IconPainter& p) {
    p.Fill(Subtract(Circle(32, 32, 22), Circle(32, 32, 17)), kLine, 2.0f, kEdge);
    p.Fill(Circle(32, 32, 3.5f), kLine, 1.5f, kEdge);
}

void Door(IconPainter& p) {
    // The cut-out reaches the frame's bottom edge at 58, so the doorway has two posts and a lintel
    // but no sill.
    p.Fill(Subtract(Box(16, 8, 48, 58, 3), Box(21, 13, 43, 58)), kLine, 2.0f, kEdge);
    // The free edge sits 4 to 5 units lower than the hinge edge, which makes the leaf look ajar.
    // The lower alpha sets it back from the frame.
    p.Fill(Polygon({{21, 13}, {38, 18}, {38, 62}, {21, 58}}), Color(0.95f, 0.93f, 0.88f, 0.55f), 1.5f, kEdge);
    p.Fill(Circle(34, 38, 2.5f), kLine);
}

void Hand(IconPainter& p) {
    Sdf palm = Box(18, 30, 46, 56, 8);
    Sdf fingers = Union(Union(Capsule(22, 32, 22, 14, 3.6f), Capsule(29, 30, 29, 9, 3.6f)),
                        Union(Capsule(36, 30, 36, 10, 3.6f), Capsule(43, 32, 43, 15, 3.4f)));
    Sdf thumb = Capsule(19, 44, 9, 34, 3.8f);
    // The parts are joined before filling, so the dark edge follows the outline of the whole hand
    // and not each finger.
    p.Fill(Union(Union(palm, fingers), thumb), kLine, 2.0f, kEdge);
}

using Painting = void (*)(IconPainter&);

[[maybe_unused]] const bool kReticlesRegistered = RegisterSpriteMaker("reticle", [](const std::string& name) -> std::shared_ptr<Sprite> {
    static const std::map<std::string, Painting> all = {{"ring", Ring}, {"door", Door}, {"hand", Hand}};
    auto it = all.find(name);
    // An unknown name yields no sprite.
    if (it == all.end()) return nullptr;
    IconPainter painter(1);
    it->second(painter);
    return painter.ToSprite("reticle:" + name);
});

}  // namespace
}  // namespace game
