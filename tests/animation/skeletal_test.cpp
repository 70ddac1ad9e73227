/*
 * Plays animations of a three-bone figure and checks the resulting bones, mesh, listener calls and
 * pixels. Each frame advances the tracks of the AnimationState, poses the bones, computes their
 * world transforms and builds the mesh from them. The fixture attaches its listeners before the
 * first frame, so the heard list also holds the start of the animation named in the template.
 * Tests steer track 0 through SetAnimation, AddAnimation and SetMix, and one does so from a Lua
 * script. The last test draws a second figure on a canvas.
 */
#include "animation/skeletal/skeleton_graphic.h"
#include "bundle/bundle.h"
#include "core/utils/cipher/zq_util.h"
#include "lua/lua_state.h"
#include "render/drawing_fixture.h"
#include "runtime/format.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Engine::Skeletal;
using testing::ElementsAre;

// The arm starts 10 from the root and the hand 5 further on. Wave turns the arm from 0 to 90
// degrees in one second, grow lasts 0.5 s though its single key is at time 0, and blink has no
// length at all.
const Files Figure = {
    {"bundles/figures/Waver.skeleton", R"({
        "Bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "length": 5},
                  {"name": "hand", "parent": "arm", "x": 5}],
        "Slots": [{"name": "palm", "bone": "hand", "width": 2, "height": 2, "uv": [0.5, 0, 0.5, 1]}],
        "Animations": [
            {"name": "wave", "tracks": [{"bone": "arm", "kind": "Rotate", "keys": [{"time": 0}, {"time": 1, "x": 90}]}],
             "events": [{"time": 0.5, "name": "hi", "intValue": 3}]},
            {"name": "grow", "duration": 0.5,
             "tracks": [{"bone": "root", "kind": "Scale", "keys": [{"x": 2, "y": 2}]}]},
            {"name": "blink"}
        ]
    })"},
    {"bundles/figures/Waver.template",
     R"({"components": {"SkeletonGraphic": {"Data": "|Waver", "StartingAnimation": "wave", "StartingLoop": false}}})"},
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_LT(Vector2::Distance(actual, expected), 1e-3f)
        << actual.ToString() << " is not " << expected.ToString();
}

class SkeletalTest : public EngineTest {
protected:
    SkeletalTest() {
        Pack(Figure);
        graphic = Clone(*Bundle::LoadFromFile(BundlePath("figures"))->Load<SkeletonGraphic>("Waver"));
        state = graphic->AnimationState();
        const auto note = [this](const char* what) {
            return TrackEntryDelegate([this, what](const Ref<TrackEntry>& entry) {
                // The inner brackets build a std::string first; without them two character
                // pointers would be added, which does not compile.
                heard.push_back(what + (" " + entry->Animation()->name));
            });
        };
        state->Start += note("start");
        state->Complete += note("complete");
        state->End += note("end");
        state->EventFired += [this](const Ref<TrackEntry>&, const Ref<TrackEvent>& event) {
            heard.push_back(Format("{0} {1} at {2}", event->ToString(), event->Int(), event->Time()));
        };
    }

    Ref<SkeletonGraphic> graphic;
    Ref<AnimationState> state;
    std::vector<std::string> heard;
};

TEST_F(SkeletalTest, BonesFollowTheirTimedTracksAndTheMeshFollowsTheBones) {
    RunFrames(15);
    const Ref<Bone> hand = graphic->Skeleton()->FindBone("hand");
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(graphic->Skeleton()->FindBone("arm")->WorldRotation(), 45, 1e-3f);
    // After 15 frames, 0.5 s, the arm stands at 45 degrees, so the hand is 5 * sqrt(0.5) to the
    // right of and above the arm's start at (10, 0). Seen from the hand, that start lies 5 back
    // along the arm.
    ExpectNear({hand->WorldX(), hand->WorldY()}, {10 + 5 * half, 5 * half});
    ExpectNear(hand->WorldToLocal({10, 0}), {-5, 0});

    const MeshGeneratorBuffers& mesh = *graphic->Mesh();
    ASSERT_EQ(mesh.vertexCount, 4);
    // The palm is 2 by 2 around the hand. Turned by 45 degrees, its corner (-1, -1) moves to (0,
    // -sqrt(2)) straight below the hand, and the opposite corner to the same distance above it.
    ExpectNear(mesh.vertexBuffer[0].XY(), {10 + 5 * half, 5 * half - 2 * half});
    ExpectNear(mesh.vertexBuffer[2].XY(), {10 + 5 * half, 5 * half + 2 * half});
    // The slot's uv holds an origin and a size, so the right edge is at 0.5 + 0.5 = 1.
    ExpectNear(mesh.uvBuffer[1], {1, 0});
    EXPECT_THAT(heard, ElementsAre("start wave", "hi 3 at 0.5"));

    // Someone may move a bone between the pose and the world transforms.
    graphic->BonesPosed += [](const Ref<SkeletonGraphic>& posed) { posed->Skeleton()->RootBone()->Y = 100; };
    RunFrames(30);
    // At 1.5 s the animation that does not loop is past its end and holds its last pose. The root
    // raised to 100 carries the upright arm, which puts the hand at 100 + 5.
    EXPECT_NEAR(graphic->Skeleton()->FindBone("arm")->WorldRotation(), 90, 1e-3f);
    EXPECT_NEAR(hand->WorldY(), 105, 1e-3f);
    // Completion comes without an end, since the finished entry stays current on its track.
    EXPECT_THAT(heard, ElementsAre("start wave", "hi 3 at 0.5", "complete wave"));
    EXPECT_TRUE(state->GetCurrent(0)->IsComplete());
}

TEST_F(SkeletalTest, TheFrameworkAddsAndRemovesCompletionListeners) {
    int completions = 0;
    const TrackEntryDelegate listener([&](const Ref<TrackEntry>&) { ++completions; });
    ZqFrame::ZqUtil::AddComplete(state, listener);
    // One frame more than the second that wave lasts, so that its end is surely passed.
    RunFrames(31);
    EXPECT_EQ(completions, 1);

    ZqFrame::ZqUtil::SubComplete(state, listener);
    state->SetAnimation(0, "wave", false);
    RunFrames(31);
    EXPECT_EQ(completions, 1);
    // The fixture's own listener hears the second completion, which shows that the event was
    // raised and that just the removed listener missed it.
    EXPECT_EQ(std::ranges::count(heard, "complete wave"), 2);
}

TEST_F(SkeletalTest, ATrackLoopsQueuesAndBlendsIntoTheNextAnimation) {
    state->SetAnimation(0, "wave", true);
    state->Data()->SetMix("wave", "grow", 0.2f);
    state->AddAnimation(0, "grow", false, 1.45f);
    // Frame 43 is at 1.433 s and frame 44 at 1.467 s, so the delay of 1.45 s lets grow start in
    // the last of these frames.
    RunFrames(44);
    EXPECT_THAT(heard, ElementsAre("start wave", "hi 3 at 0.5", "complete wave", "start grow"));

    // Halfway through the blend; the arm goes on waving, as nothing of the new animation moves it.
    RunFrames(3);
    // Three frames are 0.1 s of the 0.2 s mix, so the scale is halfway between 1 and 2.
    EXPECT_NEAR(graphic->Skeleton()->RootBone()->ScaleX, 1.5f, 1e-3f);
    // Wave is at 47/30 = 1.567 s, which is 0.567 s into its second cycle, and 0.567 * 90 = 51.
    EXPECT_NEAR(graphic->Skeleton()->FindBone("arm")->WorldRotation(), 51, 1e-2f);
    RunFrames(4);
    EXPECT_EQ(heard.back(), "end wave");

    RunFrames(10);
    // Wave passes its event at 1.5 s while blending out, and no second hi is heard: an entry on
    // its way out no longer raises its events.
    EXPECT_THAT(heard, ElementsAre("start wave", "hi 3 at 0.5", "complete wave", "start grow", "end wave",
                                   "complete grow"));
    EXPECT_EQ(graphic->Skeleton()->RootBone()->ScaleX, 2);
    EXPECT_THROW(state->SetAnimation(0, "jump", false), ArgumentError);
}

// Blink has no length, so each queued copy is complete as soon as it starts and the listener
// queues the next. More than three completions in three frames show that several fit into one
// frame; fewer than 60 show that a frame stops following the chain.
TEST_F(SkeletalTest, AListenerThatQueuesAnEmptyAnimationAtEachCompletionLetsTheFrameEnd) {
    int completions = 0;
    state->Complete += TrackEntryDelegate([&](const Ref<TrackEntry>&) {
        ++completions;
        state->AddAnimation(0, "blink", false, 0);
    });
    state->SetAnimation(0, "blink", false);
    RunFrames(3);
    EXPECT_GT(completions, 3);
    EXPECT_LT(completions, 3 * 20);
}

TEST_F(SkeletalTest, ChangingTheAnimationDuringEveryBlendKeepsOneEntryBlendingOut) {
    // A mix is set for an ordered pair, so each direction needs its own. At one second it far
    // outlasts the single frame between two changes.
    state->Data()->SetMix("wave", "grow", 1);
    state->Data()->SetMix("grow", "wave", 1);
    state->SetAnimation(0, "wave", true);
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames();
        state->SetAnimation(0, frame % 2 == 0 ? "grow" : "wave", true);
    }
    RunFrames();
    const Ref<TrackEntry> current = state->GetCurrent(0);
    ASSERT_TRUE(current->MixingFrom());
    // The chain has one link: an entry that was still blending out is ended when a further
    // animation takes over, so the chain does not grow by one entry per change.
    EXPECT_FALSE(current->MixingFrom()->MixingFrom());
    // The test sets 1 + 50 entries. One is current and one is blending out, which leaves 49 ended.
    // The template's wave, replaced before a frame ran, adds no end.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "end wave") +
                  std::count(heard.begin(), heard.end(), "end grow"),
              49);
}

TEST_F(SkeletalTest, AHugeTimeOrSpeedRaisesABoundedNumberOfEventsAndCompletions) {
    for (const auto& [time, speed] : {std::pair(1e9f, 1.0f), std::pair(0.0f, 1e30f), std::pair(0.0f, 1e6f)}) {
        SCOPED_TRACE(Format("{0} {1}", time, speed));
        heard.clear();
        // The track time belongs to the new entry and the time scale to the whole state, so both
        // are set for each pair of values.
        state->SetAnimation(0, "wave", true)->SetTrackTime(time);
        state->SetTimeScale(speed);
        RunFrames(3);
        // At a scale of 1e6 one frame covers about 33,333 cycles of wave, each with an event and a
        // completion, so the list stays this short just because the cycles handled per frame are
        // limited.
        EXPECT_LE(heard.size(), 3u * 3 * 64 + 3);
    }
}

TEST_F(SkeletalTest, AScriptPlaysAnAnimationAndHearsItComplete) {
    const auto lua = New<LuaState>();
    lua->Binder().Export(TypeOf<SkeletonGraphic>());
    lua->Globals()->Set("graphic", graphic);
    lua->DoString(R"lua(
        local state = graphic.AnimationState
        local entry = state:SetAnimation(0, "grow", false)
        assert(not entry.Loop and entry.Animation.name == "grow")
        state.Complete = state.Complete + function(done) completed = done.Animation.name end
    )lua");
    RunFrames(20);
    // The script's listener writes to a global, which outlives the first chunk and its locals, so
    // a second chunk can read it. The 20 frames cover the 15 that grow needs.
    EXPECT_EQ(lua->DoString("return completed").at(0).ToString(), "grow");
    EXPECT_EQ(graphic->Skeleton()->RootBone()->ScaleX, 2);
    lua->Close();
}

class SkeletonDrawingTest : public DrawingTest {};

TEST_F(SkeletonDrawingTest, TheGraphicDrawsItsSlotsWhereTheBonesHaveThemOnTheCanvas) {
    Pack({{"bundles/figures/Dot.skeleton", R"({
        "Bones": [{"name": "root", "x": 100, "y": 100}, {"name": "arm", "parent": "root", "x": 40}],
        "Slots": [{"name": "dot", "bone": "arm", "width": 20, "height": 20, "color": "#ff0000"}],
        "Animations": [{"name": "turn", "tracks": [{"bone": "root", "kind": "Rotate", "keys": [{"x": 90}]}]}]
    })"}});
    const Ref<Canvas> canvas = MakeOverlay();
    const auto object = New<SceneObject>("Figure", canvas->transform());
    const Ref<RectTransform> rect = object->AddComponent<RectTransform>();
    // With anchors, pivot and position all at zero, the skeleton's origin falls on the canvas
    // corner, so bone coordinates can be read as pixels.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({0, 0});
    const Ref<SkeletonGraphic> graphic = object->AddComponent<SkeletonGraphic>();
    graphic->SetStartingAnimation("turn");
    graphic->SetData(Bundle::LoadFromFile(BundlePath("figures"))->Load<SkeletonData>("Dot"));

    const Ref<Texture2D> shot = DrawFrame();
    // The arm rests 40 to the right of the root at (100, 100). The single key turns the root by 90
    // degrees from the start, which moves the dot from (140, 100) to (100, 140); the old place
    // must stay black.
    EXPECT_THAT(PixelAt(*shot, 100, 140), IsColor({255, 0, 0}));
    EXPECT_THAT(PixelAt(*shot, 140, 100), IsColor({0, 0, 0}));
}

} // namespace
} // namespace Testing
