// The inventory's pictures, drawn in code: "icon:NAME" for every item a
// level's table may show, and the filled-slot frame. Each has its own
// silhouette and colour, so a player tells them apart at a glance.
#include <cmath>
#include <map>

#include "game/inventory/IconPainter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSprites.h"

namespace game {
namespace {

using namespace shape;

const Color kBrass(0.86f, 0.66f, 0.24f);
const Color kIron(0.58f, 0.64f, 0.70f);
const Color kSteel(0.36f, 0.38f, 0.42f);
// The fourth number is the alpha: at 0.55, whatever was painted underneath shows through.
const Color kGlass(0.70f, 0.86f, 0.95f, 0.55f);

// A key: a bow (round or square), a shaft and two teeth.
void Key(IconPainter& p, Color metal, bool squareBow) {
    p.Shadow(34, 54, 24, 5);
    // Both bows and both holes are centred on (16, 28), so the shaft fits either: it starts at x
    // 24, inside the square bow (to 26) and the round one (to 27).
    Sdf bow = squareBow ? Box(6, 18, 26, 38, 4) : Circle(16, 28, 11);
    Sdf hole = squareBow ? Box(12, 24, 20, 32, 2) : Circle(16, 28, 4.5f);
    Sdf shaft = Box(24, 25, 58, 31, 1.5f);
    // The teeth start at y 30, one unit inside the shaft that ends at 31, so the union leaves no
    // gap.
    Sdf teeth = Union(Box(46, 30, 51, 40, 1), Box(53, 30, 58, 37, 1));
    // The parts are merged and filled once, so the shading runs over the key as a whole and the
    // hole stays open to the background.
    p.Fill(Subtract(Union(Union(bow, shaft), teeth), hole), Lit(metal, 30, 28, 28), 1.5f);
}

void Flashlight(IconPainter& p) {
    p.Shadow(32, 55, 26, 5);
    // The parts are laid out flat along y 32 and then turned about the centre. All four need the
    // same pivot and angle, or they drift apart.
    Sdf body = Rotated(Box(12, 26, 44, 38, 4), 32, 32, -30);
    Sdf head = Rotated(Box(42, 22, 56, 42, 3), 32, 32, -30);
    Sdf lens = Rotated(Box(54, 24, 58, 40, 1.5f), 32, 32, -30);
    Sdf grip = Rotated(Box(16, 26, 40, 28, 1), 32, 32, -30);
    p.Fill(body, Lit(Color(0.22f, 0.23f, 0.26f), 26, 34, 20), 1.5f);
    p.Fill(head, Lit(kSteel, 46, 26, 14), 1.5f);
    p.Fill(lens, Color(1.0f, 0.93f, 0.55f), 1.0f);
    p.Fill(grip, Color(0.12f, 0.12f, 0.13f));
}

void Battery(IconPainter& p) {
    p.Shadow(32, 56, 16, 4);
    // The terminal reaches y 12 but the casing, painted next, starts at 10 and hides its lower
    // end. Later fills cover earlier ones throughout these pictures.
    p.Fill(Box(26, 6, 38, 12, 1.5f), Color(0.80f, 0.80f, 0.78f), 1.5f);
    p.Fill(Box(19, 10, 45, 56, 4), Vertical(Color(0.25f, 0.78f, 0.35f), Color(0.10f, 0.42f, 0.18f), 10, 56), 1.5f);
    p.Fill(Box(19, 38, 45, 56, 4), Color(0.10f, 0.10f, 0.11f));
    // Two bars crossing at (32, 26) make the plus sign, which stays clear of the dark band that
    // starts at y 38.
    p.Fill(Union(Box(30, 20, 34, 32), Box(26, 24, 38, 28)), Color(0.95f, 0.95f, 0.90f));
}

void Candle(IconPainter& p) {
    p.Shadow(32, 57, 16, 4);
    p.Fill(Box(16, 50, 48, 57, 3), Lit(kBrass, 30, 52, 16), 1.5f);
    p.Fill(Box(24, 22, 40, 52, 3), Vertical(Color(0.98f, 0.95f, 0.86f), Color(0.80f, 0.74f, 0.62f), 22, 52), 1.5f);
    // The wick ends at y 17, just where the flame's circle (centre 12, radius 5) has its lowest
    // point.
    p.Fill(Capsule(32, 22, 32, 17, 0.8f), Color(0.1f, 0.08f, 0.06f));
    // The triangle's base is 4.5 to each side at y 11, where the circle is about 4.9 wide to each
    // side, so its corners stay hidden and only the tip at y 2 sticks out.
    p.Fill(Union(Circle(32, 12, 5), Polygon({{27.5f, 11}, {36.5f, 11}, {32, 2}})), Color(1.0f, 0.62f, 0.15f));
    p.Fill(Circle(32, 12.5f, 2.5f), Color(1.0f, 0.95f, 0.6f));
}

void Lantern(IconPainter& p) {
    p.Shadow(32, 57, 18, 4);
    Sdf handle = Subtract(Circle(32, 14, 10), Circle(32, 14, 7.5f));
    // The ring is centred on y 14 and the box ends there, so only the upper half is left as a
    // handle.
    p.Fill(Intersect(handle, Box(18, 2, 46, 14)), kSteel, 1.2f);
    p.Fill(Box(20, 14, 44, 20, 2), Lit(kBrass, 30, 16, 14), 1.5f);
    p.Fill(Box(22, 20, 42, 48, 3), Color(1.0f, 0.78f, 0.35f, 0.95f), 1.5f);
    p.Fill(Circle(32, 36, 5), Color(1.0f, 0.95f, 0.7f));
    // The bars go over the glow and the flame; the base painted after them covers their lower
    // ends.
    p.Fill(Union(Box(31, 20, 33, 48), Box(22, 33, 42, 35)), Color(0.35f, 0.26f, 0.12f));
    p.Fill(Box(18, 47, 46, 54, 2), Lit(kBrass, 30, 50, 16), 1.5f);
}

void Banana(IconPainter& p) {
    p.Shadow(32, 55, 24, 5);
    // The fruit is what the larger circle has beyond the smaller one. At x 32 that runs from about
    // y 36 to 48, some 12 units; the inner centre lies 4 further right, so the left side is
    // thicker than the right.
    Sdf outer = Circle(32, 8, 40), inner = Circle(36, 0, 36);
    Sdf fruit = Intersect(Subtract(outer, inner), Box(6, 10, 58, 50));
    p.Fill(fruit, Vertical(Color(1.0f, 0.90f, 0.25f), Color(0.85f, 0.65f, 0.05f), 20, 50), 1.5f);
    p.Fill(Capsule(8, 26, 6, 20, 2.2f), Color(0.35f, 0.25f, 0.08f), 1.0f);
    p.Fill(Circle(57, 25, 2.0f), Color(0.25f, 0.18f, 0.06f));
}

void Medicine(IconPainter& p) {
    p.Shadow(32, 57, 16, 4);
    p.Fill(Box(22, 6, 42, 16, 2), Color(0.92f, 0.92f, 0.94f), 1.5f);
    p.Fill(Box(18, 14, 46, 56, 5), Vertical(Color(0.95f, 0.55f, 0.18f), Color(0.70f, 0.32f, 0.08f), 14, 56), 1.5f);
    p.Fill(Box(20, 26, 44, 46, 2), Color(0.96f, 0.96f, 0.94f));
    // Label and cross share the centre (32, 36), so move them together.
    p.Fill(Union(Box(29, 28, 35, 44), Box(24, 33, 40, 39)), Color(0.85f, 0.10f, 0.10f));
}

void Pistol(IconPainter& p) {
    p.Shadow(32, 54, 26, 5);
    Sdf slide = Box(8, 16, 56, 27, 2);
    Sdf grip = Polygon({{34, 25}, {48, 25}, {52, 52}, {38, 52}});
    // The trigger guard is a ring from y 23 to 37; its top disappears into the slide, which ends
    // at 27.
    Sdf guard = Subtract(Circle(31, 30, 7), Circle(31, 30, 4.5f));
    Sdf body = Union(Union(slide, grip), Intersect(guard, Box(22, 27, 40, 40)));
    p.Fill(body, Lit(Color(0.28f, 0.29f, 0.32f), 28, 20, 30), 1.5f);
    p.Fill(Box(10, 18, 54, 20, 0.8f), Color(0.46f, 0.48f, 0.52f));
    p.Fill(Polygon({{38, 30}, {46, 30}, {49, 49}, {41, 49}}), Color(0.30f, 0.20f, 0.12f));
}

void Bullets(IconPainter& p) {
    p.Shadow(32, 56, 22, 4);
    for (int i = 0; i < 3; ++i) {
        // Centres fall at 18, 32 and 46. Each case is 10 wide, which leaves 4 between neighbours.
        const float x = 18.0f + static_cast<float>(i) * 14.0f;
        p.Fill(Box(x - 5, 26, x + 5, 54, 1.5f), Lit(kBrass, x, 34, 12), 1.5f);
        // The tip reaches one unit into the case, and the circle at y 18 rounds it off up to 13.
        p.Fill(Union(Box(x - 5, 18, x + 5, 27), Circle(x, 18, 5)), Lit(Color(0.72f, 0.42f, 0.25f), x, 16, 8), 1.5f);
        p.Fill(Box(x - 5.5f, 50, x + 5.5f, 54, 1), Color(0.55f, 0.40f, 0.16f));
    }
}

// A scoped hunting rifle lying from lower left to upper right.
void Rifle(IconPainter& p) {
    p.Shadow(32, 54, 28, 5);
    // The parts below are drawn lying flat; passing each through turn gives them one shared tilt,
    // so a new part needs it too.
    auto turn = [](Sdf s) { return Rotated(std::move(s), 32, 32, -22); };
    const Color wood(0.48f, 0.30f, 0.16f);
    p.Fill(turn(Polygon({{2, 34}, {20, 30}, {24, 37}, {4, 44}})), Lit(wood, 10, 34, 14), 1.5f);
    p.Fill(turn(Box(18, 30, 44, 37, 1.5f)), Lit(wood, 30, 32, 16), 1.5f);
    p.Fill(turn(Box(24, 28, 40, 33, 1)), Lit(kSteel, 30, 28, 12), 1.2f);
    p.Fill(turn(Box(40, 30, 62, 33, 1)), Color(0.16f, 0.16f, 0.18f), 1.2f);
    p.Fill(turn(Box(22, 20, 42, 25, 2)), Lit(Color(0.18f, 0.19f, 0.21f), 30, 20, 12), 1.2f);
    p.Fill(turn(Box(40, 19, 45, 26, 1)), Color(0.18f, 0.19f, 0.21f), 1.2f);
    // The two mounts fill the gap from the scope's underside at y 25 to the steel part's top at
    // 28.
    p.Fill(turn(Box(26, 25, 28, 28)), kSteel);
    p.Fill(turn(Box(36, 25, 38, 28)), kSteel);
}

// Three long rifle cartridges.
void Cartridges(IconPainter& p) {
    p.Shadow(32, 57, 22, 4);
    for (int i = 0; i < 3; ++i) {
        const float x = 18.0f + static_cast<float>(i) * 14.0f;
        p.Fill(Box(x - 4, 22, x + 4, 56, 1.2f), Lit(kBrass, x, 30, 12), 1.5f);
        // The shoulder narrows from 8 units to 4, the width of the bullet above it. With their
        // tops at y 4 these stand taller than the pistol's bullets, which end at 13.
        p.Fill(Polygon({{x - 4, 23}, {x + 4, 23}, {x + 2, 14}, {x - 2, 14}}), Lit(kBrass, x, 18, 8), 1.5f);
        p.Fill(Union(Box(x - 2, 6, x + 2, 15), Circle(x, 6, 2)), Lit(Color(0.72f, 0.42f, 0.25f), x, 6, 6), 1.2f);
    }
}

void Backpack(IconPainter& p) {
    p.Shadow(32, 57, 20, 4);
    // The cut-out runs to y 18, past the loop's end at 16, so the handle is open below; the bag
    // starts at 12 and covers both ends.
    p.Fill(Subtract(Box(22, 4, 42, 16, 5), Box(26, 8, 38, 18, 2)), Color(0.30f, 0.20f, 0.12f), 1.2f);
    p.Fill(Box(12, 12, 52, 56, 9), Lit(Color(0.52f, 0.36f, 0.20f), 28, 26, 28), 1.5f);
    p.Fill(Box(18, 32, 46, 52, 5), Lit(Color(0.42f, 0.28f, 0.15f), 30, 38, 18), 1.2f);
    p.Fill(Box(30, 28, 34, 38, 1), Color(0.80f, 0.70f, 0.40f), 0.8f);
}

// The syringe, empty or filled, lying from lower left to upper right.
void Syringe(IconPainter& p, bool filled) {
    p.Shadow(32, 56, 24, 4);
    auto turn = [](Sdf s) { return Rotated(std::move(s), 32, 32, -40); };
    p.Fill(turn(Box(4, 29, 14, 35, 1)), kSteel, 1.2f);
    p.Fill(turn(Box(13, 30, 18, 34)), kSteel, 1.0f);
    p.Fill(turn(Box(16, 24, 46, 40, 2)), kGlass, 1.5f);
    // Painted after the glass, so its colour stays strong, and before the marks, which must remain
    // readable on top of it.
    if (filled) p.Fill(turn(Box(26, 26, 45, 38, 1)), Color(0.30f, 0.85f, 0.45f, 0.95f));
    p.Fill(turn(Box(46, 30, 50, 34)), kSteel, 1.0f);
    p.Fill(turn(Capsule(50, 32, 62, 32, 0.7f)), Color(0.85f, 0.88f, 0.92f), 0.8f);
    for (int i = 0; i < 4; ++i) {
        // The marks start at 22, 28, 34 and 40, within the barrel's 16 to 46.
        const float x = 22.0f + static_cast<float>(i) * 6.0f;
        p.Fill(turn(Box(x, 24, x + 1, 30)), Color(0.15f, 0.2f, 0.25f));
    }
}

void Vial(IconPainter& p) {
    p.Shadow(32, 57, 14, 4);
    p.Fill(Box(25, 6, 39, 14, 2), Color(0.20f, 0.35f, 0.75f), 1.5f);
    p.Fill(Box(27, 13, 37, 20), kGlass, 1.2f);
    p.Fill(Box(20, 19, 44, 56, 6), kGlass, 1.5f);
    // The liquid begins at y 32 in a body that begins at 19, so the vial looks partly full; the
    // pale streak comes last to lie over both.
    p.Fill(Box(22, 32, 42, 54, 5), Color(0.30f, 0.85f, 0.45f, 0.95f));
    p.Fill(Box(23, 22, 26, 46, 1.5f), Color(1, 1, 1, 0.45f));
}

// The frame of a slot that holds a stack: a lighter well with a bevel.
void SlotFilled(IconPainter& p) {
    p.Fill(Box(0, 0, 64, 64, 10), Color(1, 1, 1, 1));
    // Inset by 4 on every side, so the white underneath remains as a rim.
    p.Fill(Box(4, 4, 60, 60, 7), Vertical(Color(0.78f, 0.78f, 0.80f), Color(0.55f, 0.55f, 0.58f)));
}

using Painting = void (*)(IconPainter&);

// Built on the first call and kept, so it is ready however early a sprite is asked for. Keys come
// without the "icon:" prefix. Key and Syringe take an extra argument and need a lambda to fit the
// Painting type.
const std::map<std::string, Painting>& Paintings() {
    static const std::map<std::string, Painting> all = {
        {"key_brass", [](IconPainter& p) { Key(p, kBrass, false); }},
        {"key_iron", [](IconPainter& p) { Key(p, kIron, true); }},
        {"flashlight", Flashlight},
        {"battery", Battery},
        {"candle", Candle},
        {"lantern", Lantern},
        {"banana", Banana},
        {"medicine", Medicine},
        {"pistol", Pistol},
        {"bullets", Bullets},
        {"rifle", Rifle},
        {"cartridges", Cartridges},
        {"backpack", Backpack},
        {"syringe_empty", [](IconPainter& p) { Syringe(p, false); }},
        {"syringe", [](IconPainter& p) { Syringe(p, true); }},
        {"vial", Vial},
        {"slot_filled", SlotFilled},
    };
    return all;
}

// The constant exists for its initialiser, which registers the maker at program start. An unknown
// name gives null; a known one is painted afresh on each call, since nothing is cached here.
[[maybe_unused]] const bool kItemIconsRegistered = RegisterSpriteMaker("icon", [](const std::string& name) -> std::shared_ptr<Sprite> {
    auto it = Paintings().find(name);
    if (it == Paintings().end()) return nullptr;
    IconPainter painter;
    it->second(painter);
    auto sprite = painter.ToSprite("icon:" + name);
    // Only the slot frame has its border set here, 20 on each of the four sides.
    if (name == "slot_filled") sprite->border = Vec4(20, 20, 20, 20);
    return sprite;
});

}  // namespace
}  // namespace game
