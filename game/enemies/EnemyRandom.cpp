#include "game/enemies/EnemyRandom.h"

#include <cmath>
#include <random>
#include <utility>

namespace game {
namespace {
std::mt19937& Stream() {
    static std::mt19937 stream(20261225u);
    return stream;
}
}  // namespace

float EnemyRandom::Range(float lo, float hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return 0;
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Stream());
}

int EnemyRandom::IdleSeconds(int patrolTime) {
    if (patrolTime <= 2) return 1;
    return std::uniform_int_distribution<int>(1, patrolTime - 1)(Stream());
}

int EnemyRandom::Waypoint(int count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(Stream());
}

void EnemyRandom::Seed(std::uint32_t seed) { Stream().seed(seed); }

}  // namespace game
