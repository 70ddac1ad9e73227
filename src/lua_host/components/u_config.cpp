#include "lua_host/components/u_config.h"

#include "core/log/diagnostic.h"
#include "lua_host/vm/u_lua_manager.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

namespace LuaFramework {

using namespace Engine;

namespace {

template <class T>
Value ValueOf(const Weak<T>& object) {
    return Value(object.Lock());
}

} // namespace

Ref<LuaTable> UConfig::MLuaTable() {
    if (!mLuaTable || !mLuaTable->IsAlive()) {
        const std::vector<Value> made = ULuaManager::instance()->CallFunction(
            TypeName + ".CreateInstance", {Value(Ref<SceneObject>(&sceneObject()))});
        mLuaTable = made.empty() ? nullptr : made.front().AsObject<LuaTable>();
    }
    if (!mLuaTable) {
        ZqFrame::Diagnostic::Level_Error("LuaTable is null, TypeName:{0} {1}",
                                         {Value(TypeName), Value(sceneObject().Name())});
    }
    return mLuaTable;
}

void UConfig::ExportLuaObject() {
    const Ref<LuaTable> table = MLuaTable();
    if (!table) {
        ZqFrame::Diagnostic::Error("LuaObject is null", true);
        return;
    }
    for (const Ref<UConfigData>& item : Cfg) {
        const auto fill = [&](const auto& list) {
            table->Set(item->Key, Value(ULuaManager::instance()->GetState().NewTable()));
            const Ref<LuaTable> entries = table->GetTable(item->Key);
            for (std::size_t i = 0; entries && i < list.size(); ++i) {
                entries->Set(static_cast<int>(i) + 1, ValueOf(list[i]));
            }
        };
        switch (item->VType) {
        case eCfgValueType::Int:
            table->Set(item->Key, item->IntValue);
            break;
        case eCfgValueType::Float:
            table->Set(item->Key, item->FloatValue);
            break;
        case eCfgValueType::Bool:
            table->Set(item->Key, item->BoolValue);
            break;
        case eCfgValueType::GameObject:
            table->Set(item->Key, ValueOf(item->GameObjectValue));
            break;
        case eCfgValueType::Transform:
            table->Set(item->Key, ValueOf(item->TransformValue));
            break;
        case eCfgValueType::UConfigLuaTable: {
            const Ref<UConfig> nested = item->UConfigValue.Lock();
            table->Set(item->Key, nested ? Value(nested->MLuaTable()) : Value());
            break;
        }
        case eCfgValueType::GameObjectArray:
            fill(item->GameObjectArrayValue);
            break;
        case eCfgValueType::TransformArray:
            fill(item->TransformArrayValue);
            break;
        case eCfgValueType::UConfigLuaTableArry: {
            std::vector<Value> tables;
            for (const Weak<UConfig>& nested : item->UConfigArrayValue) {
                const Ref<UConfig> config = nested.Lock();
                tables.push_back(config ? Value(config->MLuaTable()) : Value());
            }
            table->Set(item->Key, Value(ULuaManager::instance()->GetState().NewTable()));
            const Ref<LuaTable> entries = table->GetTable(item->Key);
            for (std::size_t i = 0; entries && i < tables.size(); ++i) {
                entries->Set(static_cast<int>(i) + 1, tables[i]);
            }
            break;
        }
        default:
            ZqFrame::Diagnostic::Error("Cfg VType not imp", true);
        }
    }
}

void UConfig::OnTeardown() {
    if (const Ref<LuaTable> table = std::exchange(mLuaTable, nullptr)) {
        table->Dispose();
    }
}

} // namespace LuaFramework
