/*
 * Checks that Bezier and spline actions move the node along the right points, that the relative
 * and absolute kinds treat the start position differently, and that reverses and copies keep their
 * curve and type. No frames are run: Play starts an action and feeds it chosen times, so each
 * position can be worked out by hand. The start position is taken when the action starts, so
 * SetPosition has to come before Play.
 */
#include "actions/action_fixture.h"
#include "actions/paths/cc_bezier.h"
#include "actions/paths/cc_cardinal_spline.h"
#include "actions/paths/cc_spline_math.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;

class PathActionsTest : public ActionTest {
protected:
    // Starting again is allowed, so one action can be played several times from different
    // positions.
    void Play(const Ref<CCAction>& action, std::initializer_list<float> times) {
        action->StartWithTarget(node);
        for (const float time : times) {
            action->Update(time);
        }
    }
};

TEST_F(PathActionsTest, ABezierAndItsReverseRunTheSameCurve) {
    node->SetPosition({10, 10});
    const Ref<CCBezierBy> bezier = New<CCBezierBy>(1, CCPoint(0, 100), CCPoint(100, 100), CCPoint(100, 0));
    Play(bezier, {0.5f, 1});
    EXPECT_EQ(node->Position(), CCPoint(110, 10));
    Play(bezier->Reverse(), {0.5f});
    // The reverse starts at (110, 10) with control points (0, 100) and (-100, 100) and end (-100,
    // 0). At half time the weights 3/8, 3/8 and 1/8 give an offset of (-50, 75), hence (60, 85).
    EXPECT_EQ(node->Position(), CCPoint(60, 85));
    node->SetPosition({110, 10});
    Play(bezier->Reverse(), {1});
    EXPECT_EQ(node->Position(), CCPoint(10, 10));
}

TEST_F(PathActionsTest, ABezierToKeepsItsGoalForASecondRun) {
    const Ref<CCBezierTo> bezier = New<CCBezierTo>(1, CCPoint(0, 50), CCPoint(50, 50), CCPoint(50, 0));
    node->SetPosition({10, 0});
    Play(bezier, {1});
    EXPECT_EQ(node->Position(), CCPoint(50, 0));
    node->SetPosition({-20, 5});
    Play(bezier, {1});
    // The goal is absolute. An action that stored its offset over the goal in the first run would
    // end elsewhere when started from (-20, 5).
    EXPECT_EQ(node->Position(), CCPoint(50, 0));
    const Ref<CCBezierTo> copy = bezier->Copy().As<CCBezierTo>();
    ASSERT_TRUE(copy);
    node->SetPosition({0, 0});
    Play(copy, {1});
    EXPECT_EQ(node->Position(), CCPoint(50, 0));
}

TEST_F(PathActionsTest, SplinesPassTheirPoints) {
    const std::vector<CCPoint> points = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    // With four points, half time falls exactly on the third point and not midway along the second
    // leg.
    Play(New<CCCardinalSplineTo>(1, points, 0.3f), {0.5f});
    EXPECT_EQ(node->Position(), CCPoint(10, 10));
    Play(New<CCCardinalSplineTo>(1, points, 0.3f), {1});
    EXPECT_EQ(node->Position(), CCPoint(20, 10));
    // A single point holds the node there at any time, while an empty list is refused in the
    // constructor.
    Play(New<CCCardinalSplineTo>(1, std::vector<CCPoint>{{7, 7}}, 0.3f), {0, 0.4f, 1});
    EXPECT_EQ(node->Position(), CCPoint(7, 7));
    EXPECT_THROW(CCCardinalSplineTo(1, {}, 0.5f), ArgumentError);

    const CCPoint stiff = CCSplineMath::CCCardinalSplineAt({0, 0}, {0, 0}, {10, 0}, {10, 0}, 2, 0.5f);
    EXPECT_EQ(stiff, CCSplineMath::CCCardinalSplineAt({0, 0}, {0, 0}, {10, 0}, {10, 0}, 1, 0.5f));
}

TEST_F(PathActionsTest, AMoveMadeDuringASplineStaysInEffect) {
    const Ref<CCCatmullRomBy> path = New<CCCatmullRomBy>(1, std::vector<CCPoint>{{0, 0}, {10, 0}, {10, 10}});
    node->SetPosition({0, 0});
    Play(path, {0.2f});
    node->SetPosition(node->Position() + CCPoint(5, 0));
    path->Update(1);
    // The path alone ends 10 right and 10 up from the start. The 5 added on the way is kept, which
    // gives (15, 10).
    EXPECT_EQ(node->Position(), CCPoint(15, 10));
}

TEST_F(PathActionsTest, SplineReversesAndCopiesKeepTheirKind) {
    const Ref<CCCardinalSplineBy> by =
        New<CCCardinalSplineBy>(1, std::vector<CCPoint>{{0, 0}, {10, 0}, {10, 10}}, 0.5f);
    const Ref<CCCardinalSplineBy> reverse = by->Reverse().As<CCCardinalSplineBy>();
    ASSERT_TRUE(reverse);
    // The steps (10, 0) and (0, 10) are negated and taken in reverse order, again starting from
    // (0, 0).
    EXPECT_EQ(reverse->Points(), (std::vector<CCPoint>{{0, 0}, {0, -10}, {-10, -10}}));
    EXPECT_TRUE(by->Copy().As<CCCardinalSplineBy>());
    EXPECT_TRUE(New<CCCatmullRomTo>(1, std::vector<CCPoint>{{1, 1}})->Copy().As<CCCatmullRomTo>());
}

} // namespace
} // namespace Testing
