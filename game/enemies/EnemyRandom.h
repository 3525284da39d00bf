#pragma once
// The monsters' dice: one seeded stream for the damage of a blow, the length
// of an idle, the next waypoint of a random route and the pause between
// growls, so that a headless run plays the same fight every time.
#include <cstdint>

namespace game {

struct EnemyRandom {
    // Uniform between lo and hi (either way round); 0 for a bound that is not a number.
    static float Range(float lo, float hi);
    // A whole number at least 1 and less than `patrolTime`; 1 when there is
    // none (a patrolTime of 2 or less).
    static int IdleSeconds(int patrolTime);
    // Any index of a route of `count` waypoints, the current one included.
    static int Waypoint(int count);
    static void Seed(std::uint32_t seed);
};

}  // namespace game
