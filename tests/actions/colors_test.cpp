/*
 * Pins down the arithmetic of the colour types, which differ in whether they scale, clamp or wrap,
 * together with their text forms, blend codes and hue conversion. Expected values are exact, so a
 * change in rounding shows up here.
 */
#include "actions/colors/cc_ogles.h"
#include "actions/colors/cc_types.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using namespace ZqAction;

CCColor4B Bytes(int r, int g, int b, int a) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

TEST(ColorsTest, ConversionsToBytesClampOrWrapAsEachTypeSays) {
    // Fractions are scaled by 255, clamped and cut: 0.5 gives 127.5 and so 127.
    EXPECT_EQ(CCColor(1.5f, -0.2f, 0.5f), CCColor(255, 0, 127, 255));
    // Here floats are byte values already, without scaling. 0.5 is cut to 0 and 300 wraps to 300 -
    // 256 = 44.
    EXPECT_EQ(CCColor4B(1.0f, 0.5f, 255.0f, 300.0f), Bytes(1, 0, 255, 44));
    // Alpha is multiplied in, as three bytes have no place for it: 1 * 0.5 * 255 is cut to 127.
    EXPECT_EQ(static_cast<CCColor3B>(CCColor4F(1, 1, 1, 0.5f)), CCColor3B(127, 127, 127));
    EXPECT_EQ(CCColor::FromNonPremultiplied(255, 128, 0, 128), CCColor(128, 64, 0, 128));
    // Red sits in the lowest byte and alpha in the highest.
    EXPECT_EQ(static_cast<CCColor>(CCColor3B(1, 2, 3)).PackedValue(), 0xFF030201u);
    EXPECT_EQ(CCColor::CornflowerBlue, CCColor(100, 149, 237));
    EXPECT_EQ(CCColor::Gray, CCColor(128, 128, 128));
    EXPECT_EQ(CCColor::Transparent.A(), 0);
    EXPECT_EQ(CCColor::AccentOrange, CCColor(231, 60, 0, 255));
}

TEST(ColorsTest, LerpsClampTheirAmountOnlyForThePackedColour) {
    const CCColor from(0, 0, 0, 0);
    const CCColor to(200, 100, 50, 250);
    EXPECT_EQ(CCColor::Lerp(from, to, 2), to);
    const CCColor4B extrapolated = CCColor4B::Lerp(Bytes(0, 0, 0, 0), Bytes(200, 100, 50, 250), 2);
    // Amount 2 doubles each channel and wraps it: 400 - 256 = 144 and 500 - 256 = 244.
    EXPECT_EQ(extrapolated, Bytes(144, 200, 100, 244));
    EXPECT_EQ(CCColor(10, 20, 30, 40) * 10, CCColor(100, 200, 255, 255));
}

TEST(ColorsTest, TextFormsAndParsing) {
    EXPECT_EQ(Bytes(1, 2, 3, 4).ToString(), "1,2,3,4");
    EXPECT_EQ(CCColor4B::Parse("1, 2,3,4"), Bytes(1, 2, 3, 4));
    EXPECT_THROW(CCColor4B::Parse("1,2,3"), Engine::RangeError);
    EXPECT_THROW(CCColor4B::Parse("1,2,3,256"), Engine::RangeError);
    EXPECT_THROW(CCColor4B::Parse("1,2,x,4"), Engine::FormatError);
    // A missing alpha becomes 1, but three numbers are the least accepted.
    EXPECT_EQ(CCColor4F::Parse("0.5,0.25,1").A, 1);
    EXPECT_THROW(CCColor4F::Parse("0.5,0.25"), Engine::RangeError);
    EXPECT_EQ(CCColor(1, 2, 3, 4).ToString(), "{R:1 G:2 B:3 A:4}");
    EXPECT_EQ(CCVertex3F(1, 2, 3).ToString(), "ccVertex3F x:1, y:2, z:3");
}

TEST(ColorsTest, BlendCodesAndHues) {
    EXPECT_EQ(CCOGLES::GetBlend(CCOGLES::FactorOne), Blend::One);
    // An unknown code falls back to `One`.
    EXPECT_EQ(CCOGLES::GetBlend(12345), Blend::One);
    EXPECT_EQ(CCOGLES::GetBlend(771), Blend::InverseSourceAlpha);
    EXPECT_EQ(CCBlendFunc::NonPremultiplied(), CCBlendFunc(770, 771));
    EXPECT_EQ(CCTypes::HSVToColor(0, 0, 0.3f), CCColor4F(0.3f, 0.3f, 0.3f, 1));
    // Hue counts sixths of the colour circle, so 2 is 120 degrees, pure green.
    EXPECT_EQ(CCTypes::HSVToColor(2, 1, 1), CCColor4F(0, 1, 0, 1));
    const CCV2F_C4B_T2F_Quad quad;
    EXPECT_NE(quad.BottomLeft, quad.TopRight);
}

} // namespace
} // namespace Testing
