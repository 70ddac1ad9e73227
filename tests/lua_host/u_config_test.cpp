/*
 * Checks how typed config entries become fields of the Lua table that a class's CreateInstance
 * returns, and what is logged when the class is not found. Both tests set the component up on an
 * inactive object, since activation is what creates the table.
 */
#include "core/log/diagnostic.h"
#include "lua_host/components/u_config.h"
#include "lua_host/lua_host_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace LuaFramework;
using testing::HasSubstr;

class UConfigTest : public LuaHostTest {
protected:
    // Sets the key and type alone; the caller fills the value field that matches the type, such as
    // IntValue for Int.
    static Ref<UConfigData> Item(std::string key, eCfgValueType type) {
        const auto item = New<UConfigData>();
        item->Key = std::move(key);
        item->VType = type;
        return item;
    }
};

TEST_F(UConfigTest, TheContentsValuesReachTheScriptsTable) {
    ASSERT_TRUE(Boot());
    host->GetState().DoString("Panel = { CreateInstance = function(go) return { owner = go.Name } end }");
    const Ref<SceneObject> object = New<SceneObject>("Panel");
    object->SetActive(false);
    const Ref<UConfig> config = object->AddComponent<UConfig>();
    config->TypeName = "Panel";
    const auto count = Item("count", eCfgValueType::Int);
    count->IntValue = 3;
    const auto slots = Item("slots", eCfgValueType::TransformArray);
    for (const char* name : {"A", "B", "C"}) {
        slots->TransformArrayValue.emplace_back(&New<SceneObject>(name, object->transform())->transform());
    }
    // 42 is cast to a type that the export does not handle. That entry is logged and skipped over,
    // while count and slots still arrive.
    config->Cfg = {count, slots, Item("odd", static_cast<eCfgValueType>(42))};
    object->SetActive(true);

    host->GetState().Globals()->Set("config", config->MLuaTable());
    // Joins the owner "Panel", the count 3, the array length 3 and the name of the third slot. Lua
    // arrays start at 1, so slots[3] is C and the result is "Panel33C".
    EXPECT_EQ(Evaluate("config.owner .. config.count .. #config.slots .. config.slots[3].sceneObject.Name")
                  .AsString(),
              "Panel33C");
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()), HasSubstr("Cfg VType not imp"));
}

TEST_F(UConfigTest, AMissingClassExportsNothing) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> object = New<SceneObject>("Lost");
    object->SetActive(false);
    // No Lua global is called Nowhere, so activation logs the type name together with the object's
    // name, and then the instance that could not be made.
    object->AddComponent<UConfig>()->TypeName = "Nowhere";
    object->SetActive(true);
    const std::string log = ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("LuaTable is null, TypeName:Nowhere Lost"));
    EXPECT_THAT(log, HasSubstr("LuaObject is null"));
}

} // namespace
} // namespace Testing
