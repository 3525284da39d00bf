/*
 * Draws from one shared generator, so each result depends on the seed and the number of earlier
 * draws; degenerate ranges return without advancing it.
 */
#include "game/enemies/EnemyRandom.h"

#include <cmath>
#include <random>
#include <utility>

namespace game {
namespace {

std::mt19937 monsterDice(20261225u);

// A draw from `d` on the monsters' stream.
template <class Distribution>
auto Roll(Distribution d) {
    return d(monsterDice);
}

}  // namespace

float EnemyRandom::Range(float lo, float hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return 0;
    if (hi < lo) std::swap(lo, hi);
    return hi == lo ? lo : Roll(std::uniform_real_distribution<float>(lo, hi));
}

int EnemyRandom::IdleSeconds(int patrolTime) {
    // A patrolTime of 5 gives 1 to 4, both ends included.
    return patrolTime <= 2 ? 1 : Roll(std::uniform_int_distribution<int>(1, patrolTime - 1));
}

// An empty route also gives 0, which is not a valid index there.
int EnemyRandom::Waypoint(int count) { return count <= 1 ? 0 : Roll(std::uniform_int_distribution<int>(0, count - 1)); }

void EnemyRandom::Seed(std::uint32_t seed) { monsterDice.seed(seed); }

}  // namespace game
