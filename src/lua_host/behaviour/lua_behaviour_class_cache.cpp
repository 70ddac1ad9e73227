/*
 * Turns a Lua behaviour class and its descriptor into lookups by event kind. The loading
 * constructor fills `_funcCache`, `_functions` and `_objectEvents` once, and the call methods then
 * index the cache directly. The error constructor leaves all of these empty, so the call methods
 * first ask `ReportError` and return nothing for a failed class.
 */
#include "lua_host/behaviour/lua_behaviour_class_cache.h"

#include "core/log/diagnostic.h"
#include "runtime/console.h"
#include "runtime/numbers.h"

namespace LuaFramework {

using namespace Engine;

// Either table may be null: without a class table there is no `new`, and without a descriptor no
// events are read.
LuaBehaviourClassCache::LuaBehaviourClassCache(std::string name, Ref<LuaTable> classTable, Ref<LuaTable> desc)
    : _classTable(std::move(classTable)), _desc(std::move(desc)), _className(std::move(name)) {
    if (_classTable) {
        _new = _classTable->GetFunction("new");
    }
    initEventFunctions();
    initObjectEvents();
}

// The code must not be 0, because `hasError` takes 0 to mean a class that loaded.
LuaBehaviourClassCache::LuaBehaviourClassCache(std::string name, int errorCode, std::string errorMessage)
    : _className(std::move(name)), _errorCode(errorCode), _errorMessage(std::move(errorMessage)) {}

void LuaBehaviourClassCache::initEventFunctions() {
    const Ref<LuaTable> events = _desc ? _desc->GetTable("behaviour_events") : nullptr;
    if (!events) {
        return;
    }
    for (const auto& [key, value] : events->Entries()) {
        // Only keys that are `LuaClassFunc` values count; entries under strings or plain numbers
        // are passed over.
        if (!key.IsEnum() || key.AsEnum().type != &TypeOf<LuaClassFunc>()) {
            continue;
        }
        const std::int64_t kind = key.AsEnum().number;
        // The kind is used as an index into `_funcCache`, so it has to lie from 0 to
        // `LuaClassFuncCount` - 1.
        if (kind < 0 || kind >= LuaClassFuncCount) {
            continue;
        }
        _funcCache[kind] = value.AsObject<LuaFunction>();
        _functions.push_back(static_cast<LuaClassFunc>(kind));
    }
    events->Dispose();
}

void LuaBehaviourClassCache::initObjectEvents() {
    const Ref<LuaTable> bindings = _desc ? _desc->GetTable("bindind_obj_events") : nullptr;
    if (!bindings) {
        return;
    }
    _objectEvents.clear();
    for (const auto& [key, value] : bindings->Entries()) {
        // Keys that are not numbers are skipped, but a number whose value is not a table throws.
        if (!key.IsNumber()) {
            continue;
        }
        const Ref<LuaTable> members = value.AsObject<LuaTable>();
        if (!members) {
            throw InvalidCastError("The object events of binding " + key.ToString() + " of " + _className +
                                   " are not a table.");
        }
        for (const auto& [name, function] : members->Entries()) {
            const Ref<LuaFunction> handler = function.AsObject<LuaFunction>();
            // A nil function is accepted and kept as an item without a handler; any other value
            // that is not a function throws.
            if (!name.IsString() || (!handler && !function.IsNil())) {
                throw InvalidCastError("An object event of " + _className + " is not a name and a function.");
            }
            _objectEvents.push_back({TruncateTo<int>(key.AsNumber()), name.AsString(), handler});
        }
        members->Dispose();
    }
    bindings->Dispose();
}

// Logs on each call for a failed class, and returns the state so that callers can test and leave
// in one step.
bool LuaBehaviourClassCache::ReportError(const char* what) const {
    if (hasError()) {
        Console::LogError(what + _className);
    }
    return hasError();
}

const Ref<LuaFunction>& LuaBehaviourClassCache::GetFunc(LuaClassFunc kind) const {
    // The result is a reference, so a failed class needs a lasting empty handle to refer to.
    static const Ref<LuaFunction> none;
    if (ReportError("call a load error class:")) {
        return none;
    }
    return _funcCache[static_cast<int>(kind)];
}

void LuaBehaviourClassCache::CallFunc(LuaClassFunc kind, const Ref<LuaTable>& instance) const {
    const Ref<LuaFunction>& function = GetFunc(kind);
    // A missing function and one whose handle is no longer alive are both passed over without a
    // message.
    if (!function || !function->IsAlive()) {
        return;
    }
    if (instance && instance->IsAlive()) {
        function->Call(instance);
    } else {
        // With no live instance the function still runs, but without a self argument.
        function->Call();
    }
}

Ref<LuaTable> LuaBehaviourClassCache::InvokFuncForTable(LuaClassFunc kind,
                                                        const Ref<LuaTable>& instance) const {
    if (ReportError("Invok a load error class:")) {
        return nullptr;
    }
    const Ref<LuaFunction> function = _funcCache[static_cast<int>(kind)];
    return function ? function->Call<Ref<LuaTable>>(instance) : nullptr;
}

Ref<LuaTable> LuaBehaviourClassCache::New() const {
    if (ReportError("Invok a load error class:") || !_new) {
        return nullptr;
    }
    // Passes the class table as self, like `Class:new()` in Lua.
    return _new->Call<Ref<LuaTable>>(_classTable);
}

bool LuaBehaviourClassCache::IsExecuteInEditor() const {
    // Checked without `ReportError`, so asking about a failed class logs nothing.
    if (hasError()) {
        return false;
    }
    if (!_classTable || !_classTable->IsAlive()) {
        ZqFrame::Diagnostic::Error("Lua class 异常:" + _className, true);
        return false;
    }
    // Compares with the boolean true, so a class without the field does not run in the editor.
    return _classTable->Get("executeInEditor") == Value(true);
}

void LuaBehaviourClassCache::Dispose() {
    // The list holds copies of the handles, so `classTable()` and `desc()` still return non-null
    // handles afterwards; callers have to check `IsAlive` or `IsDisposed`.
    for (const Ref<LuaTable>& table : {_classTable, _desc}) {
        if (table) {
            table->Dispose();
        }
    }
    _disposed = true;
}

} // namespace LuaFramework
