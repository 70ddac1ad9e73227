/*
 * Steps Mathf::SmoothDamp frame by frame and checks both the position it returns and the velocity
 * it updates through its reference argument. That velocity carries the motion from one call to the
 * next, so a run of frames shares one variable and starts it at 0.
 */
#include "math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Testing {
namespace {

using Engine::Mathf;

constexpr float FrameTime = 1.0f / 30;

TEST(MathfTest, SmoothDampClosesInOnTheTargetWithoutPassingIt) {
    float position = 0;
    float velocity = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float previous = position;
        position = Mathf::SmoothDamp(position, 100, velocity, 0.3f, FrameTime);
        ASSERT_GE(position, previous) << frame;
        ASSERT_LE(position, 100) << frame;
    }
    EXPECT_NEAR(position, 100, 0.01f) << "two seconds are more than six smoothing times";
    EXPECT_GE(velocity, 0);
    EXPECT_LT(velocity, 0.1f);

    float halfway = 0;
    velocity = 0;
    // Nine frames of 1/30 s make 0.3 s, exactly one smoothing time.
    for (int frame = 0; frame < 9; ++frame) {
        halfway = Mathf::SmoothDamp(halfway, 100, velocity, 0.3f, FrameTime);
    }
    EXPECT_GT(halfway, 50) << "after 0.3 s";
    EXPECT_LT(halfway, 80);
}

TEST(MathfTest, SmoothDampStopsDeadOnTheTargetWhereAStepWouldPassIt) {
    struct Case {
        const char* name;
        float current;
        float target;
        float velocity;
        float deltaTime;
    };
    // At 1000 a second, a step of 0.1 s would cover 100 where only 10 are left, so the result has
    // to be the target itself and the velocity 0.
    for (const Case c :
         {Case{"rising fast", 0, 10, 1000, 0.1f}, Case{"falling fast", 10, 0, -1000, 0.1f},
          Case{"at rest on it", 5, 5, 0, FrameTime}, Case{"on it, still falling", 5, 5, -30, FrameTime},
          Case{"on it in a frame of no time", 5, 5, 30, 0}}) {
        float velocity = c.velocity;
        EXPECT_EQ(Mathf::SmoothDamp(c.current, c.target, velocity, 0.3f, c.deltaTime), c.target) << c.name;
        EXPECT_EQ(velocity, 0) << c.name;
    }
}

TEST(MathfTest, SmoothDampStandsStillInAFrameOfNoTimeAndCopesWithNoSmoothingTime) {
    float velocity = 4;
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 0.3f, 0), 3);
    EXPECT_EQ(velocity, 4) << "kept for the next frame";

    // EXPECT_NEAR also fails for a NaN position, so a NaN smoothing time must not leak into the
    // result.
    for (const float smoothTime : {0.0f, -1.0f, NAN}) {
        velocity = 0;
        const float position = Mathf::SmoothDamp(0, 5, velocity, smoothTime, FrameTime);
        EXPECT_NEAR(position, 5, 1e-3f) << smoothTime;
        EXPECT_LE(position, 5) << smoothTime;
        EXPECT_TRUE(std::isfinite(velocity)) << smoothTime;
    }
}

} // namespace
} // namespace Testing
