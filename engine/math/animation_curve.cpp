/*
 * Keeps a curve's keys sorted by time, with no two at the same time. `SetKeys` inserts through
 * `AddKey`, which keeps that order. `Evaluate` depends on it for the binary search that finds the
 * two keys around a time, and runs a cubic between them.
 */
#include "math/animation_curve.h"

#include <cmath>

namespace Engine {
namespace {

float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
    // An infinite slope would make the cubic infinite or NaN, so the segment becomes a step.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
        return from.value;
    }
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // With flat slopes, keys (0, 0) and (2, 10) at time 0.5 give t = 0.25 and 10 * 0.0625 * 2.5 =
    // 1.5625.
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

} // namespace

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({Keyframe(startTime, startValue, 0, slope), Keyframe(endTime, endValue, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({Keyframe(startTime, startValue), Keyframe(endTime, endValue)});
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    // Built aside, since `keys` may be this curve's own list. Of keys with equal times, the first
    // stays.
    AnimationCurve sorted;
    for (const Keyframe& key : keys) {
        sorted.AddKey(key);
    }
    *this = std::move(sorted);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto place = std::ranges::lower_bound(_keys, key.time, {}, &Keyframe::time);
    // A NaN time has no place in the order and would break later searches.
    if (std::isnan(key.time) || (place != _keys.end() && place->time == key.time)) {
        return -1;
    }
    const int index = static_cast<int>(place - _keys.begin());
    _keys.insert(place, key);
    return index;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0;
    }
    // A time equal to a key's picks the segment that starts there, so the span is above zero.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Keyframe::time);
    if (next == _keys.begin()) {
        return next->value;
    }
    return next == _keys.end() ? _keys.back().value : Interpolate(next[-1], *next, time);
}

} // namespace Engine
