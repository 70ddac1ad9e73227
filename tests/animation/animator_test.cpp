/*
 * Runs a small state machine from a packed bundle and checks which state it is in, what its clips
 * write to a Cue and what its behaviours note. Parameters and Play calls ask for a change, and the
 * next frame carries it out, so most checks come after RunFrames. StateTracker writes to a static
 * log shared by all its copies, which the fixture clears before each test. The second test
 * replaces the controller twice, first with an override from outside and then from a behaviour
 * during a step.
 */
#include "animation/animator.h"
#include "animation/cue.h"
#include "bundle/bundle.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

// The attack state has no motion, and Still.controller names no default state; the tests rely on
// how both gaps are filled. Only idle01 carries a StateTracker, so the log shows nothing of the
// other states' entries.
const Files Hero = {
    {"bundles/hero/Idle.anim", R"({"Wrap": "Loop", "Curves": [
        {"type": "Cue", "property": "Level", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]}]})"},
    {"bundles/hero/Calm.anim",
     R"({"Curves": [{"type": "Cue", "property": "Level", "curve": [[0, -1], [1, -1]]}]})"},
    {"bundles/hero/Blink.anim",
     R"({"Curves": [{"type": "Cue", "property": "Step", "curve": [[0, 0, 10, 10], [0.2, 2, 10, 10]]}],
        "Events": [{"time": 0.1, "functionName": "Clap"}]})"},
    {"bundles/hero/Hero.controller", R"({
        "Parameters": [{"name": "blink", "type": "Bool"}, {"name": "attack", "type": "Trigger"},
                       {"name": "speed", "type": "Float", "defaultFloat": 0.5}],
        "Layers": [{"defaultState": "idle01", "states": [
            {"name": "idle01", "motion": "|Idle", "behaviours": [{"$type": "StateTracker"}],
             "transitions": [{"to": "blink", "conditions": [{"mode": "If", "parameter": "blink"}]}]},
            {"name": "blink", "motion": "|Blink", "transitions": [{"to": "idle01", "hasExitTime": true}]},
            {"name": "attack", "tag": "fight", "transitions": [{"to": "idle01", "hasExitTime": true, "exitTime": 0.5}]},
            {"name": "swap", "behaviours": [{"$type": "Switcher", "next": "|Still"}]}
        ], "anyStateTransitions": [{"to": "attack", "conditions": [{"mode": "If", "parameter": "attack"}]}]}]
    })"},
    {"bundles/hero/Still.controller", R"({"Layers": [{"states": [{"name": "still", "motion": "|Calm"}]}]})"},
    {"bundles/hero/Quiet.overrideController", R"({"Controller": "|Hero", "Overrides": {"Idle": "|Calm"}})"},
    {"bundles/hero/Hero.template", R"({"components": {"Animator": {"Controller": "|Hero"}, "Cue": {}}})"},
};

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        Pack(Hero);
        bundle = Bundle::LoadFromFile(BundlePath("hero"));
        StateTracker::log.clear();
    }

    // The name is set before a frame runs, since StateTracker puts it into the log on the first
    // entry.
    Ref<Animator> Spawn(const std::string& name) {
        const Ref<Animator> animator = Clone(*bundle->Load<Animator>("Hero"));
        animator->SetName(name);
        return animator;
    }

    static bool IsIn(const Animator& animator, std::string_view state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    Ref<Bundle> bundle;
};

TEST_F(AnimatorTest, MovesBetweenNamedStatesByItsParametersAndTellsTheirBehaviours) {
    const Ref<Animator> hero = Spawn("Hero");
    const Ref<Cue> cue = hero->GetComponent<Cue>();
    RunFrames(3);
    // A state answers to its short name and to its name with the layer in front; the layer is
    // unnamed in the data and goes by Base Layer.
    EXPECT_TRUE(IsIn(*hero, "idle01") && IsIn(*hero, "Base Layer.idle01"));
    EXPECT_NEAR(cue->Level, 0.1f, 1e-4f);
    EXPECT_NEAR(hero->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
    EXPECT_EQ(hero->GetFloat("speed"), 0.5f);

    hero->SetBool("blink", true);
    RunFrames();
    EXPECT_TRUE(IsIn(*hero, "blink"));
    // Leaving blink depends on its exit time and not on this parameter. It is cleared now because
    // idle01 would otherwise go straight back to blink.
    hero->SetBool("blink", false);
    // Blink lasts 0.2 s, which is six frames, so the state holds through the entry frame and five
    // more and ends on the one after.
    RunFrames(5);
    EXPECT_TRUE(IsIn(*hero, "blink"));
    RunFrames();
    EXPECT_TRUE(IsIn(*hero, "idle01"));
    // The clip reaches its last key before the state is left, and the value stays because Idle
    // drives Level alone.
    EXPECT_EQ(cue->Step, 2);
    EXPECT_THAT(cue->heard, ElementsAre("clap"));

    hero->SetTrigger("attack");
    RunFrames();
    EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsTag("fight"));
    // Without a motion the state counts as one second long, so an exit time of 0.5 means 15
    // frames. The trigger is spent by the transition that it fires; otherwise the any-state
    // transition would lead back to attack.
    RunFrames(14);
    EXPECT_TRUE(IsIn(*hero, "attack"));
    RunFrames();
    EXPECT_TRUE(IsIn(*hero, "idle01"));

    // A second animator has its own copy of the behaviour, which counts its own entries.
    const Ref<Animator> other = Spawn("Other");
    RunFrames();
    const int idle = Animator::StringToHash("idle01");
    // The hash is that of the short name, without the layer. The note about three moves appears
    // once for Hero, as the counter goes on past three and is not reset by a new entry.
    EXPECT_THAT(StateTracker::log,
                ElementsAre(Format("Hero enters {0} in 0, 1", idle), "Hero moved thrice",
                            Format("Hero leaves {0}", idle), Format("Hero enters {0} in 0, 2", idle),
                            Format("Hero leaves {0}", idle), Format("Hero enters {0} in 0, 3", idle),
                            Format("Other enters {0} in 0, 1", idle)));
}

TEST_F(AnimatorTest, PlaysAStateByNameAndClipsThatAnOverrideReplaces) {
    const Ref<Animator> hero = Spawn("Hero");
    hero->SetController(bundle->Load<AnimatorOverrideController>("Quiet"));
    RunFrames();
    // The override swaps Idle's clip for Calm, whose curve is a constant -1, while the states and
    // their names stay as they were.
    EXPECT_EQ(hero->GetComponent<Cue>()->Level, -1);
    EXPECT_EQ(hero->GetCurrentAnimatorClipInfo(0).at(0).clip->Name(), "Calm");

    hero->Play("blink", 0, 0.5f);
    // Play takes effect in the next step, so the old state is still reported here.
    EXPECT_TRUE(IsIn(*hero, "idle01"));
    RunFrames();
    EXPECT_TRUE(IsIn(*hero, "blink"));
    // The start at 0.5 is a share of the clip, and the frame adds (1/30) / 0.2 = 1/6 to it.
    EXPECT_NEAR(hero->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 1.0f / 6, 1e-4f);
    EXPECT_TRUE(hero->HasState(0, Animator::StringToHash("attack")));
    EXPECT_FALSE(hero->HasState(0, Animator::StringToHash("run")));

    // A behaviour that swaps the controller while the animator steps has it take effect after the step.
    hero->Play("swap");
    RunFrames();
    EXPECT_TRUE(IsIn(*hero, "still"));
    RunFrames();
    EXPECT_EQ(hero->GetComponent<Cue>()->Level, -1);

    // The current controller is now Still, which has neither parameters nor a state called run, so
    // each of these two calls logs one message and does not throw.
    hero->SetBool("speed", true);
    hero->Play("run");
    EXPECT_EQ(std::ranges::count_if(messages,
                                    [](const std::string& line) {
                                        return line.find("no parameter") != std::string::npos ||
                                               line.find("no state") != std::string::npos;
                                    }),
              2);
}

} // namespace
} // namespace Testing
