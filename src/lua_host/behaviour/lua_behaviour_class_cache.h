#pragma once

#include "lua/lua_handles.h"
#include "lua_host/behaviour/lua_class_func.h"

#include <array>

namespace LuaFramework {

/// A function that a behaviour class hooks to an event of one of its bound objects.
struct ZQ_CLASS ObjectEventsItem {
    /// The binding's position, from 0.
    int index = 0;
    std::string name;
    Engine::Ref<Engine::LuaFunction> func;
};

/// One Lua behaviour class, loaded once per name for the life of the VM: its table, its descriptor and its
/// functions by event kind. A class that failed to load is kept too, with its error.
class ZQ_CLASS LuaBehaviourClassCache final : public Engine::Object {
public:
    /// Reads the declared events and object events of the descriptor. A malformed object-event table throws.
    LuaBehaviourClassCache(std::string name, Engine::Ref<Engine::LuaTable> classTable,
                           Engine::Ref<Engine::LuaTable> desc);
    LuaBehaviourClassCache(std::string name, int errorCode, std::string errorMessage);

    ZQ_PROPERTY const std::string& className() const { return _className; }
    ZQ_PROPERTY const Engine::Ref<Engine::LuaTable>& classTable() const { return _classTable; }
    ZQ_PROPERTY const Engine::Ref<Engine::LuaTable>& desc() const { return _desc; }
    /// The kinds that the class declares, in the order read.
    ZQ_PROPERTY const std::vector<LuaClassFunc>& functions() const { return _functions; }
    ZQ_PROPERTY const std::vector<ObjectEventsItem>& objectEvents() const { return _objectEvents; }
    ZQ_PROPERTY bool hasError() const { return _errorCode != 0; }
    ZQ_PROPERTY int errorCode() const { return _errorCode; }
    ZQ_PROPERTY const std::string& errorMessage() const { return _errorMessage; }

    /// None when the class has no function for the kind.
    const Engine::Ref<Engine::LuaFunction>& GetFunc(LuaClassFunc kind) const;
    /// Calls the kind's function with the instance.
    void CallFunc(LuaClassFunc kind, const Engine::Ref<Engine::LuaTable>& instance) const;
    /// The function's first result, when it is a table.
    Engine::Ref<Engine::LuaTable> InvokFuncForTable(LuaClassFunc kind,
                                                    const Engine::Ref<Engine::LuaTable>& instance) const;
    /// A new instance from the class's `new`, or none for a failed class.
    Engine::Ref<Engine::LuaTable> New() const;
    bool IsExecuteInEditor() const;

    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    void initEventFunctions();
    void initObjectEvents();
    bool ReportError(const char* what) const;

    std::array<Engine::Ref<Engine::LuaFunction>, LuaClassFuncCount> _funcCache;
    std::vector<LuaClassFunc> _functions;
    std::vector<ObjectEventsItem> _objectEvents;
    Engine::Ref<Engine::LuaFunction> _new;
    Engine::Ref<Engine::LuaTable> _classTable;
    Engine::Ref<Engine::LuaTable> _desc;
    std::string _className;
    bool _disposed = false;
    int _errorCode = 0;
    std::string _errorMessage;
};

} // namespace LuaFramework
