/*
 * Translates integer blend codes into Blend values with a single switch that keeps no state.
 */
#include "actions/colors/cc_ogles.h"

namespace ZqAction {

Blend CCOGLES::GetBlend(int glBlend) {
    switch (glBlend) {
    case FactorZero:
        return Blend::Zero;
    case SourceColor:
        return Blend::SourceColor;
    case OneMinusSourceColor:
        return Blend::InverseSourceColor;
    case SourceAlpha:
        return Blend::SourceAlpha;
    case OneMinusSourceAlpha:
        return Blend::InverseSourceAlpha;
    case DestinationAlpha:
        return Blend::DestinationAlpha;
    case OneMinusDestinationAlpha:
        return Blend::InverseDestinationAlpha;
    case DestinationColor:
        return Blend::DestinationColor;
    case OneMinusDestinationColor:
        return Blend::InverseDestinationColor;
    case SourceAlphaSaturate:
        return Blend::SourceAlphaSaturation;
    // Every code without a case of its own, negative ones included, becomes Blend::One rather than
    // an error, so the caller gets no sign of an unknown code.
    default:
        return Blend::One;
    }
}

} // namespace ZqAction
