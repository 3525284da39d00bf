/*
 * Draws every value from one generator with a fixed starting seed, so the order of calls decides
 * each result.
 */
#include "game/player/PlayerRandom.h"

#include <random>

namespace game {
namespace {
std::mt19937& Stream() {
    static std::mt19937 stream(20261222u);
    return stream;
}
}  // namespace

float PlayerRandom::Range(float lo, float hi) {
    // An empty or reversed range returns without drawing, so the stream does not advance.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Stream());
}

int PlayerRandom::Index(int count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(Stream());
}

void PlayerRandom::Seed(std::uint32_t seed) { Stream().seed(seed); }

}  // namespace game
