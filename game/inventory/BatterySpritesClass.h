#pragma once
// The flashlight's charge pictures on the HUD: one per 5 % band and a red
// empty one. `ForCharge` picks the picture of a charge.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/Sprite.h"

namespace game {

struct BatterySpritesClass {
    std::shared_ptr<Sprite> Battery_0_red, Battery_5, Battery_10, Battery_15, Battery_20, Battery_25, Battery_30,
        Battery_35, Battery_40, Battery_45, Battery_50, Battery_55, Battery_60, Battery_65, Battery_70, Battery_75,
        Battery_80, Battery_85, Battery_90, Battery_95, Battery_100;

    // The band's number of a charge: 100 above 95, N for (N-5, N], 0 at 1 or below.
    static int Band(float percentage);
    const std::shared_ptr<Sprite>& ForBand(int band) const;

    static void Describe(RecordBuilder<BatterySpritesClass>& b);
};

}  // namespace game
