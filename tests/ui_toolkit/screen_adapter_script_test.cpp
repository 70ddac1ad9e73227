/*
 * Lets a script fill in the presets and callbacks of a vector adapter, then reads the results back
 * from Lua globals.
 */
#include "host/screen.h"
#include "script_interop/script_test.h"
#include "ui/adapt/screen_adapters.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

using ScreenAdapterScripts = ScriptTest;

TEST_F(ScreenAdapterScripts, AScriptGivesAVectorAdapterItsPresetsAndCallbacks) {
    Screen::SetResolution(1024, 768);
    const auto object = New<SceneObject>("Adapted");
    // Kept inactive, so that the value written comes from the script's own ApplyMiniValue call.
    object->SetActive(false);
    const Ref<ScreenAdapterCustomVec3> adapter = object->AddComponent<ScreenAdapterCustomVec3>();
    lua->Globals()->Set(Value("Adapter"), Value(adapter));
    // Each preset is written under one name and read under its other one, giving 10 + 30 + 50 =
    // 90. ApplyMiniValue(0.5) lands halfway between the first two presets, at (5, 20, 0).
    lua->DoString(R"lua(
        Adapter.value_4_3 = Engine.Vector3.New(0, 10, 0)
        Adapter.NormalValue = Engine.Vector3.New(10, 30, 0)
        Adapter.LargeValue = Engine.Vector3.New(20, 50, 0)
        Written = nil
        Adapter:SetCustomSetter(function(value) Written = value end)
        Adapter:SetCustomGetter(function() return Engine.Vector3.New(7, 8, 9) end)
        Adapter:ApplyMiniValue(0.5)
        Read = Adapter.Value
        Presets = Adapter.MiniValue.y + Adapter.value_16_9.y + Adapter.value_2_1.y
        Adapter:SetCustomGetter(nil)
        Cleared = Adapter.Value
    )lua");
    EXPECT_EQ(Evaluate("Written").As<Vector3>(), Vector3(5, 20, 0));
    EXPECT_EQ(Evaluate("Read").As<Vector3>(), Vector3(7, 8, 9));
    EXPECT_EQ(Evaluate("Presets").AsNumber(), 90);
    EXPECT_EQ(Evaluate("Cleared").As<Vector3>(), Vector3()) << "without a getter the value is zero";
}

} // namespace
} // namespace Testing
