#pragma once

#include "lua/lua_binder.h"
#include "reflect/type_of.h"

#include <span>
#include <string_view>

namespace ZqPlugins {

/// A member of an exported class that scripts see with less than the registry gives: one side of a variable.
struct MemberAccess {
    std::string_view name;
    Engine::LuaBinder::Access access;
};

/// A callback type declared in an exported class, whose constructor goes in that class's table.
struct NestedCallback {
    std::string_view name;
    const Engine::Type& (*type)();
};

/// A variable that a class table holds beyond the registry's members, with its own reader and writer.
struct ScriptVariable {
    std::string_view name;
    Engine::LuaBinder::NativeFunction reader;
    Engine::LuaBinder::NativeFunction writer;
};

/// One line of the script API's export list. The members of a class come from the type registry; the line
/// only says where the class goes and what is withheld.
struct ApiEntry {
    enum class Kind : std::uint8_t { Module, EndModule, Class, Library, Enumeration, Callback, GameClasses };

    Kind kind;
    /// A module's name, or a callback constructor's.
    std::string_view name;
    const Engine::Type& (*type)() = nullptr;
    /// Registered in place of the type's own base.
    const Engine::Type& (*base)() = nullptr;
    std::span<const MemberAccess> members;
    std::span<const NestedCallback> callbacks;
    std::span<const ScriptVariable> variables;
};

namespace Api {

inline ApiEntry Module(std::string_view name) {
    return {.kind = ApiEntry::Kind::Module, .name = name};
}

inline ApiEntry End() {
    return {.kind = ApiEntry::Kind::EndModule};
}

template <class T>
ApiEntry Class(std::span<const MemberAccess> members = {}) {
    return {.kind = ApiEntry::Kind::Class, .type = &Engine::TypeOf<T>, .members = members};
}

template <class T>
ApiEntry Class(std::span<const NestedCallback> callbacks) {
    return {.kind = ApiEntry::Kind::Class, .type = &Engine::TypeOf<T>, .callbacks = callbacks};
}

template <class T>
constexpr NestedCallback Nested(std::string_view name) {
    return {name, &Engine::TypeOf<T>};
}

template <class T>
ApiEntry Class(std::span<const ScriptVariable> variables) {
    return {.kind = ApiEntry::Kind::Class, .type = &Engine::TypeOf<T>, .variables = variables};
}

/// A class with only class-wide members: no constructor, text form or equality.
template <class T>
ApiEntry Library(std::span<const NestedCallback> callbacks = {}) {
    return {.kind = ApiEntry::Kind::Library, .type = &Engine::TypeOf<T>, .callbacks = callbacks};
}

template <class T>
ApiEntry Library(std::span<const ScriptVariable> variables) {
    return {.kind = ApiEntry::Kind::Library, .type = &Engine::TypeOf<T>, .variables = variables};
}

template <class T>
ApiEntry Enumeration() {
    return {.kind = ApiEntry::Kind::Enumeration, .type = &Engine::TypeOf<T>};
}

/// Where the game's own classes go; the game's binder registers them in this place.
inline ApiEntry GameClasses() {
    return {.kind = ApiEntry::Kind::GameClasses};
}

/// A function of the module that turns a Lua function into a callback of this type.
template <class T>
ApiEntry Callback(std::string_view name) {
    return {.kind = ApiEntry::Kind::Callback, .name = name, .type = &Engine::TypeOf<T>};
}

} // namespace Api

/// The script API, in the order in which it is registered.
std::span<const ApiEntry> ScriptApi();

} // namespace ZqPlugins
