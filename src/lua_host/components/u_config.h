#pragma once

#include "lua/lua_handles.h"
#include "scene/behaviour.h"

namespace LuaFramework {

enum class ZQ_ENUM eCfgValueType {
    Int,
    Float,
    Bool,
    GameObject,
    GameObjectArray,
    Transform,
    TransformArray,
    UConfigLuaTable,
    UConfigLuaTableArry,
};

class UConfig;

/// One value that the content sets on a `UConfig`, under its key.
class ZQ_DATA UConfigData : public Engine::Object {
public:
    std::string Key;
    eCfgValueType VType = eCfgValueType::Int;
    int IntValue = 0;
    float FloatValue = 0;
    bool BoolValue = false;
    Engine::Weak<Engine::SceneObject> GameObjectValue;
    Engine::Weak<Engine::Transform> TransformValue;
    Engine::Weak<UConfig> UConfigValue;
    std::vector<Engine::Weak<Engine::SceneObject>> GameObjectArrayValue;
    std::vector<Engine::Weak<Engine::Transform>> TransformArrayValue;
    std::vector<Engine::Weak<UConfig>> UConfigArrayValue;
};

/// Hands the values set on it in the content to a Lua table that the Lua class `TypeName` makes for it.
class ZQ_CLASS UConfig final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<UConfigData>> Cfg;
    std::string TypeName;

    /// Made by `TypeName.CreateInstance(object)` on first use.
    ZQ_PROPERTY Engine::Ref<Engine::LuaTable> MLuaTable();
    Engine::Ref<Engine::LuaTable> GetLuaTable() { return MLuaTable(); }
    void ExportLuaObject();

protected:
    void OnCreate() override { ExportLuaObject(); }
    void OnTeardown() override;

private:
    Engine::Ref<Engine::LuaTable> mLuaTable;
};

} // namespace LuaFramework
