/*
 * Steps frames and checks how the camera components move: shakes, the proxy that triggers one,
 * components that look at or copy something, and the follower that carries a target's place from
 * one camera's view to another's. Fields without a public setter are filled through reflection.
 * Shakes are timed in frames, since some run while game time stands still.
 */
#include "media/camera_helpers/camera_look_at.h"
#include "media/camera_helpers/camera_shake.h"
#include "media/camera_helpers/follow_behaviour.h"
#include "media/camera_helpers/follow_camera_dir.h"
#include "media/camera_helpers/lookat.h"
#include "media/camera_helpers/zq_camera_effects_proxy.h"
#include "reflect/member.h"
#include "render/camera.h"
#include "scene/scene_object.h"
#include "scene/time.h"
#include "support/engine_test.h"

#include <climits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
using ZqPlugins::CameraShake;
using ZqPlugins::ShakeAmplitude;

class CameraHelpersTest : public EngineTest {
protected:
    // The tag is what lets components find this camera; neither the proxy nor the direction
    // follower is handed one.
    static Ref<Camera> MainCamera() {
        const auto camera = Spawn<Camera>("Main Camera");
        camera->sceneObject().SetTag("MainCamera");
        return camera;
    }

    /// Sets a field that only templates fill.
    static void SetField(const Ref<Object>& target, std::string_view name, const Value& value) {
        // Only saved fields are searched, and a misspelt name fails the test instead of passing
        // unnoticed.
        for (const Member* field : target->GetType().SavedFields()) {
            if (field->Name() == name) {
                field->SetValue(target, value);
                return;
            }
        }
        FAIL() << "no field " << name;
    }

    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    /// Seconds of real time that the shake ran, and how far it strayed.
    static std::pair<float, float> RunShake(CameraShake& shake) {
        // A shake disables its component when it is over, which ends the loop; the cap stops one
        // that never does. The distance is taken from the local origin of the component's own
        // transform, so it means something only for a shake that moves itself and rests at zero.
        int frames = 0;
        float farthest = 0;
        while (shake.Enabled() && frames < 1000) {
            RunFrames();
            ++frames;
            farthest = std::max(farthest, shake.transform().LocalPosition().Magnitude());
        }
        return {static_cast<float>(frames) * FrameLength, farthest};
    }
};

TEST_F(CameraHelpersTest, AShakeRunsOnRealTimeWithinItsRadiusAndReturnsTheCamera) {
    const auto shake = Spawn<CameraShake>("Camera");
    shake->SetEnabled(false);
    // With game time stopped, the shake can only end if it counts real time.
    Time::SetTimeScale(0);

    shake->SetShake(ShakeAmplitude::High);
    const auto [seconds, farthest] = RunShake(*shake);
    EXPECT_NEAR(seconds, 0.1f, 2 * FrameLength);
    EXPECT_GT(farthest, 0);
    EXPECT_LE(farthest, 0.3f + 1e-5f);
    EXPECT_EQ(shake->transform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(shake->shake, 0);

    // At half the rate, a shake of 2 lasts 4 s.
    shake->decreaseFactor = 0.5f;
    shake->SetShake(2.0f);
    EXPECT_NEAR(RunShake(*shake).first, 4, 3 * FrameLength);
    Time::SetTimeScale(1);
}

TEST_F(CameraHelpersTest, AShakeReturnsToWhereItsTargetRestedWhenSet) {
    const auto shake = Spawn<CameraShake>("Rig");
    const auto camera = New<SceneObject>("Camera");
    camera->transform().SetLocalPosition({1, 2, 3});
    shake->SetTarget(Ref<Transform>(camera->transform()));
    shake->SetShake(ShakeAmplitude::Slight);
    RunFrames(2);
    // The target has to be away from its rest position in mid-shake, or its return below would
    // prove nothing. The rig that holds the component stays at zero.
    EXPECT_NE(camera->transform().LocalPosition(), (Vector3{1, 2, 3}));
    RunShake(*shake);
    EXPECT_EQ(camera->transform().LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(shake->transform().LocalPosition(), Vector3::Zero());
}

TEST_F(CameraHelpersTest, TheProxyShakesTheMainCameraAfterItsDelay) {
    const auto shake = MainCamera()->sceneObject().AddComponent<CameraShake>();
    shake->SetEnabled(false);
    const auto proxy = Spawn<ZqCameraEffectsProxy>("Blast");
    proxy->shakeDelay = 1;
    proxy->shakeTime = 0.5f;
    proxy->shakeAmount = 0.4f;
    proxy->decreaseFactor = 0.25f;
    // Switched off and on so that the component starts afresh with the values set above.
    proxy->sceneObject().SetActive(false);
    proxy->sceneObject().SetActive(true);

    // 27 frames stay just under the delay of 1 s and 33 are just past it.
    RunFrames(27);
    EXPECT_FALSE(shake->Enabled());
    RunFrames(6);
    EXPECT_TRUE(shake->Enabled());
    EXPECT_EQ(shake->shakeAmount, 0.4f);
    EXPECT_EQ(shake->decreaseFactor, 0.25f);
    // Now 51 frames have run, past the 1.5 s of delay and shake time. Half a second at a factor of
    // 0.25 uses up only about 0.125 of the shake, so some is left when the factor returns to 1.
    RunFrames(18);
    EXPECT_EQ(shake->decreaseFactor, 1) << "set back after the shake time of game time";
    EXPECT_TRUE(shake->Enabled()) << "what is left runs on at the usual rate";
}

TEST_F(CameraHelpersTest, LookingComponentsTurnTowardsTheirTargets) {
    const auto target = New<SceneObject>("Target");
    target->transform().SetPosition({1, 2, 3});
    const auto orbit = Spawn<ZqPlugins::CameraLookAt>("Orbit");
    orbit->LookAt = Ref<Transform>(target->transform());
    SetField(orbit, "_distance", 10.0f);
    const auto aim = Spawn<Lookat>("Aim");
    aim->transform().SetPosition({1, 2, -7});
    aim->target = Ref<Transform>(target->transform());
    const auto camera = MainCamera();
    camera->transform().SetRotation(Quaternion::Euler(10, 20, 0));
    const auto along = Spawn<FollowCameraDir>("Along");

    RunFrames();

    // At angle 0 the camera stands 10 behind the target along z: 3 - 10 = -7.
    ExpectNear(orbit->transform().Position(), {1, 2, -7});
    ExpectNear(orbit->transform().Forward(), Vector3::Forward());
    ExpectNear(aim->transform().Forward(), Vector3::Forward());
    EXPECT_TRUE(Quaternion::Dot(along->transform().Rotation(), camera->transform().Rotation()) > 0.9999f);

    // A quarter turn makes it look along x, so it now stands at 1 - 10 = -9 on that axis.
    SetField(orbit, "_angleY", 90.0f);
    RunFrames();
    ExpectNear(orbit->transform().Position(), {-9, 2, 3});
    ExpectNear(orbit->transform().Forward(), Vector3::Right());
}

TEST_F(CameraHelpersTest, AFollowerSitsOverItsTargetThroughBothCamerasEvenOnTheLastLayer) {
    const auto world = Spawn<Camera>("World");
    world->SetCullingMask(1);
    const auto ui = Spawn<Camera>("UI");
    // Only bit 31 is set, the sign bit, so the mask is negative and a test for a mask above zero
    // would miss this layer.
    ui->SetCullingMask(INT_MIN);
    ui->SetOrthographic(true);
    ui->transform().SetPosition({0, 0, -10});
    const auto target = New<SceneObject>("Die");
    target->transform().SetPosition({0, 0, 10});
    const auto label = New<SceneObject>("Label");
    label->SetLayer(31);
    label->transform().SetPosition({3, 3, 0});

    const auto follower = FollowBehaviour::Get(label);
    EXPECT_EQ(FollowBehaviour::Get(label), follower);
    EXPECT_EQ(follower->GetCameraByLayer(31), ui);
    follower->SetTarget(Ref<Transform>(target->transform()), {0, 20});
    RunFrames();

    // The target lies straight ahead of the world camera and so lands in the middle of the UI
    // view; only the offset of 20 remains, and the label's earlier position is gone.
    ExpectNear(label->transform().LocalPosition(), {0, 20, 0});
    EXPECT_TRUE(TakeErrors().empty());

    // Neither camera's mask includes layer 4, so the target cannot be followed. Two frames but a
    // single error show that the follower removes itself after the first failure.
    target->SetLayer(4);
    follower->SetTarget(Ref<Transform>(target->transform()));
    RunFrames(2);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("FollowBehaviour :: UpdateFollow :((_followTrsf == null)")));
    EXPECT_FALSE(label->GetComponent<FollowBehaviour>());

    FollowBehaviour::Get(label)->SetTarget(Ref<Transform>(target->transform()));
    // Removed before any frame has run, so the component goes without ever having followed.
    FollowBehaviour::Remove(label);
    RunFrames();
    EXPECT_FALSE(label->GetComponent<FollowBehaviour>());
    TakeErrors();
}

} // namespace
} // namespace Testing
