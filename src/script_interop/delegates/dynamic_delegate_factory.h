#pragma once

#include "lua/lua_handles.h"

#include <optional>
#include <string>

namespace ZqLua {

/// The target of a callback made from a template: it pushes each argument as a general value and converts
/// the function's first result to the callback's result type, rounding numbers to integers.
class ZQ_CLASS DynamicLuaDelegate final : public Engine::LuaDelegate {
public:
    ZQ_NATIVE DynamicLuaDelegate(const Engine::Type& callbackType, Engine::Ref<Engine::LuaFunction> function)
        : LuaDelegate(callbackType, std::move(function)) {}

    ZQ_NATIVE void Invoke(void** arguments, void* result) override;

    /// Nil gives the type's default; anything else must convert.
    ZQ_NATIVE static void ConvertResult(const Engine::Value& value, const Engine::Type& resultType,
                                        void* result);
};

/// Serves the callback types of one registered signature.
class ZQ_CLASS DynamicDelegateCreator final : public Engine::Object {
public:
    ZQ_NATIVE explicit DynamicDelegateCreator(const Engine::Type& callbackType)
        : _callbackType(callbackType) {}

    /// The registered callback type.
    ZQ_PROPERTY const Engine::Type& CallbackType() const { return _callbackType; }

    /// A new callback of `wantedType` that calls `func`.
    Engine::Ref<Engine::Callable> Create(const Engine::Ref<Engine::LuaFunction>& func,
                                         const Engine::Type& wantedType) const;

private:
    const Engine::Type& _callbackType;
};

} // namespace ZqLua

/// Callback types that have no row of their own in `DelegateFactory` are served by a template whose signature
/// key equals theirs. The key keeps the result type and value-type parameters and folds every reference-type
/// parameter to the object type, so one template serves every callback type of its shape.
class ZQ_CLASS DynamicDelegateFactory {
public:
    /// Throws `LuaException` when no template fits.
    static Engine::Ref<Engine::Callable> CreateDynamicDelegate(const Engine::Type& wantedType,
                                                               const Engine::Ref<Engine::LuaFunction>& func);

    /// "Result:Parameter,Parameter,", or none for a type that no template can serve.
    static std::optional<std::string> GenerateDelegateKey(const Engine::Type& callbackType);

    /// The type itself for a value type or void, else the object type.
    static const Engine::Type& GetJustifyType(const Engine::Type& type);

    /// The registered callback types, in the order of registration.
    static std::vector<Engine::TypeRef> RegisteredTypes();
};
