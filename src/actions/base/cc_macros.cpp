#include "actions/base/cc_macros.h"

namespace ZqAction {

const Engine::Ref<CCFastRandom>& CCMacros::Generator() {
    static const Engine::Ref<CCFastRandom> generator = Engine::New<CCFastRandom>();
    return generator;
}

float CCMacros::CCRandomBetween0And1() {
    // The generator's 31 bits cut to a float's 24, so that the result never rounds up to 1.
    return static_cast<float>(Generator()->Next() >> 7) * 0x1p-24f;
}

} // namespace ZqAction
