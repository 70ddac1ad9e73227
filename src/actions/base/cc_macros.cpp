#include "actions/base/cc_macros.h"

#include <random>

namespace ZqAction {

float CCMacros::CCRandomBetween0And1() {
    static std::mt19937 generator(std::random_device{}());
    // 24 bits, so that the float never rounds up to 1.
    return static_cast<float>(generator() >> 8) * 0x1p-24f;
}

} // namespace ZqAction
