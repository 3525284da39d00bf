/*
 * Maps a charge to its HUD picture in two steps: Band rounds the percentage to a multiple of 5,
 * and ForBand turns that number into one of the sprites filled in through Describe.
 */
#include "game/inventory/BatterySpritesClass.h"

#include <cmath>

namespace game {

int BatterySpritesClass::Band(float percentage) {
    if (percentage <= 1.0f) return 0;
    if (percentage > 95.0f) return 100;
    // Rounds up to the next band: 42 / 5 = 8.4, which becomes 9 and gives 45, while exactly 40
    // stays 40. The early returns keep the result within 0 to 100 for charges outside that range.
    return static_cast<int>(std::ceil(percentage / 5.0f)) * 5;
}

const std::shared_ptr<Sprite>& BatterySpritesClass::ForBand(int band) const {
    const std::shared_ptr<Sprite>* order[] = {
        &Battery_0_red, &Battery_5,  &Battery_10, &Battery_15, &Battery_20, &Battery_25, &Battery_30,
        &Battery_35,    &Battery_40, &Battery_45, &Battery_50, &Battery_55, &Battery_60, &Battery_65,
        &Battery_70,    &Battery_75, &Battery_80, &Battery_85, &Battery_90, &Battery_95, &Battery_100};
    // The position in the table is the band divided by 5, so 45 picks entry 9, Battery_45. The
    // order of the table must therefore stay ascending without gaps.
    const int index = band < 0 ? 0 : band > 100 ? 20 : band / 5;
    // The reference points at a member, so it is valid only as long as this record lives.
    return *order[index];
}

void BatterySpritesClass::Describe(RecordBuilder<BatterySpritesClass>& b) {
    using B = BatterySpritesClass;
    b.Field("Battery_0_red", &B::Battery_0_red);
    b.Field("Battery_5", &B::Battery_5);
    b.Field("Battery_10", &B::Battery_10);
    b.Field("Battery_15", &B::Battery_15);
    b.Field("Battery_20", &B::Battery_20);
    b.Field("Battery_25", &B::Battery_25);
    b.Field("Battery_30", &B::Battery_30);
    b.Field("Battery_35", &B::Battery_35);
    b.Field("Battery_40", &B::Battery_40);
    b.Field("Battery_45", &B::Battery_45);
    b.Field("Battery_50", &B::Battery_50);
    b.Field("Battery_55", &B::Battery_55);
    b.Field("Battery_60", &B::Battery_60);
    b.Field("Battery_65", &B::Battery_65);
    b.Field("Battery_70", &B::Battery_70);
    b.Field("Battery_75", &B::Battery_75);
    b.Field("Battery_80", &B::Battery_80);
    b.Field("Battery_85", &B::Battery_85);
    b.Field("Battery_90", &B::Battery_90);
    b.Field("Battery_95", &B::Battery_95);
    b.Field("Battery_100", &B::Battery_100);
}

}  // namespace game
