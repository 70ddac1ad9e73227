#pragma once

#include "runtime/containers.h"

namespace Engine {

/// A point of a curve with the slopes on its two sides. An infinite slope holds the value until the next key.
struct ZQ_CLASS Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    Keyframe() = default;
    Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

/// A value over time: cubic between its keys, level before the first and after the last, 0 without keys.
class ZQ_CLASS AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(const Params<Keyframe>& keys) { SetKeys(keys); }

    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// In order of time.
    ZQ_PROPERTY const std::vector<Keyframe>& Keys() const { return _keys; }
    ZQ_PROPERTY void SetKeys(const std::vector<Keyframe>& keys);
    ZQ_PROPERTY int Length() const { return CountOf(_keys); }
    ZQ_PROPERTY float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

    /// Answers the key's position, or -1 when its time is taken.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey({time, value}); }
    void RemoveKey(int index) { _keys.erase(_keys.begin() + CheckIndex(index, _keys.size())); }

    float Evaluate(float time) const;

private:
    ZQ_FIELD std::vector<Keyframe> _keys;
};

} // namespace Engine
