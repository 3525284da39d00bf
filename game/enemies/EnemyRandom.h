#pragma once
// The monsters' one seeded random stream (attack damage, idle lengths, the
// next waypoint of a random route, growls), so that a headless run plays the
// same fight every time.
#include <cstdint>

namespace game {

class EnemyRandom {
public:
    // Uniform between lo and hi (either way round): the damage of one blow,
    // the wait before the next growl. 0 for a bound that is not a number.
    static float Range(float lo, float hi);
    // Seconds of a waypoint idle: a whole number at least 1 and less than
    // `patrolTime`, or 1 when there is no such number (patrolTime of 2 or less).
    static int IdleSeconds(int patrolTime);
    // Any index of a route of `count` waypoints, the current one included.
    static int Waypoint(int count);
    static void Seed(std::uint32_t seed);
};

}  // namespace game
