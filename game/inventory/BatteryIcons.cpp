// The flashlight's charge on the HUD, drawn in code: "battery:N" for every
// 5 % band (a battery lying on its side, filled N %, green turning amber
// then red as it empties) and "battery:0_red", an empty red outline.
#include <cstdlib>
#include <string>

#include "game/inventory/IconPainter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSprites.h"

namespace game {
namespace {

using namespace shape;

Color ChargeColour(int percent) {
    if (percent <= 20) return Color(0.90f, 0.22f, 0.16f);
    if (percent <= 45) return Color(0.95f, 0.70f, 0.20f);
    return Color(0.38f, 0.86f, 0.42f);
}

void PaintBattery(IconPainter& p, int percent, bool empty) {
    const Color shell = empty ? Color(0.95f, 0.18f, 0.14f) : Color(0.92f, 0.92f, 0.90f);
    // The casing as a frame, the terminal on the right.
    p.Fill(Subtract(Box(4, 18, 54, 46, 5), Box(9, 23, 49, 41, 2)), shell, 1.5f);
    p.Fill(Box(54, 26, 60, 38, 1.5f), shell, 1.5f);
    if (empty || percent <= 0) return;
    const float right = 11 + 36.0f * static_cast<float>(percent) / 100.0f;
    p.Fill(Box(11, 25, right, 39, 1.5f), ChargeColour(percent));
}

[[maybe_unused]] const bool kBatteryIconsRegistered =
    RegisterSpriteMaker("battery", [](const std::string& name) -> std::shared_ptr<Sprite> {
        const bool empty = name == "0_red";
        int percent = 0;
        if (!empty) {
            char* end = nullptr;
            const long v = std::strtol(name.c_str(), &end, 10);
            if (end == name.c_str() || *end != '\0' || v < 5 || v > 100 || v % 5 != 0) return nullptr;
            percent = static_cast<int>(v);
        }
        IconPainter painter;
        PaintBattery(painter, percent, empty);
        return painter.ToSprite("battery:" + name);
    });

}  // namespace
}  // namespace game
