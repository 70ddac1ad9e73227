/*
 * Plays interval actions by hand on the fixture's node and reads back its position, rotation,
 * skew, scale, colour, opacity or visibility at chosen fractions of the time. An action takes its
 * starting values from the node when it is started, so the tests set the node up first. The tween
 * actions pass their values to a callback instead of changing the node.
 */
#include "actions/action_fixture.h"
#include "actions/interval/cc_amplitude.h"
#include "actions/interval/cc_blink.h"
#include "actions/interval/cc_color_actions.h"
#include "actions/interval/cc_jump.h"
#include "actions/interval/cc_move.h"
#include "actions/interval/cc_rotate.h"
#include "actions/interval/cc_scale.h"
#include "actions/interval/cc_skew.h"
#include "actions/interval/cc_tween.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;

class IntervalActionsTest : public ActionTest {
protected:
    /// Starts the action on the node and updates it at each time.
    void Play(const Ref<CCAction>& action, std::initializer_list<float> times) {
        // Starting happens on each call, so playing one action twice also tests its restart.
        action->StartWithTarget(node);
        for (const float time : times) {
            action->Update(time);
        }
    }
};

TEST_F(IntervalActionsTest, AMoveByKeepsWhatElseMovedTheNodeAndAMoveToDoesNot) {
    Play(New<CCMoveBy>(1, CCPoint(100, 0)), {0, 0.5f});
    node->SetPosition({50, 50});
    node->GetActionByTag(-1);
    const Ref<CCMoveBy> by = New<CCMoveBy>(1, CCPoint(100, 0));
    node->SetPosition({0, 0});
    by->StartWithTarget(node);
    by->Update(0.5f);
    // The move has added 50 by now, and something else shifts the node by 50 in y. The second half
    // is added to the place it finds, giving (100, 50).
    node->SetPosition({50, 50});
    by->Update(1);
    EXPECT_EQ(node->Position(), CCPoint(100, 50));

    node->SetPosition({0, 0});
    const Ref<CCMoveTo> to = New<CCMoveTo>(1, CCPoint(100, 0));
    to->StartWithTarget(node);
    to->Update(0.5f);
    // The absolute move ignores this shift and still ends on its own target.
    node->SetPosition({50, 50});
    to->Update(1);
    EXPECT_EQ(node->Position(), CCPoint(100, 0));

    EXPECT_EQ(to->Copy().As<CCMoveTo>()->Duration(), 1);
    node->SetPosition({0, 0});
    Play(New<CCMoveTo>(1, CCPoint(100, 0))->Copy(), {1});
    EXPECT_EQ(node->Position(), CCPoint(100, 0));
    node->SetPosition({0, 0});
    Play(New<CCMoveTo>(1, CCPoint(100, 0))->Reverse(), {1});
    EXPECT_EQ(node->Position(), CCPoint(0, 0));
}

TEST_F(IntervalActionsTest, RotationsAndSkewsReduceTheirStart) {
    struct Case {
        float from, expected;
    };
    // The start is reduced to less than a full turn and the rotation ends on exactly 10 from each
    // start.
    for (const Case c : {Case{350, 10}, Case{720, 10}, Case{-30, 10}}) {
        node->SetRotation(c.from);
        const Ref<CCRotateTo> rotate = New<CCRotateTo>(1, 10);
        Play(rotate, {1});
        EXPECT_EQ(node->RotationX(), c.expected);
        EXPECT_EQ(node->RotationZ(), 0);
    }
    node->SetRotation(0);
    Play(New<CCRotateBy>(1, 45), {1});
    EXPECT_EQ(node->RotationZ(), 45);

    node->SetSkewX(270);
    Play(New<CCSkewTo>(1, 0, 0), {0.5f});
    // The starting skew of 270 is reduced by a half turn to 90, so halfway to 0 is 45; unreduced,
    // it would be 135.
    EXPECT_EQ(node->SkewX(), 45);
    node->SetSkewX(0);
    Play(New<CCSkewBy>(1, 20, 0), {1});
    EXPECT_EQ(node->SkewX(), 20);
}

TEST_F(IntervalActionsTest, ScalesTintsAndFades) {
    node->SetScale(0.5f);
    const Ref<CCScaleBy> scale = New<CCScaleBy>(1, 2);
    Play(scale, {1});
    EXPECT_EQ(node->ScaleX(), 1.0f);
    // The reverse scales by one half, which takes 1.0 back to 0.5.
    Play(scale->Reverse(), {1});
    EXPECT_EQ(node->ScaleY(), 0.5f);

    node->SetColor({200, 10, 0});
    Play(New<CCTintBy>(1, 100, -20, 0), {1});
    // Colour channels wrap like bytes and are not clamped: 200 + 100 = 300 becomes 44, and 10 - 20
    // = -10 becomes 246.
    EXPECT_EQ(node->Color(), CCColor3B(44, 246, 0));

    node->SetOpacity(200);
    Play(New<CCFadeTo>(1, 100), {0.5f});
    EXPECT_EQ(node->Opacity(), 150);
    // A fade in sets the opacity to 0 at its start, whatever it was before.
    Play(New<CCFadeIn>(1), {0});
    EXPECT_EQ(node->Opacity(), 0);
}

TEST_F(IntervalActionsTest, BlinksJumpsAndTheirRestarts) {
    node->SetVisible(true);
    const Ref<CCBlink> blink = New<CCBlink>(3, 3);
    // Three blinks make slices of a third. The node is hidden in the first half of a slice, up to
    // about 0.167, so it is hidden at 0.1 and visible at 0.3.
    Play(blink, {0.1f});
    EXPECT_FALSE(node->Visible());
    blink->Update(0.3f);
    EXPECT_TRUE(node->Visible());
    blink->Stop();
    EXPECT_TRUE(node->Visible());

    node->SetPosition({0, 0});
    const Ref<CCJumpBy> jump = New<CCJumpBy>(1, CCPoint(0, 0), 10, 2);
    // Two jumps share the time, so 0.25 is the top of the first and 0.5 is the landing between
    // them.
    Play(jump, {0.25f});
    EXPECT_EQ(node->Position(), CCPoint(0, 10));
    jump->Update(0.5f);
    EXPECT_EQ(node->Position(), CCPoint(0, 0));

    const Ref<CCJumpTo> jumpTo = New<CCJumpTo>(1, CCPoint(40, 0), 5, 1);
    node->SetPosition({10, 0});
    Play(jumpTo, {1});
    EXPECT_EQ(node->Position(), CCPoint(40, 0));
    node->SetPosition({20, 0});
    // The offset must be worked out anew at each start: 30 from x = 10, but 20 from x = 20.
    // Keeping the first one would end at 50.
    Play(jumpTo, {1});
    EXPECT_EQ(node->Position(), CCPoint(40, 0));
}

TEST_F(IntervalActionsTest, CopiesOfTweensCarryTheirSettings) {
    std::vector<float> values;
    const Ref<CCActionTween> tween =
        New<CCActionTween>(1, "alpha", 0, 10, [&](float value, const std::string& key) {
            EXPECT_EQ(key, "alpha");
            values.push_back(value);
        });
    Play(tween->Copy(), {0.5f});
    Play(tween->Reverse(), {0.25f});
    const Ref<CCActionFloat> floating =
        New<CCActionFloat>(2, 1, 3, [&](float value) { values.push_back(value); });
    Play(floating->Copy(), {0.5f});
    Play(New<CCAccelAmplitude>(floating, 2)->Copy(), {1});
    // In order: the copy halfway from 0 to 10, the reverse a quarter of the way from 10 to 0, the
    // copy halfway from 1 to 3, and the end of that range through the copied wrapper. The copies
    // keep the callback too.
    EXPECT_EQ(values, (std::vector<float>{5, 7.5f, 2, 3}));
}

} // namespace
} // namespace Testing
