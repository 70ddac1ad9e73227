/*
 * Sets a screen size, lets adapters choose or blend their presets for it, and checks the value
 * that reaches the transform, camera or callback. The resolution is set before an adapter is
 * applied, because the aspect ratio decides the result. Most presets belong to 4:3, 16:9 and 2:1,
 * with values between them blended in a straight line. The special adapter differs, as it samples
 * an animation clip instead.
 */
#include "animation/animation_clip.h"
#include "host/application.h"
#include "host/screen.h"
#include "math/animation_curve.h"
#include "script_interop/script_test.h"
#include "support/engine_test.h"
#include "ui/adapt/screen_adapter_special.h"
#include "ui/adapt/screen_adapters.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

class ScreenAdapterTest : public EngineTest {
protected:
    /// A position adapter whose x is 100 at 4:3, 200 at 16:9 and 300 at 2:1, applied on the screen.
    static float PositionAt(int width, int height, bool adapter2_1, bool clamped) {
        Screen::SetResolution(width, height);
        // A new object for each call, so no position is carried over from the case before.
        const Ref<ScreenAdapterPositionFix> adapter =
            New<SceneObject>("Adapted")->AddComponent<ScreenAdapterPositionFix>();
        adapter->position_4_3 = {100, 0, 0};
        adapter->position_16_9 = {200, 0, 0};
        adapter->position_2_1 = {300, 0, 0};
        adapter->adapter2_1 = adapter2_1;
        adapter->clamped = clamped;
        // The presets are set before the first frame, in which the adapter applies itself.
        RunFrames();
        return adapter->transform().LocalPosition().x;
    }
};

TEST_F(ScreenAdapterTest, ThePresetsFollowTheAspectRatio) {
    struct Case {
        int width;
        int height;
        bool adapter2_1;
        bool clamped;
        float x;
    };
    // 1400 / 900 = 1.556 is halfway from 4:3 to 16:9, hence 150. Unclamped values run on past the
    // ends: 1080 / 1920 = 0.5625 gives (0.5625 - 1.3333) / 0.4444 = -1.734, and 100 - 173.4375 =
    // -73.4375. For 2436 by 1125 the share is 1.744, so 200 + 174.4 = 374.4.
    const Case cases[] = {
        {800, 600, true, true, 100},   // 4:3
        {1920, 1080, true, true, 200}, // 16:9 stays on the first segment
        {1920, 1080, false, true, 200},
        {2160, 1080, true, true, 300},  // 2:1
        {2160, 1080, false, true, 200}, // wider than 16:9 without the third preset
        {1700, 900, true, true, 250},   // halfway between 16:9 and 2:1
        {2436, 1125, true, true, 300},
        {2436, 1125, true, false, 374.4f}, // (2.1653333 - 1.7777778) / 0.22222221 = 1.744
        {1080, 1920, true, true, 100},     // portrait takes the 4:3 preset
        {1080, 1920, true, false, -73.4375f},
        {1400, 900, false, true, 150},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PositionAt(c.width, c.height, c.adapter2_1, c.clamped), c.x, 0.05f)
            << c.width << "x" << c.height << " " << c.adapter2_1 << " " << c.clamped;
    }
}

TEST_F(ScreenAdapterTest, RotationsMeetOnTheShorterPathAndVectorsGoThroughCallbacks) {
    // This ratio lies halfway between the first two presets, so each expected value below is a
    // plain midpoint.
    Screen::SetResolution(1400, 900);
    const Ref<SceneObject> object = New<SceneObject>("Adapted");
    const Ref<ScreenAdapterRotationFix> rotation = object->AddComponent<ScreenAdapterRotationFix>();
    rotation->rotation_4_3 = {0, 0, 350};
    rotation->rotation_16_9 = {0, 0, 10};
    const Ref<ScreenAdapterCustomVec2> custom = object->AddComponent<ScreenAdapterCustomVec2>();
    custom->value_4_3 = {0, 10};
    custom->value_16_9 = {10, 30};
    Vector2 written;
    custom->SetCustomSetter([&](Vector2 value) { written = value; });
    RunFrames();
    const float z = object->transform().LocalEulerAngles().z;
    // The short way from 350 to 10 degrees passes through 0, while averaging the numbers would
    // give 180. Rounding may leave the angle just under 360, so both sides of 0 are accepted.
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
    EXPECT_NEAR(written.x, 5, 1e-4);
    EXPECT_NEAR(written.y, 20, 1e-4);

    // An empty callback takes the setter away. The variable is then cleared, so a write through
    // the old setter would show.
    custom->SetCustomSetter({});
    written = {};
    custom->ApplyPosition();
    EXPECT_EQ(written, Vector2()) << "no setter, no write";
}

TEST_F(ScreenAdapterTest, OutsidePlayAFreshAdapterTakesTheLiveValueAsEveryPreset) {
    Screen::SetResolution(1920, 1080);
    const Ref<SceneObject> object = New<SceneObject>("Camera");
    const Ref<Camera> camera = object->AddComponent<Camera>();
    // Set before the adapter is applied, since this is the live value it should pick up.
    camera->SetOrthographicSize(7);
    const Ref<ScreenAdapterCameraSize> adapter = object->AddComponent<ScreenAdapterCameraSize>();
    Application::SetPlaying(false);
    adapter->ApplyPosition();
    // Play mode is a setting of the whole application, so it is switched back straight after the
    // one call that needs it off.
    Application::SetPlaying(true);
    EXPECT_TRUE(adapter->inited);
    EXPECT_EQ(adapter->size_4_3, 7);
    EXPECT_EQ(adapter->size_2_1, 7);
    // Once inited, the adapter keeps its presets: at 16:9 the changed one is applied to the camera
    // rather than overwritten by the camera's 7.
    adapter->size_16_9 = 9;
    adapter->ApplyPosition();
    EXPECT_EQ(camera->OrthographicSize(), 9);
}

TEST_F(ScreenAdapterTest, TheSpecialAdapterSamplesItsClipAtHeightOverWidth) {
    Screen::SetResolution(1080, 2160);
    const auto clip = New<AnimationClip>();
    // The curve's value equals its time, so x shows directly where the clip was sampled: 2160 /
    // 1080 = 2. Width over height would give 0.5.
    clip->SetCurve("", "Transform", "LocalPosition.x", AnimationCurve::Linear(0, 0, 4, 4));
    const Ref<ScreenAdapterSpecial> adapter = New<SceneObject>("Posed")->AddComponent<ScreenAdapterSpecial>();
    adapter->clip = clip;
    RunFrames();
    EXPECT_FLOAT_EQ(adapter->transform().LocalPosition().x, 2);
}

/// The vector adapters are set up by scripts, which reach their presets and callbacks by name.
class ScreenAdapterScriptTest : public ScriptTest {
protected:
    ScreenAdapterScriptTest() : ScriptTest({}) {}
};

TEST_F(ScreenAdapterScriptTest, AScriptGivesAVectorAdapterItsPresetsAndCallbacks) {
    Screen::SetResolution(1400, 900);
    const Ref<SceneObject> object = New<SceneObject>("Adapted");
    lua->Globals()->Set("vec3", object->AddComponent<ScreenAdapterCustomVec3>());
    lua->Globals()->Set("vec4", object->AddComponent<ScreenAdapterCustomVec4>());
    // The second assert reads the presets under the names they were not written by. At 1400 by 900
    // the applied vector is the midpoint (5, 20, 0), and the other adapter's Value comes from the
    // Lua getter, with four different numbers so that a swapped component would show.
    lua->DoString(R"lua(
        vec3.value_4_3 = Engine.Vector3.New(0, 10, 0)
        vec3.NormalValue = Engine.Vector3.New(10, 30, 0)
        assert(vec3.value_16_9 == Engine.Vector3.New(10, 30, 0) and vec3.MiniValue == vec3.value_4_3)
        vec3:SetCustomSetter(function(value) written = value end)
        vec3:ApplyPosition()
        live = Engine.Vector4.New(1, 2, 3, 4)
        vec4:SetCustomGetter(function() return live end)
        read = vec4.Value
    )lua");
    const Vector3 written = lua->GetGlobal("written").As<Vector3>();
    EXPECT_NEAR(written.x, 5, 1e-4);
    EXPECT_NEAR(written.y, 20, 1e-4);
    EXPECT_EQ(lua->GetGlobal("read").As<Vector4>(), Vector4(1, 2, 3, 4));
}

} // namespace
} // namespace Testing
