#include "script_interop/java/lua_java_invoker.h"

#include "java/java_proxy.h"
#include "reflect/type_of.h"
#include "runtime/console.h"
#include "script_interop/java/typed_number.h"

namespace ZqLua {
namespace {

using Engine::JavaArgument;
using Engine::JavaArguments;
using Engine::JavaObject;
using Engine::Ref;
using Engine::Value;
using Kind = LuaJavaInvoker::Kind;

constexpr const char* KindNames[] = {"MethodCall",  "StaticMethodCall",  "FieldGetter",
                                     "FieldSetter", "StaticFieldGetter", "StaticFieldSetter"};

JavaArgument ToArgument(const Value& value) {
    if (value.IsNil()) {
        return nullptr;
    }
    if (value.IsBool()) {
        return value.AsBool();
    }
    if (value.IsInteger()) {
        return value.As<std::int64_t>();
    }
    if (value.IsFloat()) {
        return value.As<float>();
    }
    if (value.IsNumber()) {
        return value.AsNumber();
    }
    if (value.IsString()) {
        return value.AsString();
    }
    if (const auto number = value.AsObject<TypedNumber>()) {
        return number->ToArgument();
    }
    if (const auto object = value.AsObject<JavaObject>()) {
        return object;
    }
    if (const auto proxy = value.AsObject<Engine::JavaProxy>()) {
        return proxy;
    }
    throw Engine::ArgumentError("a " + value.ToString() + " cannot go to Java");
}

/// The setter's value: exactly T for numbers and flags; of that kind or nil for text and objects.
template <class T>
T SetterValue(const JavaArguments& args) {
    if (args.empty()) {
        throw Engine::ArgumentError("no value to set");
    }
    const JavaArgument& value = args[0];
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Ref<JavaObject>>) {
        if (std::holds_alternative<std::nullptr_t>(value)) {
            return T{};
        }
    }
    if (const T* exact = std::get_if<T>(&value)) {
        return *exact;
    }
    throw Engine::InvalidCastError("the value is not a " + Engine::TypeOf<T>().FullName());
}

template <class T>
Value AsValue(T result) {
    if constexpr (std::is_same_v<T, Ref<JavaObject>>) {
        return Value(result);
    } else {
        return Value(std::move(result));
    }
}

/// The six operations for one result type.
template <class T, Kind kind>
class Invoker final : public LuaJavaInvoker::Invok {
public:
    Invoker() { Register(kind); }

    const Engine::Type& getReturnType() const override {
        // A Java object result is named by its class, as scripts write it.
        if constexpr (std::is_same_v<T, Ref<JavaObject>>) {
            return Engine::TypeOf<JavaObject>();
        } else {
            return Engine::TypeOf<T>();
        }
    }

    Value doInvok(const JavaObject& obj, const std::string& name, const JavaArguments& args) const override {
        if constexpr (kind == Kind::MethodCall) {
            return AsValue(obj.Call<T>(name, args));
        } else if constexpr (kind == Kind::StaticMethodCall) {
            return AsValue(obj.CallStatic<T>(name, args));
        } else if constexpr (kind == Kind::FieldGetter) {
            return AsValue(obj.Get<T>(name));
        } else if constexpr (kind == Kind::StaticFieldGetter) {
            return AsValue(obj.GetStatic<T>(name));
        } else if constexpr (kind == Kind::FieldSetter) {
            obj.Set<T>(name, SetterValue<T>(args));
            return {};
        } else {
            obj.SetStatic<T>(name, SetterValue<T>(args));
            return {};
        }
    }
};

/// The invokers live as long as the process; scripts may hold them too.
template <class T>
void registerCaller() {
    static const Ref<LuaJavaInvoker::Invok> invokers[] = {
        Engine::New<Invoker<T, Kind::MethodCall>>(),
        Engine::New<Invoker<T, Kind::StaticMethodCall>>(),
        Engine::New<Invoker<T, Kind::FieldGetter>>(),
        Engine::New<Invoker<T, Kind::FieldSetter>>(),
        Engine::New<Invoker<T, Kind::StaticFieldGetter>>(),
        Engine::New<Invoker<T, Kind::StaticFieldSetter>>(),
    };
    (void)invokers;
}

void SetUp() {
    static const bool done = [] {
        registerCaller<std::int32_t>();
        registerCaller<float>();
        registerCaller<std::string>();
        registerCaller<Ref<JavaObject>>();
        registerCaller<std::int64_t>();
        registerCaller<bool>();
        return true;
    }();
    (void)done;
}

std::vector<Value> Values(const Ref<Engine::LuaTable>& args) {
    return args ? args->ToArray() : std::vector<Value>{};
}

} // namespace

std::map<const Engine::Type*, const LuaJavaInvoker::Invok*>&
LuaJavaInvoker::Invok::getMethodMapping(Kind kind) {
    static std::map<Kind, std::map<const Engine::Type*, const Invok*>> mapping;
    return mapping[kind];
}

void LuaJavaInvoker::Invok::Register(Kind kind) {
    const auto [entry, added] = getMethodMapping(kind).emplace(&getReturnType(), this);
    if (!added) {
        throw Engine::InvalidOperationError("two invokers for one kind and result type");
    }
}

Ref<LuaJavaInvoker::Invok> LuaJavaInvoker::Invok::getInvok(Kind kind, const Engine::Type& type) {
    SetUp();
    const auto& mapping = getMethodMapping(kind);
    const auto found = mapping.find(&type);
    if (found == mapping.end()) {
        throw Engine::InvalidOperationError(std::string("invok:") + KindNames[static_cast<int>(kind)] +
                                            " RetType:" + type.FullName() +
                                            " mapping:" + std::to_string(mapping.size()));
    }
    return Ref<Invok>(const_cast<Invok*>(found->second));
}

Value LuaJavaInvoker::Invok::invok(const Ref<JavaObject>& obj, const std::string& name,
                                   const JavaArguments& args) const {
    return Guarded([&] { return doInvok(*obj, name, args); });
}

Value LuaJavaInvoker::Invok::invok(const Ref<JavaObject>& obj, const std::string& name,
                                   const Engine::Params<Value>& args) const {
    for (const Value& value : args) {
        if (const auto number = value.AsObject<TypedNumber>()) {
            number->ToArgument();
        }
    }
    return Guarded([&] { return doInvok(*obj, name, filterArgs(args)); });
}

Value LuaJavaInvoker::Invok::Guarded(const std::function<Value()>& call) {
    try {
        Value result = call();
        lastException = nullptr;
        return result;
    } catch (const std::exception& error) {
        lastException = Engine::New<Engine::ExceptionInfo>(error);
        Engine::Console::LogError(lastException->ToString());
        return {};
    }
}

const Engine::Type& LuaJavaInvoker::getType(const std::string& name) {
    SetUp();
    // The result types first: a number type's name may stand for several C++ types in the registry.
    for (const auto& [type, invoker] : Invok::getMethodMapping(Kind::MethodCall)) {
        if (type->FullName() == name) {
            return *type;
        }
    }
    // The host's other number types go by name too, so that a script naming one hears that no invoker
    // answers for it rather than that the name means nothing.
    for (const Engine::Type* number : {&Engine::TypeOf<double>(), &Engine::TypeOf<std::int16_t>(),
                                       &Engine::TypeOf<std::uint16_t>(), &Engine::TypeOf<std::uint8_t>(),
                                       &Engine::TypeOf<std::uint32_t>(), &Engine::TypeOf<std::uint64_t>()}) {
        if (number->FullName() == name) {
            return *number;
        }
    }
    if (const auto type = Engine::Type::Find(name)) {
        return *type;
    }
    if (const auto type = Engine::Type::Find("Engine." + name)) {
        return *type;
    }
    throw Engine::InvalidOperationError("type not support :" + name);
}

JavaArguments LuaJavaInvoker::filterArgs(const std::vector<Value>& args) {
    JavaArguments converted;
    converted.reserve(args.size());
    for (const Value& value : args) {
        converted.push_back(ToArgument(value));
    }
    return converted;
}

Value LuaJavaInvoker::invokImpl(Kind kind, const Ref<JavaObject>& obj, const std::string& stype,
                                const std::string& name, const std::vector<Value>& args) {
    const Ref<Invok> invoker = Invok::getInvok(kind, getType(stype));
    return invoker->invok(obj, name, Engine::Params<Value>(args));
}

void LuaJavaInvoker::Untyped(bool isStatic, const Ref<JavaObject>& obj, const std::string& name,
                             const Ref<Engine::LuaTable>& args) {
    const std::vector<Value> values = Values(args);
    LuaCallImpl(Engine::Action([&] {
        // Typed numbers are converted here as in the typed calls, so that a void method can take an int.
        const JavaArguments converted = filterArgs(values);
        isStatic ? obj->CallStatic(name, converted) : obj->Call(name, converted);
    }));
}

void LuaJavaInvoker::LuaCallImpl(const Engine::Action& call) {
    try {
        call();
    } catch (const std::exception& error) {
        lastException = Engine::New<Engine::ExceptionInfo>(error);
        Engine::Console::LogWarning(lastException->ToString());
    }
}

void LuaJavaInvoker::LuaCall(const Ref<JavaObject>& _this, const std::string& methodName) {
    Untyped(false, _this, methodName, nullptr);
}

Value LuaJavaInvoker::LuaCall(const Ref<JavaObject>& _this, const std::string& stype,
                              const std::string& methodName) {
    return invokImpl(Kind::MethodCall, _this, stype, methodName, {});
}

void LuaJavaInvoker::LuaCall(const Ref<JavaObject>& _this, const std::string& methodName,
                             const Ref<Engine::LuaTable>& args) {
    Untyped(false, _this, methodName, args);
}

Value LuaJavaInvoker::LuaCall(const Ref<JavaObject>& _this, const std::string& stype,
                              const std::string& methodName, const Ref<Engine::LuaTable>& args) {
    return invokImpl(Kind::MethodCall, _this, stype, methodName, Values(args));
}

void LuaJavaInvoker::LuaCallStatic(const Ref<JavaObject>& _this, const std::string& methodName) {
    Untyped(true, _this, methodName, nullptr);
}

Value LuaJavaInvoker::LuaCallStatic(const Ref<JavaObject>& _this, const std::string& stype,
                                    const std::string& methodName) {
    return invokImpl(Kind::StaticMethodCall, _this, stype, methodName, {});
}

void LuaJavaInvoker::LuaCallStatic(const Ref<JavaObject>& _this, const std::string& methodName,
                                   const Ref<Engine::LuaTable>& args) {
    Untyped(true, _this, methodName, args);
}

Value LuaJavaInvoker::LuaCallStatic(const Ref<JavaObject>& _this, const std::string& stype,
                                    const std::string& methodName, const Ref<Engine::LuaTable>& args) {
    return invokImpl(Kind::StaticMethodCall, _this, stype, methodName, Values(args));
}

Value LuaJavaInvoker::LuaGet(const Ref<JavaObject>& _this, const std::string& stype,
                             const std::string& name) {
    return invokImpl(Kind::FieldGetter, _this, stype, name, {});
}

void LuaJavaInvoker::LuaSet(const Ref<JavaObject>& _this, const std::string& stype, const std::string& name,
                            const Value& arg) {
    invokImpl(Kind::FieldSetter, _this, stype, name, {arg});
}

Value LuaJavaInvoker::LuaGetStatic(const Ref<JavaObject>& _this, const std::string& stype,
                                   const std::string& name) {
    return invokImpl(Kind::StaticFieldGetter, _this, stype, name, {});
}

void LuaJavaInvoker::LuaSetStatic(const Ref<JavaObject>& _this, const std::string& stype,
                                  const std::string& name, const Value& arg) {
    invokImpl(Kind::StaticFieldSetter, _this, stype, name, {arg});
}

Ref<Engine::ExceptionInfo> LuaJavaInvoker::getLastException() {
    return lastException;
}

Value LuaJavaInvoker::getLastExceptionString() {
    return lastException ? Value(lastException->ToString()) : Value();
}

} // namespace ZqLua
