/*
 * Checks small scene components by running frames and looking at the objects they act on: timed
 * hiding and destruction, delayed calls and animations, blinking, fading, mesh merging, pose
 * copying, tilting and platform switches. Tests for animations clone a character from a bundle
 * packed on first use. Most fields are assigned right after a component is added, before the frame
 * in which it first reads them. References that test false are used to see that an object has been
 * destroyed.
 */
#include "animation/animator.h"
#include "animation/animator_state_info.h"
#include "bundle/bundle.h"
#include "input/gyroscope.h"
#include "input/input.h"
#include "media/scene_components/auto_deactive.h"
#include "media/scene_components/combine_children_meshes.h"
#include "media/scene_components/fx_life_time.h"
#include "media/scene_components/mopher_controler.h"
#include "media/scene_components/mutil_anim_controler.h"
#include "media/scene_components/platform_enabled.h"
#include "media/scene_components/play_single_anim.h"
#include "media/scene_components/render_fadeout.h"
#include "media/scene_components/scene_tilter.h"
#include "media/scene_components/transform_sync.h"
#include "media/scene_components/zq_delay_behaviour.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "scene/time.h"
#include "scene/transform.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

// A small state machine: idle01 leads to blink, and stand leads to wink or blink, each when its
// bool is set. The states blink, wink and run have no way out, so a state once entered can still
// be checked several frames later.
const Files Character = {
    {"bundles/fx/Character.controller", R"({
        "Parameters": [{"name": "blink", "type": "Bool"}, {"name": "wink", "type": "Bool"}],
        "Layers": [{"defaultState": "idle01", "states": [
            {"name": "idle01", "transitions": [{"to": "blink", "conditions": [{"mode": "If", "parameter": "blink"}]}]},
            {"name": "stand", "transitions": [{"to": "wink", "conditions": [{"mode": "If", "parameter": "wink"}]},
                                              {"to": "blink", "conditions": [{"mode": "If", "parameter": "blink"}]}]},
            {"name": "blink"}, {"name": "wink"}, {"name": "run"}
        ]}]
    })"},
    {"bundles/fx/Character.template", R"({"components": {"Animator": {"Controller": "|Character"}}})"},
};

class SceneComponentsTest : public EngineTest {
protected:
    Ref<Animator> Character(std::string name = "Character") {
        // Packed and loaded once per test; each call then clones its own animator, so several
        // characters can be in different states.
        if (!bundle) {
            Pack(Testing::Character);
            bundle = Bundle::LoadFromFile(BundlePath("fx"));
        }
        const Ref<Animator> animator = Clone(*bundle->Load<Animator>("Character"));
        animator->SetName(std::move(name));
        return animator;
    }

    static bool IsIn(const Animator& animator, std::string_view state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    // Runs frames until the condition holds and returns the time to the nearest second. A
    // condition already met gives 0, and the limit of 3000 frames makes one that is never met fail
    // its comparison instead of running forever.
    static int SecondsUntil(const std::function<bool()>& condition) {
        int frames = 0;
        while (!condition() && frames < 3000) {
            RunFrames();
            ++frames;
        }
        return static_cast<int>(std::lround(static_cast<float>(frames) * FrameLength));
    }

    Ref<Bundle> bundle;
};

TEST_F(SceneComponentsTest, TimedEffectsRestartTheirWaitAndNeverOutliveAHiding) {
    const auto hider = Spawn<ZqPlugins::AutoDeactive>("Hint");
    RunFrames(180);
    // Hiding and showing must start the wait anew. If the 180 frames before counted, the measured
    // time would come out below the full 10 seconds.
    hider->sceneObject().SetActive(false);
    hider->sceneObject().SetActive(true);
    EXPECT_EQ(SecondsUntil([&] { return !hider->sceneObject().ActiveSelf(); }), 10);

    const auto lasting = Spawn<ZqPlugins::FXLifeTime>("Spark");
    lasting->lifeTime = 1;
    const auto kept = Spawn<ZqPlugins::FXLifeTime>("Smoke");
    // Without the automatic end the object outlasts its time, but hiding it still destroys it, so
    // an effect that is hidden cannot be shown again.
    kept->autoDestory = false;
    EXPECT_EQ(SecondsUntil([&] { return !lasting; }), 1);
    RunFrames(30);
    ASSERT_TRUE(kept);
    kept->sceneObject().SetActive(false);
    RunFrames();
    EXPECT_FALSE(kept);
}

TEST_F(SceneComponentsTest, ADelayedCallbackGetsItsObject) {
    const auto delay = Spawn<ZqDelayBehaviour>("Later");
    delay->delayTime = 0.5f;
    Ref<SceneObject> called;
    delay->callback = [&](const Ref<SceneObject>& object) { called = object; };
    // Starts the wait by hand, after the time and callback are set. 12 frames are less than the
    // 0.5 seconds and 17 are more.
    delay->OnStart();
    RunFrames(12);
    EXPECT_FALSE(called);
    RunFrames(5);
    EXPECT_EQ(called, Ref<SceneObject>(delay->sceneObject()));
}

TEST_F(SceneComponentsTest, ADelayedAnimationPlaysOnTheAnimatorBelowAndNotWhileHidden) {
    const auto character = Character();
    const auto parent = New<SceneObject>("Parent");
    character->transform().SetParent(Ref<Transform>(parent->transform()));
    // The component sits on the parent while the animator is on the child, so it has to search
    // below its own object.
    const auto player = parent->AddComponent<PlaySingleAnim>();
    player->animName = "run";

    // The play request waits: after 5 frames the character is still idle, and after 7 it runs.
    player->PlayAnim();
    RunFrames(5);
    EXPECT_TRUE(IsIn(*character, "idle01"));
    RunFrames(2);
    EXPECT_TRUE(IsIn(*character, "run"));

    parent->SetActive(false);
    // A request made while the object is inactive is dropped and not kept for later. The 10 frames
    // are longer than the delay, so a postponed "stand" would have shown.
    player->PlayAnim("stand");
    parent->SetActive(true);
    RunFrames(10);
    EXPECT_TRUE(IsIn(*character, "run"));
}

TEST_F(SceneComponentsTest, CharactersBlinkOnTheirFirstIdleFrameAndOnlyInTheirStates) {
    const auto idle = Character("Idle");
    const auto mopher = idle->sceneObject().AddComponent<MopherControler>();
    RunFrames();
    EXPECT_TRUE(IsIn(*idle, "blink"));
    // The parameter is taken back once the transition has begun; left on, it would trigger a blink
    // again whenever the character returned to idle01.
    EXPECT_FALSE(idle->GetBool("blink")) << "true only in the frame of the blink";
    EXPECT_GE(mopher->x, 1);
    EXPECT_LE(mopher->x, 4);

    const auto running = Character("Running");
    // A running character is outside the states in which blinking is allowed, so it must stay in
    // run.
    running->Play("run");
    running->sceneObject().AddComponent<MopherControler>();
    const auto standing = Character("Standing");
    standing->Play("stand");
    const auto multi = standing->sceneObject().AddComponent<MutilAnimControler>();
    // The condition and the list of states come from fields here, so this character winks out of
    // stand, a state the other component does not act on.
    multi->animConditionName = "wink";
    multi->skinAnimNames = {"stand"};
    RunFrames(5);
    EXPECT_TRUE(IsIn(*running, "run"));
    EXPECT_TRUE(IsIn(*standing, "wink"));
    // The next blink is set at least 2 seconds after the last one; up to 5 frames of that wait may
    // have passed by now.
    EXPECT_GE(multi->next_blink_time - Time::Now(), 2 - 5 * FrameLength);
}

TEST_F(SceneComponentsTest, AFadeSetsTheRemainingFractionAsAlphaAndOwnsItsCopies) {
    const auto renderer = Spawn<MeshRenderer>("Glow");
    const auto shared = New<Material>();
    shared->SetColor("_TintColor", {1, 0.5f, 0.5f, 0.4f});
    renderer->SetSharedMaterial(shared);
    const auto fade = renderer->sceneObject().AddComponent<RenderFadeout>();
    RunFrames();
    ASSERT_EQ(fade->mats.size(), 1u);
    // The component fades its own copy, since the shared material may be in use by other
    // renderers.
    const Ref<Material> copy = fade->mats[0];
    EXPECT_NE(copy, shared);

    // A duration of 0 starts no fade and leaves the alpha at 0.4, where a remaining fraction would
    // need a division by zero.
    fade->Fadeout(0);
    RunFrames();
    EXPECT_EQ(copy->GetColor("_TintColor").a, 0.4f);
    fade->Fadeout(2);
    RunFrames();
    // The alpha is the remaining fraction itself and is not multiplied by the original 0.4, so it
    // jumps to nearly 1 when the fade begins. The other channels stay as they were.
    EXPECT_NEAR(copy->GetColor("_TintColor").a, 1 - FrameLength / 2, 1e-4f);
    EXPECT_EQ(copy->GetColor("_TintColor").g, 0.5f);
    RunFrames(60);
    EXPECT_EQ(copy->GetColor("_TintColor").a, 0);
    EXPECT_EQ(shared->GetColor("_TintColor").a, 0.4f);

    // The copies belong to the fade, so they have to go with its object.
    Destroy(renderer->sceneObject());
    RunFrames();
    EXPECT_FALSE(copy);
}

TEST_F(SceneComponentsTest, ChildMeshesMergeInWorldSpaceOnANewRootObject) {
    const auto root = New<SceneObject>("Props");
    const auto material = New<Material>();
    for (const float x : {-2.0f, 2.0f}) {
        const auto child = New<SceneObject>("Box", root->transform());
        child->transform().SetPosition({x, 1, 0});
        child->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        child->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    const auto combiner = root->AddComponent<ZqPlugins::CombineChildrenMeshes>();
    RunFrames();

    const Ref<SceneObject> combined = combiner->combineGameObj;
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->Name(), "combineGameObj");
    // The merged object has no parent, since its vertices are already in world space and a
    // parent's transform would move them a second time.
    EXPECT_FALSE(combined->transform().Parent());
    const auto mesh = combined->GetComponent<MeshFilter>()->SharedMesh();
    const int cube = Mesh::Cube()->VertexCount();
    ASSERT_EQ(mesh->VertexCount(), 2 * cube);
    EXPECT_EQ(mesh->Triangles().size(), 2 * Mesh::Cube()->Triangles().size());
    // Each cube's vertices are moved by its position: the first copy sits at x = -2, and the
    // second starts right after it at x = 2.
    EXPECT_EQ(mesh->Vertices()[0], Mesh::Cube()->Vertices()[0] + Vector3(-2, 1, 0));
    EXPECT_EQ(mesh->Vertices()[static_cast<std::size_t>(cube)],
              Mesh::Cube()->Vertices()[0] + Vector3(2, 1, 0));
    // Indices of the second cube are raised by the vertex count of the first; otherwise its
    // triangles would be drawn with the first cube's vertices.
    EXPECT_EQ(mesh->Triangles()[Mesh::Cube()->Triangles().size()], cube + Mesh::Cube()->Triangles()[0]);
    EXPECT_EQ(combined->GetComponent<MeshRenderer>()->SharedMaterial(), material);
    // The source objects are hidden so that the boxes are not drawn twice.
    EXPECT_FALSE(root->transform().GetChild(0).sceneObject().ActiveSelf());
}

TEST_F(SceneComponentsTest, APoseCopyFollowsItsPathOrSaysWhereItBroke) {
    const auto model = New<SceneObject>("Model");
    const auto arm = New<SceneObject>("Arm", model->transform());
    const auto hand = New<SceneObject>("Hand", arm->transform());
    const auto rig = New<SceneObject>("Rig");
    rig->AddComponent<TransformSync>()->target = model;
    const auto pose = New<SceneObject>("Pose", rig->transform());
    pose->transform().SetLocalPosition({1, 2, 3});
    pose->transform().SetLocalScale({2, 2, 2});
    const auto item = pose->AddComponent<TransformSyncItem>();
    item->targetPath = "Arm/Hand";
    item->local = true;
    // An inactive pose must still be found by Sync.
    pose->SetActive(false);

    rig->GetComponent<TransformSync>()->Sync();
    EXPECT_EQ(hand->transform().LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(hand->transform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_THAT(messages, testing::Contains("同步位置：Arm/Hand 完成！"));

    // Now world positions are copied: the rig at x = 10 moves the pose to (11, 2, 3), and the hand
    // takes that place whatever its parents are.
    item->local = false;
    rig->transform().SetPosition({10, 0, 0});
    item->DoSync();
    EXPECT_EQ(hand->transform().Position(), (Vector3{11, 2, 3}));

    item->targetPath = "Arm/Leg/Foot";
    // Moves the pose to (10, 0, 0) in the world, so a copy made in spite of the broken path would
    // show on the hand.
    pose->transform().SetLocalPosition({0, 0, 0});
    item->DoSync();
    EXPECT_EQ(hand->transform().Position(), (Vector3{11, 2, 3}));
    // The message names the first step that was not found: Arm exists, so the search stops at Leg.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("同步位置错误！ 路径查找失败： targetPathArm/Leg/Foot,current path:Leg"));

    item->targetPath = "";
    item->DoSync();
    EXPECT_EQ(model->transform().Position(), (Vector3{0, 0, 0})) << "an empty path is not the target itself";
    EXPECT_THAT(TakeErrors(), ElementsAre("同步位置错误！ 路径查找失败： targetPath,current path:"));
}

TEST_F(SceneComponentsTest, ASceneTiltsWithGravityOrWithADrag) {
    Gyroscope::SetIsAvailable(true);
    const auto scene = New<SceneObject>("Table");
    const auto tilter = Spawn<SensorRotator>("Tilt");
    tilter->ObjScene = scene;
    EXPECT_TRUE(Gyroscope::Enabled());
    // Read through limitAngle, so that a tilt to the other side compares as a negative angle.
    const auto angles = [&] { return tilter->limitAngle(scene->transform().LocalEulerAngles()); };

    Gyroscope::SetGravity({0, -1, 0});
    RunFrames();
    EXPECT_NEAR(angles().x, 20, 1e-3f);
    Gyroscope::SetGravity({0, 0, -1});
    RunFrames();
    EXPECT_NEAR(angles().x, -12, 1e-3f);
    EXPECT_NEAR(angles().y, 0, 1e-3f);

    Gyroscope::SetIsAvailable(false);
    // The scene is turned back to zero and the first component is disabled below, so the angles
    // that follow come from the drag alone.
    scene->transform().SetLocalEulerAngles({});
    const auto dragged = Spawn<LodingSceneControl>("Drag");
    dragged->ObjScene = scene;
    EXPECT_FALSE(dragged->sensorEnable);
    tilter->SetEnabled(false);
    Input::FeedMouseMove({100, 100});
    // The frame with the press fixes where the drag starts. Moving on from x = 100 to 200 then
    // turns the scene by 5 degrees, or 0.05 per pixel.
    Input::FeedMouseButton(0, true);
    RunFrames();
    Input::FeedMouseMove({200, 100});
    RunFrames();
    EXPECT_NEAR(angles().y, 5, 1e-3f);
    Input::FeedMouseButton(0, false);
    RunFrames();
    Input::FeedMouseMove({300, 100});
    RunFrames();
    EXPECT_NEAR(angles().y, 5, 1e-3f) << "released, the drag is over";
    EXPECT_THAT(messages, testing::Contains("LodingSceneControl"));

    // Closing destroys the scene object and also switches the gyroscope off, which the first
    // component had turned on.
    dragged->CloseScene();
    RunFrames();
    EXPECT_FALSE(scene);
    EXPECT_FALSE(Gyroscope::Enabled());
}

TEST_F(SceneComponentsTest, APlatformSwitchShowsWhatTheAndroidBuildShows) {
    const auto shown = New<SceneObject>("Shown");
    // Both objects start in the state opposite to the expected one, so the test fails if the
    // switch does nothing.
    shown->SetActive(false);
    const auto hidden = New<SceneObject>("Hidden");
    const auto on = Spawn<PlatformEnabled>("On");
    on->target = shown;
    on->enabledOnAndroid = true;
    const auto off = Spawn<PlatformEnabled>("Off");
    off->target = hidden;
    // The flags for the other platforms are set and the Android one is not, so the object must
    // still be hidden.
    off->enabledOnEditor = true;
    off->enabledOnIOS = true;
    RunFrames();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
}

} // namespace
} // namespace Testing
