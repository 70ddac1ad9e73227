/*
 * Holds two separate numberings of the blend factors, the engine's `Blend` and the graphics
 * library's codes, with `GetBlend` leading from the second to the first. The numbers must not be
 * cast across: source alpha is 4 in `Blend` but 770 in the library.
 */
#pragma once

#include "reflect/markers.h"

namespace ZqAction {

enum class ZQ_ENUM Blend {
    // One and Zero stand the other way round from the library's codes, where zero is 0 and one is
    // 1, so a plain cast would swap them.
    One = 0,
    Zero = 1,
    SourceColor = 2,
    InverseSourceColor = 3,
    SourceAlpha = 4,
    InverseSourceAlpha = 5,
    DestinationColor = 6,
    InverseDestinationColor = 7,
    DestinationAlpha = 8,
    InverseDestinationAlpha = 9,
    // This and its inverse have no matching constant in `CCOGLES`.
    BlendFactor = 10,
    InverseBlendFactor = 11,
    SourceAlphaSaturation = 12,
};

/// The graphics library's depth tests and blend factors, under the library's own names.
class ZQ_CLASS CCOGLES {
public:
    // The depth tests take 512 to 519 and the blend factors 0, 1 and 768 to 776, so no code
    // belongs to both groups.
    ZQ_NAME("GL_NEVER") static constexpr int Never = 512;
    ZQ_NAME("GL_LESS") static constexpr int Less = 513;
    ZQ_NAME("GL_EQUAL") static constexpr int Equal = 514;
    ZQ_NAME("GL_LEQUAL") static constexpr int LessOrEqual = 515;
    ZQ_NAME("GL_GREATER") static constexpr int Greater = 516;
    ZQ_NAME("GL_NOTEQUAL") static constexpr int NotEqual = 517;
    ZQ_NAME("GL_GEQUAL") static constexpr int GreaterOrEqual = 518;
    ZQ_NAME("GL_ALWAYS") static constexpr int Always = 519;
    ZQ_NAME("GL_ZERO") static constexpr int FactorZero = 0;
    ZQ_NAME("GL_ONE") static constexpr int FactorOne = 1;
    ZQ_NAME("GL_SRC_COLOR") static constexpr int SourceColor = 768;
    ZQ_NAME("GL_ONE_MINUS_SRC_COLOR") static constexpr int OneMinusSourceColor = 769;
    ZQ_NAME("GL_SRC_ALPHA") static constexpr int SourceAlpha = 770;
    ZQ_NAME("GL_ONE_MINUS_SRC_ALPHA") static constexpr int OneMinusSourceAlpha = 771;
    ZQ_NAME("GL_DST_ALPHA") static constexpr int DestinationAlpha = 772;
    ZQ_NAME("GL_ONE_MINUS_DST_ALPHA") static constexpr int OneMinusDestinationAlpha = 773;
    ZQ_NAME("GL_DST_COLOR") static constexpr int DestinationColor = 774;
    ZQ_NAME("GL_ONE_MINUS_DST_COLOR") static constexpr int OneMinusDestinationColor = 775;
    ZQ_NAME("GL_SRC_ALPHA_SATURATE") static constexpr int SourceAlphaSaturate = 776;

    CCOGLES() = delete;

    /// `One` for every code it does not know, `GL_ONE` included.
    static Blend GetBlend(int glBlend);
};

} // namespace ZqAction
