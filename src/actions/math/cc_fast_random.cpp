/*
 * Produces pseudo-random integers, bytes and booleans from four 32-bit words of state. Step
 * advances that state and the other methods shape its output by masking, scaling or slicing. Every
 * draw therefore shifts the sequence seen by later calls, whichever method makes it.
 */
#include "actions/math/cc_fast_random.h"

#include "runtime/errors.h"

#include <chrono>

namespace ZqAction {

CCFastRandom::CCFastRandom() {
    const auto uptime = std::chrono::steady_clock::now().time_since_epoch();
    Reinitialise(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(uptime).count()));
}

void CCFastRandom::Reinitialise(int seed) {
    _x = static_cast<std::uint32_t>(seed);
    // These nonzero constants keep the state from being all zero, even for seed 0; an all-zero
    // xorshift state would yield zeros for ever.
    _y = Y;
    _z = Z;
    _w = W;
}

std::uint32_t CCFastRandom::Step() {
    const std::uint32_t t = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = (_w ^ (_w >> 19)) ^ (t ^ (t >> 8));
    return _w;
}

int CCFastRandom::Next() {
    std::uint32_t bits = 0;
    // Draws again on 2^31 - 1, so one call may use several steps.
    do {
        bits = Step() & 0x7FFFFFFF;
    } while (bits == 0x7FFFFFFF);
    return static_cast<int>(bits);
}

int CCFastRandom::Next(int upperBound) {
    if (upperBound < 0) {
        throw Engine::RangeError("upperBound must be >=0\nParameter name: upperBound");
    }
    // The unit is at least 0 and below 1, so the bound is excluded: bits of 2^30 with a bound of
    // 10 give 5. A bound of 0 gives 0.
    const double unit = REAL_UNIT_INT * static_cast<int>(Step() & 0x7FFFFFFF);
    return static_cast<int>(unit * upperBound);
}

int CCFastRandom::Next(int lowerBound, int upperBound) {
    if (lowerBound > upperBound) {
        throw Engine::RangeError("upperBound must be >=lowerBound\nParameter name: upperBound");
    }
    const std::uint32_t bits = Step();
    // Subtracting as unsigned avoids signed overflow. A span too wide for an int shows up as
    // negative, as from -2000000000 to 2000000000, and takes the 64-bit path below, which uses all
    // 32 bits.
    const int range =
        static_cast<int>(static_cast<std::uint32_t>(upperBound) - static_cast<std::uint32_t>(lowerBound));
    if (range >= 0) {
        return lowerBound + static_cast<int>(REAL_UNIT_INT * static_cast<int>(bits & 0x7FFFFFFF) * range);
    }
    const auto wide = static_cast<std::int64_t>(upperBound) - lowerBound;
    const auto offset = static_cast<std::int64_t>(REAL_UNIT_UINT * bits * static_cast<double>(wide));
    return static_cast<int>(lowerBound + offset);
}

void CCFastRandom::NextBytes(std::vector<std::uint8_t>& buffer) {
    std::size_t i = 0;
    while (buffer.size() - i >= 4) {
        const std::uint32_t word = Step();
        // Low byte first, whatever the machine's byte order: 0x04030201 is stored as 1, 2, 3, 4.
        for (int shift = 0; shift < 32; shift += 8) {
            buffer[i++] = static_cast<std::uint8_t>(word >> shift);
        }
    }
    // One to three leftover bytes still cost a whole step.
    if (i < buffer.size()) {
        const std::uint32_t word = Step();
        for (int shift = 0; i < buffer.size(); shift += 8) {
            buffer[i++] = static_cast<std::uint8_t>(word >> shift);
        }
    }
}

bool CCFastRandom::NextBool() {
    // The mask starts at 1, so the first call fetches a word; the bits are then read from the top
    // down.
    if (_bitMask == 1) {
        _bitBuffer = Step();
        _bitMask = 0x80000000u;
    } else {
        _bitMask >>= 1;
    }
    return (_bitBuffer & _bitMask) == 0;
}

} // namespace ZqAction
