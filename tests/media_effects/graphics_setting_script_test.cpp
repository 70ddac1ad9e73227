/*
 * Runs Lua against the static graphics settings and compares them with KeyValueStore, once for
 * saving and once for loading.
 */
#include "host/key_value_store.h"
#include "media/graphics_level/graphics_setting.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;

using GraphicsSettingScripts = ScriptTest;

TEST_F(GraphicsSettingScripts, AScriptStoresTheLevelItChoseAndLoadsItBack) {
    lua->DoString(R"lua(
        local setting = ZqFrame.GraphicsSetting
        setting.Initialize()
        setting.Graphics = 1
        setting.Save()
    )lua");
    EXPECT_EQ(KeyValueStore::GetInt("GraphicsSetting.Graphics"), 1);

    // Lua still holds 1 here, so reading 2 afterwards shows that Load fetched the value from the
    // store.
    KeyValueStore::SetInt("GraphicsSetting.Graphics", 2);
    lua->DoString("ZqFrame.GraphicsSetting.Load(ZqFrame.GraphicsSetting.SettingVersion)");
    EXPECT_EQ(Evaluate("ZqFrame.GraphicsSetting.Graphics").AsNumber(), 2);
}

} // namespace
} // namespace Testing
