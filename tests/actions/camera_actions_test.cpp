/*
 * Checks camera orbits, quaternion turns and lightning tracks by their geometry. The orbit is
 * started and updated by hand to reach exact fractions, the turns run through frames, and the
 * tracks are plain values that need no node.
 */
#include "actions/action_fixture.h"
#include "actions/camera/cc_camera.h"
#include "actions/camera/cc_camera_actions.h"
#include "actions/camera/cc_lightning_track.h"
#include "actions/camera/cc_quaternion_by.h"

#include <cmath>
#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;

using CameraActionsTest = ActionTest;

// Measured from the origin, which equals the orbit's radius only while the camera's centre is
// (0,0,0).
float EyeDistance(const CCCamera& camera) {
    float x = 0;
    float y = 0;
    float z = 0;
    camera.GetEyeXyz(x, y, z);
    return std::sqrt(x * x + y * y + z * z);
}

TEST_F(CameraActionsTest, AnOrbitGoesRoundTheCentreAtOneRadius) {
    const Ref<CCCamera> camera = New<CCCamera>();
    camera->SetEyeXyz(0, 0, 10);
    node->SetCamera(camera);
    // A NAN stands for a value to be taken from the camera when the orbit starts: the radius of 10
    // comes from the eye at (0, 0, 10), not from these arguments.
    const Ref<CCOrbitCamera> orbit = New<CCOrbitCamera>(2, NAN, 0, NAN, 360, NAN, 0);
    orbit->StartWithTarget(node);
    for (const float time : {0.0f, 0.25f, 0.5f, 1.0f}) {
        orbit->Update(time);
        EXPECT_NEAR(EyeDistance(*camera), 10, 1e-3f) << time;
    }
    float x = 0;
    float y = 0;
    float z = 0;
    camera->GetEyeXyz(x, y, z);
    EXPECT_NEAR(z, 10, 1e-3f);
    EXPECT_TRUE(camera->Dirty());
    camera->Locate();
    EXPECT_FALSE(camera->Dirty());
    EXPECT_EQ(camera->ToString(), "<CCCamera | center = (0,0,0)>");
    EXPECT_TRUE(orbit->Copy().As<CCOrbitCamera>());

    const Ref<CCNode> bare = New<CCNode>();
    // Starting needs a camera on the node, so `RunAction` itself throws.
    EXPECT_THROW(bare->RunAction(New<CCOrbitCamera>(1, 1, 0, 0, 0, 0, 0)), Error);
}

TEST_F(CameraActionsTest, QuaternionTurnsOnOneNodeAddUp) {
    // The sine and cosine of 45 degrees, so (0, half, 0, half) is a turn of 90 degrees about y,
    // and two of them make 180.
    const float half = std::sqrt(0.5f);
    node->RunAction(New<CCQuaternionBy>(1, 0, half, 0, half));
    node->RunAction(New<CCQuaternionBy>(1, 0, half, 0, half)->Copy());
    RunFrames(35);
    const Quaternion turned = Quaternion::Euler(node->RotationX(), node->RotationY(), node->RotationZ());
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(Quaternion::Dot(turned, Quaternion::Euler(0, 180, 0))), 1, 1e-4f);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
}

TEST_F(CameraActionsTest, ABoltHasASegmentForEveryFourUnitsAndOneToTheEnd) {
    CCLightningTrack bolt({0, 0}, {40, 0});
    // Each segment adds two points: 40 / 4 gives 10 segments, one more runs to the end, and 11
    // make 22 points. A length of 41 rounds up to 11 plus 1, hence 24 below.
    EXPECT_EQ(bolt.Track().size(), 22u);
    EXPECT_EQ(bolt.Track().back(), CCPoint(40, 0));
    EXPECT_EQ(bolt.GetPoint(0), CCPoint(0, 0));
    bolt.SetSway(0.5f);
    EXPECT_EQ(bolt.Sway(), 1);
    EXPECT_EQ(bolt.Track().size(), 22u);
    EXPECT_EQ(bolt.GetPoint(0), CCPoint(0, 0));

    CCLightningTrack point({5, 5}, {5, 5});
    EXPECT_EQ(point.GetPoint(0.5f), CCPoint(5, 5));
    EXPECT_EQ(CCLightningTrack({0, 0}, {41, 0}).Track().size(), 24u);
}

TEST_F(CameraActionsTest, AnotherBoltAskedOfATrackLeavesItsOwnPointsAsTheyWere) {
    CCLightningTrack bolt({0, 0}, {4, 0});
    // Copies of the points and fractions, so a change made by `CreateBolt` would show. Its own
    // bolt has 101 segments, or 202 points.
    const std::vector<CCPoint> track = bolt.Track();
    const std::vector<float> fractions = {0, 0.25f, 0.5f, 0.75f, 1};
    std::vector<CCPoint> before;
    for (const float fraction : fractions) {
        before.push_back(bolt.GetPoint(fraction));
    }
    EXPECT_EQ(bolt.CreateBolt({0, 0}, {400, 0}).size(), 202u);
    EXPECT_EQ(bolt.Track(), track);
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        EXPECT_EQ(bolt.GetPoint(fractions[i]), before[i]) << fractions[i];
    }
}

TEST_F(CameraActionsTest, ABoltFromAScriptsWildNumbersIsRefusedOrEmptyRatherThanEndless) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CCLightningTrack({0, 0}, {nan, 0}).Track().size(), 2u);
    // The longest bolt allowed: 262144 / 4 is 65536 segments, plus the one to the end. One unit
    // more is refused, while a NaN length gives just the closing segment.
    EXPECT_EQ(CCLightningTrack({0, 0}, {262144, 0}).Track().size(), 2 * 65536u + 2);
    for (const float far : {262145.0f, 2147483648.0f, std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(CCLightningTrack({0, 0}, {far, 0}), ArgumentError) << far;
    }
}

} // namespace
} // namespace Testing
