#pragma once

#include "lua/lua_handles.h"
#include "reflect/member.h"

#include <span>

namespace Engine {

/// What a script reads from an event variable. `event + f` and `event - f` give the change to assign back.
class ZQ_CLASS LuaEvent final : public Object {
public:
    LuaEvent() = default;

    Ref<LuaEvent> operator+(const Value& listener) const { return Own(new LuaEvent(listener, true)); }
    Ref<LuaEvent> operator-(const Value& listener) const { return Own(new LuaEvent(listener, false)); }

    /// A Lua function is removed by the first listener that calls it.
    ZQ_NATIVE void ApplyTo(EventBase& event, const Type& delegateType) const;

    /// For an event kept in a list of its own: what to add or remove, and which of the two.
    ZQ_NATIVE const Value& Listener() const { return _listener; }
    ZQ_NATIVE bool Adds() const { return _adds; }

private:
    LuaEvent(Value listener, bool adds) : _listener(std::move(listener)), _adds(adds) {}

    Value _listener;
    bool _adds = false;
};

/// Using registered members with arguments from the Lua stack. The object, for a member that needs one, is at
/// the first position given, and the arguments run from there to the top.
namespace Lua {

/// The number of Lua values that a method takes, its object included.
int ArgumentCount(const Method& method);

/// Whether the count and the kinds of the values fit. Nil also fits a `T&` parameter that is not an object.
bool Matches(lua_State* lua, const Method& method, int first);

/// Pushes the result and then the values of the `T&` parameters, and answers how many it pushed.
int Call(lua_State* lua, const Method& method, int first, NumberRule rule);

/// The form that a call with the values from `first` takes: the first that fits them, unless it would cut the
/// fraction off a number for an integer or take text that holds a zero byte, which no name or path does, as
/// text, and a later form of the same count takes them exactly (a float, bytes). Null when none fits.
const Method* ChooseOverload(lua_State* lua, std::span<const Method* const> overloads, int first);
/// Whether `ChooseOverload` can pass over the first form that fits: two forms take the same count and one of
/// them has an integer or text parameter.
bool MayPreferLaterForms(std::span<const Method* const> overloads);

/// Whether a name has both static and instance forms. Then the way a script reaches it decides: through an
/// object the instance forms come first, through the class table the static ones.
bool MixesStaticAndInstance(std::span<const Method* const> overloads);
std::vector<const Method*> FormsFirst(std::span<const Method* const> overloads, bool areStatic);

/// Pushes a result. A list or map that a method of an object hands out by reference is pushed as a view of
/// the live one, which keeps the object at `owner` in memory. `owner` is 0 for a static method, and
/// `NoOwner` where the reference may not outlive the call, as a callback's.
inline constexpr int NoOwner = -1;
void PushResult(lua_State* lua, const Parameter& result, void* address, int owner);

/// Calls a host callback, and pushes its result if it has one.
int CallCallback(lua_State* lua, Callable& callback, int first);

/// A field, event or property. A list or map field is pushed as a view, so that scripts can change it.
void PushMember(lua_State* lua, const Member& member, int self);
void AssignMember(lua_State* lua, const Member& member, int self, int value, NumberRule rule);

/// Pushes the Lua function that chooses between overloads and calls one. `title` is used in its errors.
void PushCaller(lua_State* lua, std::span<const Method* const> overloads, const std::string& title);

/// Push the Lua functions (object) and (object, value) of a variable.
void PushReader(lua_State* lua, const Member& member);
void PushWriter(lua_State* lua, const Member& member);

} // namespace Lua
} // namespace Engine
