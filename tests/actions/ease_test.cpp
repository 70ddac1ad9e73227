/*
 * Samples easing curves at chosen times, either by calling the curve functions directly or by
 * wrapping a move or a scale in an ease. No frames are run: a wrapped action is started on the
 * fixture's node, updated with a fraction of its time, and the node's position or scale is read
 * back. A move by 100 therefore shows the curve's value as a percentage.
 */
#include "actions/action_fixture.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/eases/cc_curve_eases.h"
#include "actions/interval/cc_move.h"
#include "actions/interval/cc_scale.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;

class EaseTest : public ActionTest {
protected:
    /// The node's x after the eased move by 100 is started and updated at each time.
    template <class Ease, class... Arguments>
    float MovedTo(float time, Arguments... arguments) {
        // The move is relative, so without this reset the result of an earlier call would be added
        // to this one.
        node->SetPosition({0, 0});
        const Ref<Ease> ease = New<Ease>(New<CCMoveBy>(1, CCPoint(100, 0)), arguments...);
        ease->StartWithTarget(node);
        ease->Update(time);
        return node->PositionX();
    }
};

TEST_F(EaseTest, CurvesAtTheirTellingPoints) {
    // This curve stops at 0.999 instead of 1, so a move by 100 ends at 99.9.
    EXPECT_EQ(CCEaseMath::ExponentialIn(1), 0.999f);
    EXPECT_FLOAT_EQ(MovedTo<CCEaseExponentialIn>(1), 99.9f);
    // The two ends miss by the same amount: 100 / 2048 = 0.048828125 at the start, and 100 minus
    // that at the end.
    EXPECT_EQ(MovedTo<CCEaseExponentialInOut>(0), 0.048828125f);
    EXPECT_EQ(MovedTo<CCEaseExponentialInOut>(1), 99.951171875f);
    EXPECT_EQ(CCEaseMath::ExponentialOut(0), 0);
    EXPECT_EQ(CCEaseMath::ExponentialOut(1), 1);
    EXPECT_EQ(CCEaseMath::BounceOut(1), 1);
    EXPECT_EQ(CCEaseMath::BounceOut(1.5f / 2.75f), 0.75f);
    EXPECT_EQ(CCEaseMath::SineIn(0), 0);
    EXPECT_NEAR(CCEaseMath::SineIn(1), 1, 1e-6f);
    EXPECT_NEAR(CCEaseMath::SineOut(0.5f), 0.7071f, 1e-4f);
    EXPECT_NEAR(CCEaseMath::BackIn(0.42f), -0.1f, 0.01f);
    EXPECT_NEAR(CCEaseMath::CubicHermite(0.26f), -0.33f, 0.01f);
    EXPECT_EQ(CCEaseMath::CubicHermite(1), 0);
    // A period of 0 gives the same curve as 0.45, although an ease built with 0 still reports 0.
    EXPECT_EQ(CCEaseMath::ElasticInOut(0.3f, 0), CCEaseMath::ElasticInOut(0.3f, 0.45f));
}

TEST_F(EaseTest, RateEasesAndTheirReverses) {
    // A rate of 2 squares the time: 0.5 becomes 0.25, a quarter of the way.
    EXPECT_FLOAT_EQ(MovedTo<CCEaseIn>(0.5f, 2.0f), 25);
    const Ref<CCEaseIn> in = New<CCEaseIn>(New<CCMoveBy>(1, CCPoint(100, 0)), 2);
    const Ref<CCEaseIn> reversed = in->Reverse().As<CCEaseIn>();
    ASSERT_TRUE(reversed);
    // Reversing inverts the rate as well as the move, so half time gives the square root of 0.5,
    // about 0.707, in the negative direction.
    EXPECT_EQ(reversed->Rate(), 0.5f);
    node->SetPosition({0, 0});
    reversed->StartWithTarget(node);
    reversed->Update(0.5f);
    EXPECT_NEAR(node->PositionX(), -70.7f, 0.1f);

    EXPECT_TRUE(New<CCEaseSineIn>(New<CCMoveBy>(1, CCPoint()))->Reverse().As<CCEaseSineOut>());
    EXPECT_TRUE(New<CCEaseCubicHermite>(New<CCMoveBy>(1, CCPoint()))->Reverse().As<CCEaseCubicOut>());
    // The general elastic ease has no reverse and returns null, so a caller has to check the
    // result.
    EXPECT_EQ(New<CCEaseElastic>(New<CCMoveBy>(1, CCPoint()))->Reverse(), nullptr);
    const Ref<CCEaseElasticInOut> elastic = New<CCEaseElasticInOut>(New<CCMoveBy>(1, CCPoint()), 0.0f);
    EXPECT_EQ(elastic->Period(), 0);
}

TEST_F(EaseTest, ACopyHasItsOwnInnerAction) {
    const Ref<CCEaseSineInOut> ease = New<CCEaseSineInOut>(New<CCMoveBy>(2, CCPoint(100, 0)));
    const Ref<CCEaseSineInOut> copy = ease->Copy().As<CCEaseSineInOut>();
    ASSERT_TRUE(copy);
    // Each ease needs an inner action of its own, or running one would overwrite the state of the
    // other.
    EXPECT_NE(copy->InnerAction(), ease->InnerAction());
    EXPECT_EQ(copy->Duration(), 2);
}

TEST_F(EaseTest, TheCubicHermiteReturnsAScaleToItsStart) {
    node->SetScale(1);
    const Ref<CCEaseCubicHermite> ease = New<CCEaseCubicHermite>(New<CCScaleTo>(1, 2));
    ease->StartWithTarget(node);
    float lowest = 1;
    for (int i = 0; i <= 100; ++i) {
        ease->Update(static_cast<float>(i) / 100);
        lowest = std::min(lowest, node->ScaleX());
    }
    // The curve dips to about -0.33 on the way from 1 to 2, which gives 1 - 0.33 = 0.67, and
    // returns to 0 at the end.
    EXPECT_NEAR(lowest, 0.67f, 0.01f);
    EXPECT_EQ(node->ScaleX(), 1);
}

TEST_F(EaseTest, ACustomCurveReversesThroughReversedTime) {
    std::vector<float> seen;
    const Ref<CCEaseCustom> custom = New<CCEaseCustom>(New<CCMoveBy>(1, CCPoint(10, 0)), [&](float t) {
        seen.push_back(t);
        return t;
    });
    const Ref<CCFiniteTimeAction> reverse = custom->Reverse();
    EXPECT_TRUE(reverse.As<CCReverseTime>());
    reverse->StartWithTarget(node);
    reverse->Update(0);
    reverse->Update(1);
    // The curve itself is not inverted: it is called with 1 and then 0 for the times 0 and 1, and
    // starting the action does not call it.
    EXPECT_EQ(seen, (std::vector<float>{1, 0}));
}

} // namespace
} // namespace Testing
