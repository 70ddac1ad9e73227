#include "script_interop/delegates/lua_callback.h"

#include "lua/lua_exception.h"
#include "runtime/main_thread.h"

namespace ZqLua {

using namespace Engine;

LuaCallback::LuaCallback(const Type& callbackType, Ref<LuaFunction> function, ResultRead read)
    : LuaDelegate(callbackType, std::move(function)), _read(read) {}

void LuaCallback::Invoke(void** arguments, void* result) {
    // With nothing to push and nothing to read, a function that has been given back is simply not called.
    const std::span<const Parameter> signature = GetType().Shape().signature;
    if (signature.size() == 1 && signature[0].type->Kind() == TypeKind::Void && func->IsDisposedInOpenVm()) {
        return;
    }
    if (_read == ResultRead::Converted || !MainThread::IsCurrent()) {
        return LuaDelegate::Invoke(arguments, result);
    }

    Params<Value> values;
    for (const Parameter& parameter : signature.subspan(1)) {
        values.push_back(Value::Load(*parameter.type, *arguments++));
    }
    const std::vector<Value> results = func->Invoke(values);
    const Value first = results.empty() ? Value() : results.front();
    const Type& resultType = *signature[0].type;

    if (_read == ResultRead::Boolean) {
        if (!first.IsBool()) {
            throw LuaException(func->DefinedAt() + ": The Lua function of " + GetType().FullName() +
                               " must return a boolean.");
        }
        *static_cast<bool*>(result) = first.AsBool();
        return;
    }
    if (!first.IsNil() && !first.GetType().IsA(resultType.Element())) {
        throw LuaException(func->DefinedAt() + ": The Lua function of " + GetType().FullName() +
                           " must return nil or a " + resultType.Element().FullName() + ".");
    }
    first.Store(resultType, result);
}

} // namespace ZqLua
