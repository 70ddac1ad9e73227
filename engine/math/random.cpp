/*
 * Draws numbers from one shared 64-bit state, which each draw advances. Saving and restoring that
 * state replays the same sequence.
 */
#include "math/random.h"

#include <random>

namespace Engine {
namespace {

Random::State& TheState() {
    // Seeded on first use, even if that use is `InitState`, which then overwrites the seed.
    static Random::State state = {std::uint64_t{std::random_device()()}};
    return state;
}

/// SplitMix64.
std::uint32_t NextBits() {
    std::uint64_t mixed = TheState().bits += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<std::uint32_t>((mixed ^ mixed >> 31) >> 32);
}

} // namespace

void Random::InitState(int seed) {
    TheState().bits = static_cast<std::uint64_t>(seed);
}
Random::State Random::CurrentState() {
    return TheState();
}
void Random::SetCurrentState(State state) {
    TheState() = state;
}

float Random::Fraction() {
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and cannot round up to 1.
    return static_cast<float>(NextBits() >> 8) * 0x1p-24f;
}

int Random::RangeInt(int min, int max) {
    // In 64 bits, since the distance between two ints can overflow an int.
    const std::int64_t span = std::int64_t{max} - min;
    // Scales 32 random bits to the span: for a span of 10, 0x80000000 gives 5. A reversed range
    // counts down, so (5, 2) yields 5, 4 or 3.
    const auto offset =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(std::abs(span)) * NextBits() >> 32);
    return static_cast<int>(span < 0 ? min - offset : min + offset);
}

} // namespace Engine
