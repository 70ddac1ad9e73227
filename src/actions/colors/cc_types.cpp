/*
 * Turns hue, saturation and value into an opaque float colour by choosing one of six hue sectors.
 */
#include "actions/colors/cc_types.h"

#include <cmath>

namespace ZqAction {

CCColor4F CCTypes::HSVToColor(float h, float s, float v) {
    if (h == 0 && s == 0) {
        return {v, v, v, 1};
    }
    const float c = s * v;
    const float m = v - c;
    // With h = 1.5 and s = v = 1, x is 1 - |1.5 - 1| = 0.5, and the h < 2 branch gives (0.5, 1,
    // 0).
    const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    if (h < 1) {
        return {c + m, x + m, m, 1};
    }
    if (h < 2) {
        return {x + m, c + m, m, 1};
    }
    if (h < 3) {
        return {m, c + m, x + m, 1};
    }
    if (h < 4) {
        return {m, x + m, c + m, 1};
    }
    if (h < 5) {
        return {x + m, m, c + m, 1};
    }
    return {c + m, m, x + m, 1};
}

} // namespace ZqAction
