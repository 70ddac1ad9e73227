/*
 * Runs camera focus moves frame by frame and checks where the rig stands and when the enter and
 * exit events fire. InitSceneCamera puts a controller on the camera's parent, so the tests follow
 * the rig and not the camera. Moves start through the manager, on a controller directly or from
 * fields set beforehand, and the manager swaps the controller to suit the move.
 */
#include "core/log/diagnostic.h"
#include "media/camera/zq_camera_manager.h"
#include "scene/time.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A rig 10 units before the origin, looking along +z, with its camera, and a target at the origin.
class CameraServiceTest : public EngineTest {
protected:
    CameraServiceTest() {
        world = New<SceneObject>("World");
        rig = New<SceneObject>("Rig", world->transform());
        rig->transform().SetPosition({0, 0, -10});
        // The camera must sit below world, because InitSceneCamera looks for it there; the parent,
        // rig, is what gets moved.
        New<SceneObject>("Camera", rig->transform())->AddComponent<Camera>();
        target = New<SceneObject>("Target");
        cameras->CamEnterMovingEvt += [this] { ++entered; };
        cameras->CamExitMovingEvt += [this] { ++exited; };
        cameras->InitSceneCamera(world);
    }

    Vector3 RigAt() const { return rig->transform().Position(); }

    Ref<ZqCameraManager> cameras = Spawn<ZqCameraManager>("System");
    Ref<SceneObject> world;
    Ref<SceneObject> rig;
    Ref<SceneObject> target;
    int entered = 0;
    int exited = 0;
};

// Compares by distance with a tolerance of 0.001, since positions reached by gliding carry float
// rounding.
MATCHER_P(Near, expected, "") {
    return (arg - expected).Magnitude() < 1e-3f;
}

TEST_F(CameraServiceTest, TheSceneCameraGetsAPlainControllerOnItsParent) {
    const Ref<ZqCameraController> controller = cameras->CameraController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(&controller->sceneObject(), rig.Get());
    EXPECT_EQ(controller->Cam().Get(), cameras->UICamera().Get());
    EXPECT_TRUE(controller->Cam()->Orthographic());
    EXPECT_EQ(controller->Cam()->OrthographicSize(), 1);
    rig->AddComponent<ZqCameraTargetFocus>();
    EXPECT_EQ(cameras->GetCameraController<ZqCameraController>().Get(), controller.Get())
        << "a subclass never stands in";

    // A scene without a camera is reported as an error, and the controller found earlier stays in
    // use.
    cameras->InitSceneCamera(New<SceneObject>("Empty"));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("can not find scene camera")));
    EXPECT_EQ(cameras->CameraController().Get(), controller.Get());
}

TEST_F(CameraServiceTest, AFocusGlidesInHoldsGlidesBackAndAnnouncesBothEnds) {
    cameras->CameraFocusTarget(Ref<Transform>(target->transform()), 5);
    EXPECT_EQ(entered, 1);
    RunFrames(5);
    // The rig starts at z -10 and stops 5 units from the target on the same side, raised by 1.
    EXPECT_THAT(RigAt(), Near(Vector3(0, 1, -5)));
    RunFrames(30);
    EXPECT_THAT(RigAt(), Near(Vector3(0, 1, -5))) << "held for a second";
    EXPECT_EQ(exited, 0);
    // The rig still holds at frame 35, is back at its start by frame 47, and the exit event has
    // fired by frame 49.
    RunFrames(12);
    EXPECT_THAT(RigAt(), Near(Vector3(0, 0, -10)));
    RunFrames(2);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(&cameras->CameraController()->GetType(), &TypeOf<ZqCameraController>());
}

TEST_F(CameraServiceTest, AMoveStartedWhenTheLastOneEndsIsTrackedToItsOwnEnd) {
    const Ref<Transform> goal(target->transform());
    bool chained = false;
    cameras->CamExitMovingEvt += [&] {
        // The handler also runs when the chained move ends; without this flag it would start
        // another move each time.
        if (!chained) {
            chained = true;
            cameras->CameraFocusTarget(goal, 5);
        }
    };
    cameras->CameraFocusTarget(goal, 5);
    RunFrames(50);
    ASSERT_EQ(exited, 1);
    EXPECT_EQ(entered, 2);
    // The second move began inside the first one's exit event, so its controller must survive the
    // clean-up of the first and not be swapped back to the plain one.
    EXPECT_EQ(&cameras->CameraController()->GetType(), &TypeOf<ZqCamTargetFocusNoDir>());
    RunFrames(50);
    EXPECT_EQ(exited, 2) << "the chained move announces its end too";
    EXPECT_THAT(RigAt(), Near(Vector3(0, 0, -10)));
}

TEST_F(CameraServiceTest, AMoveWithoutAWayBackReturnsAtOnceEvenWhileTimeStands) {
    const Ref<ZqCamTargetFocusNoDir> focus = cameras->GetCameraController<ZqCamTargetFocusNoDir>();
    focus->StartCameraFocus(Ref<Transform>(target->transform()), 5, 0, 0, 0);
    // At scale 0 no scaled time passes, so the return cannot depend on time adding up. The scale
    // is global and is restored afterwards.
    Time::SetTimeScale(0);
    RunFrames(2);
    Time::SetTimeScale(1);
    EXPECT_THAT(RigAt(), Near(Vector3(0, 0, -10)));
}

TEST_F(CameraServiceTest, ATargetFocusJumpsInFrontOfTheTargetAndBackAfterItsLife) {
    const Ref<ZqCameraParams> params = New<ZqCameraParams>();
    params->camCtrl = ECameraCtrlType::ECam_Focus;
    params->delay = 0.5f;
    params->lifeTime = 1;
    params->distance = 4;
    cameras->CameraFocusTarget(params, Ref<Transform>(target->transform()));
    // The first request is still waiting out its delay, so this one is refused with a log message,
    // and entered reaches 1 and not 2.
    cameras->CameraFocusTarget(params, Ref<Transform>(target->transform()));
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                testing::HasSubstr("has camera controller acitivty"));
    RunFrames(16);
    EXPECT_EQ(entered, 1);
    // The target faces +z, so 4 units in front of it is z 4, again raised by 1, and the rig has to
    // turn to look along -z.
    EXPECT_THAT(RigAt(), Near(Vector3(0, 1, 4)));
    EXPECT_THAT(rig->transform().Forward(), Near(Vector3(0, 0, -1)));
    RunFrames(33);
    EXPECT_THAT(RigAt(), Near(Vector3(0, 0, -10)));
    EXPECT_EQ(exited, 1);
    cameras->CameraFocusTarget(params, Ref<Transform>(target->transform()));
    RunFrames(16);
    EXPECT_EQ(entered, 2) << "accepted once the delay has run out";
}

TEST_F(CameraServiceTest, AFocusSetUpInATemplateStartsAtItsFirstFrame) {
    const Ref<ZqCameraParams> params = New<ZqCameraParams>();
    params->enterTime = 0.1f;
    params->lifeTime = 1;
    params->exitTime = 0.1f;
    params->distance = 4;
    // Sets the fields directly, as a template would, with no call to start the move. FocusTarget
    // is empty until frames run, and six of them bring the rig to its place.
    const auto check = [&](const Ref<ZqCameraFocusBase>& focus, Vector3 expected) {
        focus->cameraCtrlParams = params;
        focus->FocusTransform = Ref<Transform>(target->transform());
        EXPECT_FALSE(focus->FocusTarget());
        RunFrames(6);
        EXPECT_EQ(focus->FocusTarget().Get(), &target->transform());
        EXPECT_TRUE(focus->Activity());
        EXPECT_THAT(RigAt(), Near(expected));
        // Destroy takes effect later, so frames run before the next controller is added to the
        // same rig.
        Destroy(focus);
        RunFrames();
    };
    // The same distance of 4 ends on opposite sides: this controller keeps the side the rig came
    // from, z -4, while the next goes to where the target faces, z 4.
    check(rig->AddComponent<ZqCamTargetFocusNoDir>(), Vector3(0, 1, -4));
    check(rig->AddComponent<ZqCameraTargetFocus>(), Vector3(0, 1, 4));
}

} // namespace
} // namespace Testing
