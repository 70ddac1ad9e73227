/*
 * Lets scripts use host types through the type registry when they have no class table. `Register`
 * installs the functions and a hook on the binder; the hook leads to `DynamicRegister`, which
 * opens a class and has a Lua function fill its member table. Lua then hands members and overload
 * lists back to the `zqlua_` functions. Methods, constructors and property accessors all end in
 * `dynamicCallSingle`, which either answers `NoMatch` before the member runs or runs it and pushes
 * its results. What is known of each method is kept in one static map for all VMs.
 */
#include "script_interop/reflection/reflection_register.h"

#include "core/log/diagnostic.h"
#include "lua/lua_members.h"
#include "lua/lua_stack.h"
#include "lua/typed_call.h"
#include "reflect/storage.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/lifetime.h"
#include "runtime/text.h"
#include "script_interop/delegates/delegate_factory.h"

using namespace Engine;
using ZqLua::OverloadList;

namespace {

// Lua gets this number as the first result of `zqlua_getmemberInfo`, so changing the enumeration's
// values changes what Lua code sees.
constexpr int MemberKindCode(MemberKind kind) {
    return static_cast<int>(kind);
}

const Type& TypeAt(lua_State* lua, int position) {
    const TypeRef type = Lua::Read<TypeRef>(lua, position);
    if (!type) {
        throw ArgumentError("a type is needed");
    }
    return *type;
}

const Member& MemberAt(lua_State* lua, int position) {
    auto* member = static_cast<Member*>(Lua::ReadObject(lua, position, TypeOf<Member>()));
    if (!member) {
        throw ArgumentError("a member is needed");
    }
    return *member;
}

void LogConversionFailure(const std::exception& exception) {
    const ExceptionInfo info(exception);
    ZqFrame::Diagnostic::Level_Error("readFile Exception condition={0} \n stackTrace={1}",
                                     {Value(info.Message()), Value(info.StackTrace())});
}

void LogChoiceFailure(const std::string& method, const std::exception& exception) {
    const ExceptionInfo info(exception);
    ZqFrame::Diagnostic::Level_Error("dynamicCallMember Exception method:{0} condition={1} \n stackTrace={2}",
                                     {Value(method), Value(info.Message()), Value(info.StackTrace())});
}

// An object passed by reference is left out, so it gets no entry in `outParams` and adds no extra
// result.
bool IsOut(const Parameter& parameter) {
    return parameter.passing == Parameter::ByReference && !parameter.type->IsObject();
}

bool IsScalar(const Value& value) {
    return value.IsNumber() || value.IsString() || value.IsBool();
}

// Tells `checkValue` whether a scalar can stay as it is. Integer and Float targets fall to the
// default and answer false, so even a number is converted for them and gets rounded. A Double
// target takes only a number held as neither an integer nor a float.
bool HasKindOf(const Value& value, const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Double:
        return value.IsNumber() && !value.IsInteger() && !value.IsFloat();
    case TypeKind::String:
        return value.IsString();
    case TypeKind::Bool:
        return value.IsBool();
    case TypeKind::Any:
        return true;
    default:
        return false;
    }
}

/// The warnings of one VM about types that got no class table, which go with it.
std::unordered_map<const LuaState*, std::unordered_set<const Type*>>& WarnedTypes() {
    static std::unordered_map<const LuaState*, std::unordered_set<const Type*>> warned;
    return warned;
}

/// The member ran and failed, perhaps halfway: no other form runs, and the script gets its reason.
[[noreturn]] void ThrowMemberFailure(std::string_view title, const std::exception& exception) {
    throw InvalidOperationError("dynamicCallMember " + std::string(title) + ": " + exception.what());
}

bool IsNumeric(const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace ZqLua {

// Members are initialised in the order of their declaration, `methods` first. The flag must read
// `this->methods`, because the parameter of the same name has been moved from by then.
OverloadList::OverloadList(std::vector<const Method*> methods)
    : methods(std::move(methods)), mayPreferLaterForms(Lua::MayPreferLaterForms(this->methods)) {
    for (const Method* method : this->methods) {
        caches.push_back(&ReflectionRegister::GetMethodCache(*method));
    }
}

} // namespace ZqLua

void ReflectionRegister::Register(LuaState& state) {
    LuaBinder& binder = state.Binder();
    // The depth is taken before anything opens. On the normal path `EndClass` and `EndModule`
    // close the scopes themselves; this guard is for an exception between them.
    const ScopeExit closeScopes([&binder, depth = binder.ScopeDepth()] { binder.EndScopesDownTo(depth); });
    binder.BeginModule();
    binder.BeginClass(TypeOf<ReflectionRegister>(), &TypeOf<Object>());
    for (const auto& [name, function] :
         {std::pair<const char*, lua_CFunction>{"zqlua_gettype", Lua::Guarded<zqlua_gettype>},
          {"zqlua_getmemberInfo", Lua::Guarded<zqlua_getmemberInfo>},
          {"zqlua_callctor", Lua::Guarded<zqlua_callctor>},
          {"zqlua_callmethods", Lua::Guarded<zqlua_callmethods>},
          {"zqlua_call_field_getter", Lua::Guarded<zqlua_call_field_getter>},
          {"zqlua_call_property_getter", Lua::Guarded<zqlua_call_property_getter>},
          {"zqlua_call_field_setter", Lua::Guarded<zqlua_call_field_setter>},
          {"zqlua_call_property_setter", Lua::Guarded<zqlua_call_property_setter>},
          {"zqlua_getenum", Lua::Guarded<zqlua_getenum>},
          {"zqlua_register", Lua::Guarded<zqlua_register>},
          {"zqlua_isnamespace", Lua::Guarded<zqlua_isnamespace>}}) {
        binder.RegGuardedFunction(name, function);
    }
    binder.EndClass();
    binder.EndModule();
    // What the functions hand out is read by the Lua filler, so it must not need the filler itself.
    for (const Type* type : {&TypeOf<Member>(), &TypeOf<Method>(), &TypeOf<OverloadList>()}) {
        binder.Export(*type);
    }

    // A new VM can get the address of one that is gone. Without this it would inherit the old
    // warnings and stay silent about the same types.
    WarnedTypes().erase(&state);
    // The Lua filler's functions stand between scripts and these, so errors are placed at the script.
    state.TreatAsBinding("dynamic_api_binding.lua");
    // The hook holds the state by reference, so it must not run once the state is gone.
    state.Binder().OnUnboundType = [&state](const Type& type) { BindUnboundType(state, type); };
}

void ReflectionRegister::BindUnboundType(LuaState& state, const Type& type) {
    DynamicRegister(state, type);
    // `insert` answers false in `second` for a type already in the set. A type that stays unbound
    // is therefore tried again whenever the hook meets it, but warned about once for this VM.
    if (state.Binder().IsBound(type) || !WarnedTypes()[&state].insert(&type).second) {
        return;
    }
    ZqFrame::Diagnostic::Level_Warn("Type {0} not wrap to lua, the warning is only raised once",
                                    {Value(type.Name())});
}

Ref<LuaTable> ReflectionRegister::DynamicRegister(LuaState& state, const Type& type) {
    LuaBinder& binder = state.Binder();
    // A record is a value that scripts make and read on nearly every line, so its class table comes from the
    // generated calls, as an exported class's does, and never from reflection.
    if (type.Kind() == TypeKind::Record) {
        binder.Export(type);
        return binder.ClassTable(type);
    }
    // The base comes before any scope of this type is opened, or its modules would open inside
    // them. The recursion climbs until it meets a base that is bound, or a type that has none.
    const TypeRef base = type.BaseType();
    if (base && !binder.IsBound(*base)) {
        DynamicRegister(state, *base);
    }

    // No `EndClass` or `EndModule` follows: this guard alone closes what is opened below. The
    // filler thus runs while the class is still open.
    const ScopeExit closeScopes([&binder, depth = binder.ScopeDepth()] { binder.EndScopesDownTo(depth); });
    binder.BeginModule();
    for (const std::string& module : GetNestedPath(type)) {
        binder.BeginModule(module);
    }
    if (type.IsEnum()) {
        // Its values, `IntToEnum` and `ToInt`, as an exported enumeration has them.
        binder.BeginEnum(type);
    } else {
        binder.BeginClass(type, base ? base.Get() : nullptr);
    }
    const Ref<LuaTable> table = binder.ClassTable(type);
    const Ref<LuaTable> members = binder.MemberTable(type);

    const char* filler = type.IsEnum() ? "zqlua_dynamic_enum_register" : "zqlua_dynamic_register";
    const Ref<LuaFunction> fill = state.Globals()->GetFunction(filler);
    // A missing filler is logged, not thrown: the caller still gets the class table, without the
    // members the filler would have added.
    if (!fill) {
        Console::LogError(Format("The Lua function {0} is missing, so {1} has no members in Lua.", filler,
                                 type.FullName()));
        return table;
    }
    fill->Call(members, Value(&type));
    return table;
}

std::vector<std::string> ReflectionRegister::GetNestedPath(const Type& type) {
    std::vector<std::string> enclosing;
    // This walks outward and so collects the innermost type first, which is why the insert below
    // goes backwards. For a type inside `Page` inside `Book` in the namespace "Game.Ui",
    // `enclosing` is Page, Book and the path is Game, Ui, Book, Page. The type itself is not part
    // of its path.
    for (TypeRef outer = type.DeclaringType(); outer; outer = outer->DeclaringType()) {
        enclosing.push_back(outer->Name());
    }
    const std::string space = type.Namespace();
    std::vector<std::string> path = space.empty() ? std::vector<std::string>() : Split(space, ".");
    path.insert(path.end(), enclosing.rbegin(), enclosing.rend());
    return path;
}

const ReflectionRegister::MethodCache& ReflectionRegister::GetMethodCache(const Method& method) {
    // Entries are made on first use and never erased, and an `unordered_map` does not move its
    // elements when it grows. The references given out, and the pointers in
    // `OverloadList::caches`, rely on both; a container that moves its elements would leave them
    // dangling.
    static std::unordered_map<const Method*, MethodCache> memberCache;
    const auto known = memberCache.find(&method);
    if (known != memberCache.end()) {
        return known->second;
    }

    // `pBase` is how many entries of `argTypes` stand before the parameters: 1 for the object of
    // an instance method, 0 for a static one. An instance method with two parameters has three
    // entries, and its parameter 0 is entry 1.
    MethodCache cache{.method = &method, .pBase = method.IsStatic() ? 0 : 1};
    if (cache.pBase == 1) {
        cache.argTypes.push_back(&method.DeclaringType());
    }
    const auto parameters = method.Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        cache.argTypes.push_back(parameters[i].type);
        // The index counts parameters only, without the object, so it fits `parameters` and
        // `arguments` in `dynamicCallSingle` as it is.
        if (IsOut(parameters[i])) {
            cache.outParams.push_back(static_cast<int>(i));
        }
    }
    cache.returnValue = method.Result().type->Kind() != TypeKind::Void;
    cache.returnCount = (cache.returnValue ? 1 : 0) + CountOf(cache.outParams);
    return memberCache.emplace(&method, std::move(cache)).first->second;
}

// Reads one stack value in the form that the type needs. Text for bytes, a number for a `char16_t`
// and a class table for a type are taken first, because `Lua::ToValue` further down is not told
// the target type.
Value ReflectionRegister::checkValue(lua_State* lua, const Type& type, int position) {
    if (type.Kind() == TypeKind::Bytes) {
        return Value(std::string(Lua::ToText(lua, position)));
    }
    if (&type == &TypeOf<char16_t>()) {
        return Value(static_cast<char16_t>(luaL_checknumber(lua, position)));
    }
    if (&type == &TypeOf<Type>() && lua_istable(lua, position)) {
        // A class table stands for its type, which is how a script names one.
        if (const Type* named = LuaState::Of(lua).Binder().TypeOfClassTable(lua_topointer(lua, position))) {
            return Value(named);
        }
    }
    const Value value = Lua::ToValue(lua, position);
    // A scalar of another kind is converted by a round trip through storage of the target type:
    // 2.7 for an Integer type is stored rounded and loaded back as 3. Values that are not scalars,
    // and targets of kind Ref, skip this.
    if (IsScalar(value) && !HasKindOf(value, type) && type.Kind() != TypeKind::Ref) {
        try {
            const Slot converted(type);
            value.Store(type, converted.Address(), NumberRule::Round);
            return Value::Load(type, converted.Address());
        } catch (const std::exception& exception) {
            LogConversionFailure(exception);
            // The unconverted value goes on to the caller, so a failure here does not yet end the
            // call.
            return value;
        }
    }
    if (type.Kind() == TypeKind::Delegate) {
        // Only a Lua function is wrapped; any other value for a delegate type passes through
        // unchanged.
        if (const Ref<LuaFunction> function = value.AsObject<LuaFunction>()) {
            return Value(DelegateFactory::CreateDelegate(type, function));
        }
    }
    return value;
}

// Leaves in `address` what the invocation gets for one parameter. For an object this comes from
// `SelfAddress`; for the other kinds it is storage inside `slot`, so the slot must live until the
// call is over and the out parameters are pushed.
void ReflectionRegister::ReadArgument(lua_State* lua, const Type& type, int position, Slot& slot,
                                      void*& address) {
    if (type.IsObject()) {
        address = SelfAddress(type, checkValue(lua, type, position));
        return;
    }
    address = slot.Emplace(type);
    if (type.Kind() == TypeKind::StringView) {
        // A view must point at text that outlives the call: the string on the stack does, a converted
        // value would not.
        *static_cast<std::string_view*>(address) = Lua::ToText(lua, position);
        return;
    }
    // Only a true Lua number for a numeric type takes the direct way below, which builds no
    // `Value`. A string such as "12" for an Integer type goes through `checkValue`.
    if (!IsNumeric(type) || lua_type(lua, position) != LUA_TNUMBER) {
        return checkValue(lua, type, position).Store(type, address, NumberRule::Round);
    }
    const double number = lua_tonumber(lua, position);
    try {
        if (type.Kind() == TypeKind::Integer) {
            StoreInteger(type, address, number, NumberRule::Round);
        } else if (type.Kind() == TypeKind::Float) {
            *static_cast<float*>(address) = static_cast<float>(number);
        } else {
            *static_cast<double*>(address) = number;
        }
    } catch (const std::exception& exception) {
        LogConversionFailure(exception);
        // Passed on so that `dynamicCallSingle` can answer `NoMatch` and another overload gets its
        // turn.
        throw;
    }
}

int ReflectionRegister::dynamicCallSingle(lua_State* lua, const MethodCache& cache, int basePosition,
                                          std::string_view title) {
    const Method& method = *cache.method;
    const auto parameters = method.Parameters();
    // Where the arguments are plain, the typed call takes the form: it checks the count and the kinds as
    // strictly as the checks below, reads what it takes as they do, and declines before it runs anything.
    try {
        if (const int count = Lua::TryTypedCall(lua, &method, basePosition + 1, NumberRule::Round);
            count != Lua::Declined) {
            return count;
        }
    } catch (const std::exception& exception) {
        ThrowMemberFailure(title, exception);
    }

    // `basePosition` is the last stack position before the arguments. With 1 and an instance
    // method of two parameters, the object is at 2 and the parameters at 3 and 4, so the top must
    // be 4. There are no optional arguments here: one too few or too many is a misfit.
    if (lua_gettop(lua) - basePosition != CountOf(cache.argTypes)) {
        return NoMatch;
    }
    for (std::size_t i = 0; i < cache.argTypes.size(); ++i) {
        const int position = basePosition + 1 + static_cast<int>(i);
        // The test against `pBase` must come first: for the object's own entry, with `i` 0 and
        // `pBase` 1, the index into `parameters` would wrap around. Nil is let through for an out
        // parameter even where its type does not take nil.
        const bool isOut = static_cast<int>(i) >= cache.pBase && IsOut(parameters[i - cache.pBase]);
        if (!Lua::Fits(lua, position, *cache.argTypes[i]) && !(isOut && lua_isnil(lua, position))) {
            return NoMatch;
        }
    }
    void* self =
        cache.pBase == 1 ? Lua::ReadObject(lua, basePosition + 1, method.DeclaringType(), true) : nullptr;

    // The two arrays run in parallel: `arguments[i]` points into `slots[i]` unless the parameter
    // is an object. They are declared outside the `try` because the out parameters are read from
    // them after the call.
    Slot slots[Method::MaxParameters];
    void* arguments[Method::MaxParameters];
    try {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const int position = basePosition + cache.pBase + static_cast<int>(i) + 1;
            ReadArgument(lua, *parameters[i].type, position, slots[i], arguments[i]);
        }
    } catch (const std::exception& exception) {
        // An argument that does not convert means that this form does not fit: the next one is tried.
        Console::LogError("error call:" + method.ToString());
        Console::LogException(exception);
        return NoMatch;
    }

    const Type& resultType = *method.Result().type;
    Slot returned;
    void* result = nullptr;
    try {
        // A result by value needs storage of its type before the call. In the other cases the
        // method gets the address of `result` itself, so that a returned reference can be kept as
        // a pointer, with no copy.
        if (method.Result().passing == Parameter::ByValue && cache.returnValue) {
            result = returned.Emplace(resultType);
            method.Invoke(self, arguments, result);
        } else {
            method.Invoke(self, arguments, &result);
        }
    } catch (const std::exception& exception) {
        ThrowMemberFailure(title, exception);
    }
    // Counting from here gives the number of results: the return value first, then the out
    // parameters in the order of their declaration. A method with neither gives 0, which is still
    // a match, since `NoMatch` is -1.
    const int top = lua_gettop(lua);
    if (cache.returnValue) {
        Lua::PushResult(lua, method.Result(), result, cache.pBase == 1 ? basePosition + 1 : 0);
    }
    for (const int out : cache.outParams) {
        Lua::Push(lua, *parameters[out].type, arguments[out]);
    }
    return lua_gettop(lua) - top;
}

int ReflectionRegister::dynamicCallMember(lua_State* lua, const OverloadList* list, int basePosition,
                                          std::string_view title) {
    if (!list || list->methods.empty()) {
        throw InvalidOperationError("dynamicCallMember:invalid arguments methods is empty!");
    }
    // The form that takes the values exactly goes first, where an earlier one would cut a fraction or a
    // zero byte.
    const Method* exact =
        list->mayPreferLaterForms ? Lua::ChooseOverload(lua, list->methods, basePosition + 1) : nullptr;
    try {
        if (exact) {
            // If the chosen form does not fit after all, the loop below tries the forms in their
            // order, this one included.
            if (const int count = dynamicCallSingle(lua, GetMethodCache(*exact), basePosition, title);
                count >= 0) {
                return count;
            }
        }
        // The list keeps the caches as untyped pointers; the cast relies on the `OverloadList`
        // constructor, which fills them from `GetMethodCache`. The first form that fits wins, so
        // the order of the list decides.
        for (const void* cache : list->caches) {
            const int count =
                dynamicCallSingle(lua, *static_cast<const MethodCache*>(cache), basePosition, title);
            if (count >= 0) {
                return count;
            }
        }
    } catch (const std::exception& exception) {
        // Logged and passed on, so the script still gets the error. A call that no form takes is
        // raised after this block and so is not logged here.
        LogChoiceFailure(list->Name(), exception);
        throw;
    }
    throw InvalidOperationError("dynamicCallMember invalid arguments to method:" + std::string(title));
}

int ReflectionRegister::zqlua_gettype(lua_State* lua) {
    const TypeRef type = Type::Find(Lua::ToText(lua, 1));
    // A type that is found but not registered gives the same answer as an unknown name.
    Lua::PushValue(lua, type && type->IsRegistered() ? Value(type) : Value());
    return 1;
}

int ReflectionRegister::zqlua_isnamespace(lua_State* lua) {
    // The added dot makes whole parts match: "Game.Ui" becomes "Game.Ui.", which the type
    // "Game.Uint" does not start with. The search runs over the full names of the types on each
    // call.
    const std::string prefix = std::string(Lua::ToText(lua, 1)) + ".";
    const std::vector<const Type*> types = Type::All();
    const bool found = std::ranges::any_of(
        types, [&prefix](const Type* type) { return type->FullName().starts_with(prefix); });
    lua_pushboolean(lua, found);
    return 1;
}

int ReflectionRegister::zqlua_getmemberInfo(lua_State* lua) {
    const Type& type = TypeAt(lua, 1);
    const std::string name(Lua::ToText(lua, 2));
    const Member* member = type.FindMember(name);
    // No result at all means that there is no public member of that name. Otherwise the kind's
    // number comes first, and the count of values after it tells the cases apart: one as a rule,
    // two for a method with static and instance forms, three for a nested type that shares its
    // name with a variable.
    if (!member || !member->IsPublic()) {
        return 0;
    }
    lua_pushnumber(lua, MemberKindCode(member->Kind()));
    switch (member->Kind()) {
    case MemberKind::NestedType:
        // Looking up a nested type registers it on the spot, and Lua gets its class table rather
        // than the member.
        DynamicRegister(LuaState::Of(lua), member->ValueType())->Push(lua);
        // A variable of the same name is what an object answers.
        if (const Member* variable = FindVariable(type, name)) {
            lua_pushnumber(lua, MemberKindCode(variable->Kind()));
            Lua::PushValue(lua, variable);
            return 4;
        }
        break;
    case MemberKind::Method: {
        // A name with static and instance forms: the class table gets them static first, an object instance
        // first, as the third value.
        const std::vector<const Method*> overloads = type.FindMethods(name);
        if (Lua::MixesStaticAndInstance(overloads)) {
            Lua::PushValue(lua, New<OverloadList>(Lua::FormsFirst(overloads, true)));
            Lua::PushValue(lua, New<OverloadList>(Lua::FormsFirst(overloads, false)));
            return 3;
        }
        Lua::PushValue(lua, New<OverloadList>(overloads));
        break;
    }
    default:
        Lua::PushValue(lua, member);
    }
    return 2;
}

int ReflectionRegister::zqlua_callctor(lua_State* lua) {
    const Type& type = TypeAt(lua, 1);
    const std::vector<const Method*> constructors = type.Constructors();
    if (constructors.empty()) {
        throw InvalidOperationError("dynamicCallMember:invalid arguments methods is empty!");
    }
    // The list lives for this call only, but making it is cheap after the first time, since
    // `GetMethodCache` keeps what it worked out. The type is at position 1, so the arguments start
    // at 2.
    const OverloadList list(constructors);
    return dynamicCallMember(lua, &list, 1, type.FullName());
}

int ReflectionRegister::zqlua_callmethods(lua_State* lua) {
    // `ReadObject` is asked only when `TakeSelf` yields nothing and the value is not nil. Nil
    // leaves the list null, which `dynamicCallMember` reports as an empty one, so the title below
    // must be chosen without reading through a null list.
    const void* living = Lua::TakeSelf<OverloadList>(lua, 1);
    const auto* list = static_cast<const OverloadList*>(
        living || lua_isnil(lua, 1) ? living : Lua::ReadObject(lua, 1, TypeOf<OverloadList>()));
    return dynamicCallMember(lua, list, 1, list && !list->methods.empty() ? list->methods[0]->Name() : "");
}

int ReflectionRegister::zqlua_call_field_getter(lua_State* lua) {
    const Member& field = MemberAt(lua, 1);
    Lua::PushMember(lua, field, 2);
    return 1;
}

// Takes the field at 1, the object at 2 and the value at 3. A static field does not read position
// 2, but the value must still come third.
int ReflectionRegister::zqlua_call_field_setter(lua_State* lua) {
    const Member& field = MemberAt(lua, 1);
    if (field.Kind() == MemberKind::Event) {
        Lua::AssignMember(lua, field, 2, 3, NumberRule::Round);
        return 0;
    }
    // Rounding to the field's type happens here; neither way of writing below names a number rule
    // of its own.
    const Value value = checkValue(lua, field.ValueType(), 3);
    if (field.IsStatic() || field.DeclaringType().IsObject()) {
        field.SetValue(field.IsStatic() ? Value() : Lua::ToValue(lua, 2), value);
        return 0;
    }
    // A record that the script holds takes the write itself, not a copy of it.
    if (!field.CanWrite()) {
        throw InvalidOperationError(field.ToString() + " cannot be written.");
    }
    value.Store(field.ValueType(), field.AddressIn(Lua::ReadObject(lua, 2, field.DeclaringType(), true)));
    return 0;
}

int ReflectionRegister::CallAccessor(lua_State* lua, const Method* accessor, const Member& property) {
    const std::string_view title = property.Name();
    // The property is at 1 and the object at 2. An instance accessor counts from 1 and takes the
    // object as its first argument; a static one counts from 2 and skips that place, so a static
    // setter finds its value at 3. A missing accessor, as for setting a property that has no
    // setter, is reported like arguments that do not fit.
    const int count =
        accessor ? dynamicCallSingle(lua, GetMethodCache(*accessor), property.IsStatic() ? 2 : 1, title)
                 : NoMatch;
    if (count < 0) {
        throw InvalidOperationError("dynamicCallMember invalid arguments to method:" + std::string(title));
    }
    return count;
}

int ReflectionRegister::zqlua_call_property_getter(lua_State* lua) {
    const Member& property = MemberAt(lua, 1);
    return CallAccessor(lua, property.Getter(), property);
}

int ReflectionRegister::zqlua_call_property_setter(lua_State* lua) {
    const Member& property = MemberAt(lua, 1);
    // The count is dropped: whatever the setter left on the stack, returning 0 tells Lua that
    // there are no results.
    CallAccessor(lua, property.Setter(), property);
    return 0;
}

int ReflectionRegister::zqlua_getenum(lua_State* lua) {
    const Type& type = TypeAt(lua, 1);
    const std::string name(Lua::ToText(lua, 2));
    // The optional keeps a value whose number is 0 apart from a name that is not found.
    const std::optional<std::int64_t> number = type.FindEnumNumber(name);
    if (!number) {
        throw ArgumentError("Requested value '" + name + "' was not found in " + type.FullName() + ".");
    }
    // Pushed together with its type, so it is not a bare number on the way to Lua.
    Lua::PushValue(lua, EnumValue{&type, *number});
    return 1;
}

int ReflectionRegister::zqlua_register(lua_State* lua) {
    // Registers at once, without first asking whether the type is bound, and answers its class
    // table.
    DynamicRegister(LuaState::Of(lua), TypeAt(lua, 1))->Push(lua);
    return 1;
}
