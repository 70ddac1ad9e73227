#pragma once

#include "reflect/markers.h"

namespace ZqAction {

/// The easing curves as plain functions of the linear time t from 0 to 1.
class ZQ_CLASS CCEaseMath {
public:
    CCEaseMath() = delete;

    static float SineIn(float time);
    static float SineOut(float time);
    static float SineInOut(float time);
    /// Ends at 0.999, short of 1.
    static float ExponentialIn(float time);
    static float ExponentialOut(float time);
    static float ExponentialInOut(float time);
    static float BackIn(float time);
    static float BackOut(float time);
    static float BackInOut(float time);
    static float BounceIn(float time);
    static float BounceOut(float time);
    static float BounceInOut(float time);
    /// Dips below 0, rises a little above and returns to 0.
    static float CubicHermite(float time);
    static float ElasticIn(float time, float period);
    static float ElasticOut(float time, float period);
    /// A period of 0 counts as 0.45.
    static float ElasticInOut(float time, float period);
};

} // namespace ZqAction
