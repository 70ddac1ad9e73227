#pragma once

#include "runtime/ref.h"

#include <cstdint>
#include <vector>

namespace ZqAction {

/// A fast xorshift generator with a 128-bit state; the same seed gives the same numbers.
class ZQ_CLASS CCFastRandom : public Engine::Object {
public:
    static constexpr std::uint32_t Y = 842502087;
    static constexpr std::uint32_t Z = 3579807591;
    static constexpr std::uint32_t W = 273326509;
    static constexpr double REAL_UNIT_INT = 1.0 / 2147483648.0;
    static constexpr double REAL_UNIT_UINT = 1.0 / 4294967296.0;

    /// Seeded with the milliseconds since the system started.
    CCFastRandom();
    explicit CCFastRandom(int seed) { Reinitialise(seed); }

    void Reinitialise(int seed);

    std::uint32_t NextUInt() { return Step(); }
    /// 0 to 2^31 - 1.
    int NextInt() { return static_cast<int>(Step() & 0x7FFFFFFF); }
    /// Never 2^31 - 1.
    int Next();
    int Next(int upperBound);
    int Next(int lowerBound, int upperBound);
    double NextDouble() { return REAL_UNIT_INT * static_cast<int>(Step() & 0x7FFFFFFF); }
    void NextBytes(std::vector<std::uint8_t>& buffer);
    /// One step serves 32 calls.
    bool NextBool();

private:
    std::uint32_t Step();

    std::uint32_t _x = 0;
    std::uint32_t _y = Y;
    std::uint32_t _z = Z;
    std::uint32_t _w = W;
    std::uint32_t _bitBuffer = 0;
    std::uint32_t _bitMask = 1;
};

} // namespace ZqAction
