/*
 * Curves that turn a run's time, from 0 to 1, into an amplitude rate.
 */
#include "actions/interval/cc_amplitude.h"

#include "actions/base/kit_numbers.h"

namespace ZqAction {

float CCAccelAmplitude::RateAt(float time, float rate) {
    return Detail::Power(time, rate);
}

float CCDeccelAmplitude::RateAt(float time, float rate) {
    return Detail::Power(1 - time, rate);
}

float CCAccelDeccelAmplitude::RateAt(float time, float rate) {
    float f = time * 2;
    if (f > 1) {
        // Mirrors the second half: time 0.75 gives 1.5, then 0.5, the same as time 0.25.
        f = 2 - time * 2;
    }
    return Detail::Power(f, rate);
}

} // namespace ZqAction
