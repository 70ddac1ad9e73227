/*
 * Checks the scalar math helpers, the random generators and the line and plane intersections
 * through direct calls, with no fixture or scene. Exact comparisons mark results that must come
 * out bit for bit, such as curve ends and repeated sequences, while the near comparisons leave
 * room for float rounding. The generators keep state between calls, so a test that compares
 * sequences seeds them first and then depends on the order of its draws.
 */
#include "actions/base/cc_macros.h"
#include "actions/math/cc_fast_random.h"
#include "actions/math/cc_math_helper.h"
#include "actions/math/cc_random.h"
#include "actions/math/math_helper.h"
#include "actions/math/math_util.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using namespace ZqAction;
using Engine::Vector3;

TEST(MathHelpersTest, ClampAppliesTheLowerLimitLast) {
    // With crossed limits the upper one gives min(5, 1) = 1 and the lower one then lifts that to
    // 3, so the lower limit wins.
    EXPECT_EQ(MathHelper::Clamp(5.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_EQ(MathHelper::Clamp(-2, 0, 10), 0);
    EXPECT_EQ(MathHelper::Clamp(12, 0, 10), 10);
}

TEST(MathHelpersTest, HermiteAndSmoothStepAreExactAtTheEnds) {
    EXPECT_EQ(MathHelper::Hermite(0.1f, 3, 0.7f, -2, 0), 0.1f);
    EXPECT_EQ(MathHelper::Hermite(0.1f, 3, 0.7f, -2, 1), 0.7f);
    // An amount of 1.5 is held to 1, so the result stops at the second value instead of running
    // past it.
    EXPECT_EQ(MathHelper::SmoothStep(2, 9, 1.5f), 9.0f);
    EXPECT_FLOAT_EQ(MathHelper::SmoothStep(0, 1, 0.5f), 0.5f);
}

TEST(MathHelpersTest, WrapAngleFoldsIntoTheHalfOpenCircle) {
    EXPECT_EQ(MathHelper::WrapAngle(MathHelper::Pi), MathHelper::Pi);
    // -Pi and Pi are the same direction, and the range keeps only Pi. Likewise 3Pi/2 loses a full
    // turn and becomes -Pi/2.
    EXPECT_EQ(MathHelper::WrapAngle(-MathHelper::Pi), MathHelper::Pi);
    EXPECT_NEAR(MathHelper::WrapAngle(3 * MathHelper::Pi / 2), -MathHelper::PiOver2, 1e-6f);
}

TEST(MathHelpersTest, CachedSineAndIntegerLerp) {
    EXPECT_EQ(CCMathHelper::Sin(0), 0.0f);
    EXPECT_EQ(CCMathHelper::Cos(0), 1.0f);
    EXPECT_NEAR(CCMathHelper::Sin(MathHelper::PiOver2), 1.0f, 1e-6f);
    EXPECT_NEAR(CCMathHelper::Sin(MathHelper::PiOver2), 1.0f, 1e-6f);
    EXPECT_EQ(CCMathHelper::Lerp(0, 10, 0.55f), 5);
    // 5.5 becomes 5 and -5.5 becomes -5: the fraction is cut toward zero, where rounding down
    // would give -6.
    EXPECT_EQ(CCMathHelper::Lerp(0, -10, 0.55f), -5);
}

TEST(MathHelpersTest, RandomRangesHoldTheirEnds) {
    CCRandom::Randomize(7);
    for (int i = 0; i < 200; ++i) {
        // GetRandomInt can return its upper end, so 3 to 3 has one outcome, while Next below
        // leaves its upper end out.
        EXPECT_EQ(CCRandom::GetRandomInt(3, 3), 3);
        const int drawn = CCRandom::Next(-2, 2);
        EXPECT_TRUE(drawn >= -2 && drawn < 2);
        const float unit = CCRandom::Float_0_1();
        EXPECT_TRUE(unit >= 0 && unit < 1);
    }
    EXPECT_THROW(CCRandom::Next(3, 1), Engine::ArgumentError);
    // The upper end is the largest 32-bit int, so the exclusive bound one past it would not fit in
    // an int.
    EXPECT_THROW(CCRandom::GetRandomInt(0, 2147483647), Engine::ArgumentError);
}

TEST(MathHelpersTest, FastRandomRepeatsItsSequenceForASeed) {
    CCFastRandom first(0);
    // Seed 0 makes this mixing word 0, so the first value drawn depends on W alone.
    std::uint32_t t = 0 ^ (0u << 11);
    const std::uint32_t expected = (CCFastRandom::W ^ (CCFastRandom::W >> 19)) ^ (t ^ (t >> 8));
    EXPECT_EQ(first.NextUInt(), expected);

    CCFastRandom a(42);
    CCFastRandom b(42);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 10; ++i) {
        drawn.push_back(a.NextUInt());
        EXPECT_EQ(drawn.back(), b.NextUInt());
    }
    a.Reinitialise(42);
    EXPECT_EQ(a.NextUInt(), drawn[0]);
    EXPECT_THROW(a.Next(-1), Engine::RangeError);
    EXPECT_THROW(a.Next(5, 4), Engine::RangeError);
    // The span of 4000000000 is wider than a signed 32-bit int can hold, so a plain int
    // subtraction of the ends would overflow.
    const int wide = a.Next(-2000000000, 2000000000);
    EXPECT_TRUE(wide >= -2000000000 && wide < 2000000000);
}

TEST(MathHelpersTest, TheKitsRandomHelpersDrawFromItsSharedGenerator) {
    const Engine::Ref<CCFastRandom>& generator = CCMacros::Generator();
    EXPECT_EQ(generator.Stored(), CCMacros::Generator().Stored());
    generator->Reinitialise(7);
    std::vector<float> drawn;
    for (int i = 0; i < 1000; ++i) {
        drawn.push_back(CCMacros::CCRandomBetween0And1());
        EXPECT_TRUE(drawn.back() >= 0 && drawn.back() < 1) << drawn.back();
    }
    // Reseeding rewinds the shared generator: the next two draws repeat drawn[0] and drawn[1],
    // whichever helper asks for them.
    generator->Reinitialise(7);
    EXPECT_EQ(CCMacros::CCRandomBetween0And1(), drawn[0]);
    EXPECT_EQ(CCMacros::CCRandomBetweenNegative1And1(), drawn[1] * 2 - 1);
}

TEST(MathHelpersTest, OneStepServesThirtyTwoBools) {
    CCFastRandom stepped(9);
    CCFastRandom counter(9);
    // The 32 bools use up the bits of one generated word, so afterwards both generators stand at
    // their second word.
    for (int i = 0; i < 32; ++i) {
        stepped.NextBool();
    }
    counter.NextUInt();
    EXPECT_EQ(stepped.NextUInt(), counter.NextUInt());

    std::vector<std::uint8_t> bytes(6);
    CCFastRandom filler(9);
    CCFastRandom words(9);
    filler.NextBytes(bytes);
    const std::uint32_t word = words.NextUInt();
    // Bytes are taken from a word lowest first, four to a word, so byte 4 is the low byte of the
    // second word.
    EXPECT_EQ(bytes[0], word & 0xFF);
    EXPECT_EQ(bytes[3], word >> 24);
    EXPECT_EQ(bytes[4], words.NextUInt() & 0xFF);
}

TEST(MathHelpersTest, LinePlaneIntersectionLiesOnThePlaneForAnyDirectionLength) {
    const Vector3 normal(0, 1, 0);
    const Vector3 onPlane(0, 5, 0);
    // The last direction rises 0.5 per unit, so it needs a factor of 10 and hits at (31, 5, 12). A
    // method that assumed unit length would miss the plane for the last two.
    for (const Vector3 direction : {Vector3(0, 1, 0), Vector3(0, 4, 0), Vector3(3, 0.5f, 1)}) {
        const auto hit = ZqFrame::MathUtil::LinePlaneIntersection({1, 0, 2}, direction, normal, onPlane);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->y, 5.0f, 1e-5f);
    }
    EXPECT_FALSE(ZqFrame::MathUtil::LinePlaneIntersection({0, 0, 0}, {1, 0, 0}, normal, onPlane).has_value());
    EXPECT_FALSE(ZqFrame::MathUtil::LineLineIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}).has_value());
    const auto crossing = ZqFrame::MathUtil::LineLineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    ASSERT_TRUE(crossing.has_value());
    EXPECT_EQ(*crossing, Engine::Vector2(1, 1));
}

TEST(MathHelpersTest, ElasticEaseFollowsItsFormula) {
    // The phase shift is a quarter of the period, 0.3 / 4 = 0.075. The sine here is 0.5, so the
    // value is 1 + 0.03125 * 0.5 = 1.015625, slightly past the goal.
    const double expected = 1 + std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * std::numbers::pi / 0.3);
    EXPECT_NEAR(ZqFrame::MathUtil::EaseOutElastic(0.5f, 0.3f), expected, 1e-6);
    EXPECT_EQ(ZqFrame::MathUtil::EaseOutElastic(1.2f, 0.3f), 1.0f);
}

} // namespace
} // namespace Testing
