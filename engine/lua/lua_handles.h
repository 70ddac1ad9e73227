#pragma once

#include "runtime/delegate.h"
#include "runtime/value.h"

#include <memory>
#include <span>
#include <vector>

struct lua_State;

namespace Engine {

class LuaState;

/// The host's hold on a Lua value. It belongs to one life of the VM: once that VM is closed, or the handle
/// disposed, it is inert. Use it on the main thread; it may be freed on any.
///
/// Handles of one Lua value share a reference number and compare equal, also as keys of a map of `Value`s.
class ZQ_CLASS LuaRef : public Object {
public:
    /// Holds the value at a stack position.
    ZQ_NATIVE LuaRef(lua_State* lua, int position);

    ZQ_PROPERTY bool IsAlive() const { return State() != nullptr; }
    /// 0 when it is not alive.
    ZQ_PROPERTY int Reference() const;

    /// Gives the value back. Other handles of the same value stay as they are.
    void Dispose();
    /// True once it has been given back while its VM is still open.
    bool IsDisposedInOpenVm() const;

    /// Null when it is not alive.
    ZQ_NATIVE LuaState* State() const;

    /// Pushes nil when it is not alive or belongs to another VM.
    ZQ_NATIVE void Push(lua_State* lua) const;

    ZQ_NATIVE bool SameAs(const Object& other) const override;
    ZQ_NATIVE std::size_t Hash() const override { return std::hash<const void*>()(_identity); }

protected:
    const void* Identity() const { return _identity; }

private:
    struct Anchor;

    std::shared_ptr<Anchor> _anchor;
    const void* _identity;
    /// Copies of what the anchor holds, so that a call need not reach the anchor. The owner stays when the
    /// handle is given back.
    Weak<LuaState> _owner;
    int _reference = 0;
};

/// A Lua function. An error in it throws `LuaException`, and so does calling one that has been given back
/// while its VM is open. Calling one whose VM has closed logs one line and answers nothing.
class ZQ_CLASS LuaFunction final : public LuaRef, public IConvertible {
public:
    ZQ_NATIVE LuaFunction(lua_State* lua, int position) : LuaRef(lua, position) {}

    /// Answers every result.
    std::vector<Value> Invoke(const Params<Value>& arguments = {}) const;

    /// "file:line" of where the function is defined, as an error about what it gave begins; empty once its VM
    /// has closed.
    ZQ_NATIVE std::string DefinedAt() const;
    /// A call with exactly one argument whose results are dropped.
    void CallEx1(const Value& argument) const { Invoke({argument}); }
    /// A call with exactly one argument that answers every result.
    std::vector<Value> CallREx1(const Value& argument) const { return Invoke({argument}); }

    /// Takes arguments of any registered type, and answers the first result, converted. It allocates nothing.
    template <class Result = void, class... Arguments>
    Result Call(const Arguments&... arguments) const {
        const void* addresses[] = {&arguments..., nullptr};
        const auto signature = Detail::SignatureOf<Result, Arguments...>();
        if constexpr (std::is_void_v<Result>) {
            CallTyped(signature, addresses, nullptr);
        } else {
            Result result{};
            CallTyped(signature, addresses, &result);
            return result;
        }
    }

    /// The call behind `Call` and behind callbacks. `signature` is the result, then the parameters.
    ZQ_NATIVE void CallTyped(std::span<const Parameter> signature, const void* const* arguments,
                             void* result) const;

    /// Becomes a callback of any delegate type.
    ZQ_NATIVE bool TryStore(const Type& type, void* address, NumberRule rule) override;

private:
    LuaState* StateForCall() const;
};

/// A Lua table. Reads and writes go through its metatable, whose errors throw `LuaException`. One that is not
/// alive reads as empty and ignores writes.
class ZQ_CLASS LuaTable final : public LuaRef, public IConvertible {
public:
    ZQ_NATIVE LuaTable(lua_State* lua, int position) : LuaRef(lua, position) {}

    Value Get(const Value& key) const;
    void Set(const Value& key, const Value& value) const;

    /// None unless the entry is of that kind.
    Ref<LuaFunction> GetFunction(const Value& key) const { return Get(key).AsObject<LuaFunction>(); }
    Ref<LuaTable> GetTable(const Value& key) const { return Get(key).AsObject<LuaTable>(); }
    /// The function stored under the name, or none.
    Ref<LuaFunction> GetLuaFunction(const std::string& name) const { return GetFunction(Value(name)); }

    /// The `#` of the table, and its values from 1 to that.
    ZQ_PROPERTY int Length() const;
    std::vector<Value> ToArray() const;

    /// Its own entries, in Lua's order.
    ZQ_NATIVE std::vector<std::pair<Value, Value>> Entries() const;

    /// Becomes a list, a map or, when it is a class table, that class's `Type`.
    ZQ_NATIVE bool TryStore(const Type& type, void* address, NumberRule rule) override;
};

/// A callback that calls a Lua function; it is its own target. Every conversion of a function makes a new
/// one, equal only to itself; a listener list still removes one by another of the same function and type, so
/// a script removes a listener with the function it added. Called on another thread, one without a result is
/// posted to the main thread and one with a result throws.
class LuaDelegate : public Callable {
public:
    LuaDelegate(const Type& delegateType, Ref<LuaFunction> function);

    const Ref<LuaFunction> func;

    void Invoke(void** arguments, void* result) override;
    Ref<Object> Target() const override { return const_cast<LuaDelegate*>(this); }

    bool Matches(const Callable& other) const override;
};

} // namespace Engine
