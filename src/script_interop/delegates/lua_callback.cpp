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

LuaEventListener::LuaEventListener(const Type& eventType, Ref<LuaFunction> function, Ref<LuaTable> instance,
                                   Weak<Object> sender)
    : _function(std::move(function)), _instance(std::move(instance)), _sender(std::move(sender)) {
    SetDelegateType(eventType);
}

void LuaEventListener::Invoke(void** arguments, void*) {
    Params<Value> values;
    for (const Parameter& parameter : GetType().Shape().signature.subspan(1)) {
        values.push_back(Value::Load(*parameter.type, *arguments++));
    }
    // A call handed to the main thread finds its sender again there, and is dropped if it went meanwhile.
    const bool handedOver = !MainThread::IsCurrent();
    const auto call = [function = _function, instance = _instance, sender = _sender, handedOver,
                       values = std::move(values)] {
        const Ref<Object> target = sender.Lock();
        if (handedOver && !target) {
            return;
        }
        Params<Value> all = {Value(instance), Value(target)};
        all.insert(all.end(), values.begin(), values.end());
        function->Invoke(all);
    };
    if (handedOver) {
        return MainThread::Post(call);
    }
    call();
}

} // namespace ZqLua
