#pragma once

#include "lua/lua_state.h"
#include "reflect/member.h"
#include "reflect/storage.h"

#include <unordered_map>
#include <unordered_set>

namespace ZqLua {

/// The overloads of one method, as scripts hold them between finding and calling.
class ZQ_CLASS OverloadList final : public Engine::Object {
public:
    ZQ_NATIVE explicit OverloadList(std::vector<const Engine::Method*> methods);

    ZQ_PROPERTY int Count() const { return static_cast<int>(methods.size()); }
    ZQ_PROPERTY std::string Name() const { return methods.empty() ? "" : std::string(methods[0]->Name()); }

    ZQ_NATIVE const std::vector<const Engine::Method*> methods;
    /// What the reflection binding knows of each, in the same order.
    ZQ_NATIVE std::vector<const void*> caches;
    /// Whether a later form can take a call that an earlier one also fits, but less exactly.
    ZQ_NATIVE bool mayPreferLaterForms = false;
};

} // namespace ZqLua

/// Binds host types that the script API does not export, from the type registry, the first time a script
/// meets them. The host half is the table `ReflectionRegister` of functions that find, read, write, make and
/// call by reflection; the Lua half, which fills a new class table with accessors built on them, is the pair
/// of global functions "zqlua_dynamic_register" and "zqlua_dynamic_enum_register" of the script module
/// "dynamic_api_binding".
///
/// Reflection rounds numbers to integers half to even, and an overload that throws counts as one that does
/// not fit: the next one is tried.
class ZQ_CLASS ReflectionRegister {
public:
    /// What one method or constructor takes from Lua and gives back.
    struct ZQ_NATIVE MethodCache {
        const Engine::Method* method;
        /// The object's type first, for an instance method.
        std::vector<const Engine::Type*> argTypes;
        int pBase;
        /// Positions of the parameters that are written back.
        std::vector<int> outParams;
        int returnCount;
        bool returnValue;
    };

    /// Registers the table into a new VM, and makes the reflection binding the binder's way to bind a type
    /// that has no class table.
    ZQ_NATIVE static void Register(Engine::LuaState& state);

    /// Opens the type's modules and class, lets the Lua filler fill its member table, and closes them again
    /// on every path. A base without a class table is registered first. A record is bound as exported types
    /// are, from the generated calls.
    ZQ_NATIVE static Engine::Ref<Engine::LuaTable> DynamicRegister(Engine::LuaState& state,
                                                                   const Engine::Type& type);

    /// The namespace's parts, then the enclosing types from the outermost.
    static std::vector<std::string> GetNestedPath(const Engine::Type& type);

    ZQ_NATIVE static const MethodCache& GetMethodCache(const Engine::Method& method);

    /// The ten functions of the table, and one that tells whether a dotted name is a namespace of types.
    ZQ_NATIVE static int zqlua_gettype(lua_State* lua);
    ZQ_NATIVE static int zqlua_getmemberInfo(lua_State* lua);
    ZQ_NATIVE static int zqlua_callctor(lua_State* lua);
    ZQ_NATIVE static int zqlua_callmethods(lua_State* lua);
    ZQ_NATIVE static int zqlua_call_field_getter(lua_State* lua);
    ZQ_NATIVE static int zqlua_call_property_getter(lua_State* lua);
    ZQ_NATIVE static int zqlua_call_field_setter(lua_State* lua);
    ZQ_NATIVE static int zqlua_call_property_setter(lua_State* lua);
    ZQ_NATIVE static int zqlua_getenum(lua_State* lua);
    ZQ_NATIVE static int zqlua_register(lua_State* lua);
    ZQ_NATIVE static int zqlua_isnamespace(lua_State* lua);

private:
    static constexpr int NoMatch = -1;

    static Engine::Value checkValue(lua_State* lua, const Engine::Type& type, int position);
    static int dynamicCallMember(lua_State* lua, const ZqLua::OverloadList* list, int basePosition,
                                 std::string_view title);
    /// Calls one form if the arguments fit it, else answers `NoMatch`. A form that fitted and then failed
    /// raises its own reason, named after `title`.
    static int dynamicCallSingle(lua_State* lua, const MethodCache& cache, int basePosition,
                                 std::string_view title);
    static void ReadArgument(lua_State* lua, const Engine::Type& type, int position, Engine::Slot& slot,
                             void*& address);
    static int CallAccessor(lua_State* lua, const Engine::Method* accessor, const Engine::Member& property);
    static void BindUnboundType(Engine::LuaState& state, const Engine::Type& type);
};
