/*
 * Packs a bundle with one clip and one panel, plays the clip frame by frame, and checks what it
 * did to the panel and its child Lamp. Curves from the JSON drive the panel's scale and the fields
 * of the Lamp's Cue, while the clip's events arrive as strings in the heard list of the panel's
 * own Cue. Tests advance time with RunFrames at 30 frames a second, so the expected values follow
 * from the number of frames run. The fixture loads and clones the panel anew for each test.
 */
#include "animation/animation.h"
#include "animation/cue.h"
#include "bundle/bundle.h"
#include "runtime/format.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using AnimationTest = EngineTest;

// 0.3 seconds: nine frames.
const Files Clips = {
    {"bundles/ui/Pop.anim", R"({
        "Curves": [
            {"type": "Transform", "property": "LocalScale.x", "curve": [[0, 0, 10, 10], [0.3, 3, 10, 10]]},
            {"path": "Lamp", "type": "Cue", "property": "Level", "curve": [[0, 0, 2, 2], [0.3, 0.6, 2, 2]]},
            {"path": "Lamp", "type": "Cue", "property": "Lit", "curve": [[0, 0], [0.3, 1]]},
            {"path": "Lamp", "type": "Cue", "property": "Step", "curve": [[0, 0, 10, 10], [0.3, 3, 10, 10]]}
        ],
        "Events": [{"time": 0.3, "functionName": "OnKeyFrameS", "stringParameter": "end"},
                   {"time": 0, "functionName": "OnKeyFrameI", "intParameter": 7},
                   {"time": 0.1, "functionName": "Clap"}]
    })"},
    {"bundles/ui/Panel.template", R"({
        "components": {"Animation": {"Clip": "|Pop"}, "Cue": {}},
        "children": [{"name": "Lamp", "components": {"Cue": {}}}]
    })"},
};

class ClipTest : public AnimationTest {
protected:
    ClipTest() {
        Pack(Clips);
        bundle = Bundle::LoadFromFile(BundlePath("ui"));
        panel = Clone(*bundle->Load<Animation>("Panel"));
        lamp = panel->transform().Find("Lamp")->GetComponent<Cue>();
    }

    // Events reach the Cue beside the Animation, not the Lamp's, although curves address the Lamp
    // by path.
    std::vector<std::string>& Heard() { return panel->GetComponent<Cue>()->heard; }

    Ref<Bundle> bundle;
    Ref<Animation> panel;
    Ref<Cue> lamp;
};

TEST_F(ClipTest, AClipFromABundleDrivesPropertiesAndRaisesEventsAsItPlays) {
    ASSERT_TRUE(panel->IsPlaying("Pop"));
    RunFrames(3);
    // Three frames are 0.1 s. Tangents equal to the slope make the curves straight, so the scale
    // is 10 * 0.1 = 1 and Level is 2 * 0.1 = 0.2. Lit has keys without tangents and holds its
    // first value until 0.3 s.
    EXPECT_NEAR(panel->transform().LocalScale().x, 1, 1e-4f);
    EXPECT_EQ(panel->transform().LocalScale().y, 1);
    EXPECT_NEAR(lamp->Level, 0.2f, 1e-4f);
    EXPECT_EQ(std::tuple(lamp->Lit, lamp->Step), std::tuple(false, 1));
    // Events come in order of time, although the JSON lists the one at 0.3 s first.
    EXPECT_THAT(Heard(), ElementsAre("i7", "clap"));
    EXPECT_TRUE(lamp->heard.empty());

    RunFrames(6);
    EXPECT_NEAR(panel->transform().LocalScale().x, 3, 1e-4f);
    EXPECT_EQ(std::tuple(lamp->Lit, lamp->Step), std::tuple(true, 3));
    EXPECT_THAT(Heard(), ElementsAre("i7", "clap", "send"));
    EXPECT_FALSE(panel->IsPlaying());

    RunFrames(3);
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(ClipTest, AWrapModeDecidesWhatHappensAtTheEnd) {
    const struct {
        WrapMode mode;
        bool playsOn;
        int claps;
        float scale;
    } cases[] = {
        {WrapMode::Once, false, 1, 3},
        {WrapMode::Loop, true, 2, 7.0f / 3},
        {WrapMode::PingPong, true, 2, 2.0f / 3},
        {WrapMode::ClampForever, true, 1, 3},
    };
    // 16 frames: into the second cycle of a loop, and on the way back of a ping-pong.
    for (const auto& [mode, playsOn, claps, scale] : cases) {
        panel->GetState("Pop")->SetWrap(mode);
        // The expected values count from time 0, so Play has to start over even while the previous
        // row's clip is still looping.
        panel->Play("Pop");
        Heard().clear();
        RunFrames(16);
        EXPECT_EQ(panel->IsPlaying(), playsOn) << static_cast<int>(mode);
        EXPECT_EQ(std::ranges::count(Heard(), "clap"), claps) << static_cast<int>(mode);
        // 16 frames are 0.533 s. A loop is 0.233 s into its second cycle, giving 7/3; a ping-pong
        // is 0.067 s short of being back at 0.6 s, giving 2/3. Both have passed the clap at 0.1 s
        // twice.
        EXPECT_NEAR(panel->transform().LocalScale().x, scale, 1e-3f) << static_cast<int>(mode);
    }
}

TEST_F(ClipTest, AHugeTimeOrSpeedOfARepeatingClipRaisesABoundedNumberOfEvents) {
    for (const WrapMode mode : {WrapMode::Loop, WrapMode::PingPong}) {
        for (const auto& [time, speed] :
             {std::pair(1e9f, 1.0f), std::pair(0.0f, 1e30f), std::pair(0.0f, 1e5f)}) {
            SCOPED_TRACE(Format("{0} {1} {2}", static_cast<int>(mode), time, speed));
            const Ref<AnimationState> pop = panel->GetState("Pop");
            pop->SetWrap(mode);
            panel->Play("Pop");
            // Time is set after Play, which would otherwise start the clip over.
            pop->SetTime(time);
            pop->SetSpeed(speed);
            Heard().clear();
            // At a speed of 1e5 one frame covers about 3,333 s, over 11,000 cycles of 0.3 s, so
            // the limit on cycles per frame is what bounds the list.
            RunFrames(3);
            // Three frames of 64 cycles each, with three events that a ping-pong passes twice.
            EXPECT_LE(Heard().size(), 3u * 64 * 3 * 2);
        }
    }
}

TEST_F(ClipTest, AClipsStateIsNoLongerTrackedOnceThePlayerDropsItOrIsDestroyed) {
    const Ref<AnimationState> replaced = panel->GetState("Pop");
    const Ref<AnimationClip> clip = replaced->Clip();
    panel->AddClip(clip, "Pop");
    const Ref<AnimationState> removed = panel->GetState("Pop");
    ASSERT_TRUE(removed && removed->IsTracked());
    panel->RemoveClip("Pop");
    panel->AddClip(clip, "Pop");
    const Ref<AnimationState> kept = panel->GetState("Pop");
    // The test still holds all three references; each turns false because the player gave up its
    // state: by a clip added under the same name, by RemoveClip, and at last by its own
    // destruction.
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(removed);
    EXPECT_TRUE(kept);
    Destroy(panel);
    RunFrames();
    EXPECT_FALSE(kept);
}

TEST_F(ClipTest, AnEventWithoutAReceiverIsAnErrorThatNamesIt) {
    const auto clip = New<AnimationClip>();
    clip->AddEvent(New<AnimationEvent>(0, "Whistle"));
    panel->AddClip(clip, "Quiet");
    panel->Play("Quiet");
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Whistle")));
    EXPECT_FALSE(panel->Play("Missing"));
}

} // namespace
} // namespace Testing
