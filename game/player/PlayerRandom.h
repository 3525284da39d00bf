#pragma once
// One seeded random stream for the player's small variations (landing tilt,
// which footstep clip plays), so a headless run sounds and moves the same
// every time.
#include <cstdint>

namespace game {

class PlayerRandom {
public:
    // Uniform in [lo, hi].
    static float Range(float lo, float hi);
    // Uniform over 0 .. count - 1; 0 when count is not positive.
    static int Index(int count);
    static void Seed(std::uint32_t seed);
};

}  // namespace game
