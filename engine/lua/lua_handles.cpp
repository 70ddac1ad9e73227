/*
 * Ties host handles to Lua values through the VM's registry, and turns calls, table access and
 * conversions on them into stack work. Handles of one value find a shared `Anchor` through the
 * state's weak `_anchors` map, keyed by the value's pointer, and the last of them to go frees the
 * registry entry. An operation first checks that the handle is alive, then pushes the function or
 * table with its arguments on a `LuaCall` and converts what comes back. A `LuaDelegate` keeps a
 * function as a host callback and leads calls back into it.
 */
#include "lua/lua_handles.h"

#include "lua/lua_exception.h"
#include "lua/lua_stack.h"
#include "lua/lua_state.h"
#include "runtime/boxes.h"
#include "runtime/console.h"
#include "runtime/main_thread.h"

namespace Engine {

/// One entry of the VM's registry, shared by all handles of a value.
struct LuaRef::Anchor {
    Weak<LuaState> owner;
    int reference;
    const void* identity;

    ~Anchor() {
        // The lambda takes copies of the fields because, when posted, it runs after the anchor
        // itself is gone.
        const auto release = [owner = owner, reference = reference, identity = identity] {
            // A closed VM has taken its registry with it, so there is nothing left to give back.
            if (!owner || !owner->IsOpen()) {
                return;
            }
            luaL_unref(owner->CallThread(), LUA_REGISTRYINDEX, reference);
            const auto entry = owner->_anchors.find(identity);
            // Before a posted release runs, a new handle of the same value may have made a fresh
            // anchor under this key. That entry has not expired and must stay, or later handles
            // would no longer share it.
            if (entry != owner->_anchors.end() && entry->second.expired()) {
                owner->_anchors.erase(entry);
            }
        };
        if (MainThread::IsCurrent()) {
            release();
        } else {
            MainThread::Post(release);
        }
    }
};

LuaRef::LuaRef(lua_State* lua, int position) : _identity(lua_topointer(lua, position)) {
    LuaState& state = LuaState::Of(lua);
    // The map holds weak pointers, so it never keeps a value alive; an expired or new entry locks
    // to null and leads to a new anchor.
    std::weak_ptr<void>& shared = state._anchors[_identity];
    _anchor = std::static_pointer_cast<Anchor>(shared.lock());
    if (!_anchor) {
        // `luaL_ref` pops what it stores, so it gets a copy and the caller's stack stays as it
        // was.
        lua_pushvalue(lua, position);
        _anchor = std::make_shared<Anchor>(state, luaL_ref(lua, LUA_REGISTRYINDEX), _identity);
        state._anchors[_identity] = _anchor;
    }
    _owner = _anchor->owner;
    _reference = _anchor->reference;
}

void LuaRef::Dispose() {
    _anchor.reset();
}

bool LuaRef::IsDisposedInOpenVm() const {
    return !_anchor && _owner && _owner->IsOpen();
}

int LuaRef::Reference() const {
    return IsAlive() ? _reference : 0;
}

LuaState* LuaRef::State() const {
    LuaState* state = _anchor ? _owner.Get() : nullptr;
    return state && state->IsOpen() ? state : nullptr;
}

void LuaRef::Push(lua_State* lua) const {
    const LuaState* state = State();
    // A coroutine has its own `lua_State` but shares the registry, so a pointer that is not the
    // main one is still accepted when it belongs to the same `LuaState`.
    if (state && (state->Raw() == lua || state == &LuaState::Of(lua))) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, _reference);
    } else {
        lua_pushnil(lua);
    }
}

bool LuaRef::SameAs(const Object& other) const {
    const auto* handle = dynamic_cast<const LuaRef*>(&other);
    return handle == this || (handle && _anchor && _anchor == handle->_anchor);
}

LuaState* LuaFunction::StateForCall() const {
    LuaState* state = State();
    if (state) {
        return state;
    }
    if (IsDisposedInOpenVm()) {
        throw LuaException("LuaFunction has been disposed");
    }
    Console::LogWarning("A Lua function was called after its VM closed.");
    return nullptr;
}

std::vector<Value> LuaFunction::Invoke(const Params<Value>& arguments) const {
    LuaState* state = StateForCall();
    if (!state) {
        return {};
    }
    LuaCall call(*state, CountOf(arguments));
    Push(call.lua);
    for (const Value& argument : arguments) {
        Lua::PushValue(call.lua, argument);
    }
    return call.RunForValues();
}

void LuaFunction::CallTyped(std::span<const Parameter> signature, const void* const* arguments,
                            void* result) const {
    LuaState* state = StateForCall();
    if (!state) {
        return;
    }
    LuaCall call(*state, CountOf(signature));
    lua_rawgeti(call.lua, LUA_REGISTRYINDEX, Reference());
    // The first entry of the signature is the result, so `arguments[0]` pairs with `signature[1]`.
    for (const Parameter& parameter : signature.subspan(1)) {
        Lua::Push(call.lua, *parameter.type, *arguments++);
    }
    call.Run(result ? 1 : 0);
    if (!result) {
        return;
    }
    try {
        Lua::ToValue(call.lua, -1).Store(*signature[0].type, result);
    } catch (const LuaException&) {
        throw;
    } catch (const std::exception& failure) {
        // A result that does not convert is reported at the function's definition, as in
        // "menu.lua:12: the function's result: ...", since the script has already returned by
        // then.
        throw LuaException(DefinedAt() + ": the function's result: " + failure.what());
    }
}

std::string LuaFunction::DefinedAt() const {
    LuaState* state = State();
    if (!state) {
        return {};
    }
    const LuaCall call(*state);
    lua_rawgeti(call.lua, LUA_REGISTRYINDEX, Reference());
    lua_Debug function;
    // The ">" option takes the function from the top of the stack and pops it.
    if (!lua_getinfo(call.lua, ">S", &function)) {
        return {};
    }
    return std::string(function.short_src) + ":" + std::to_string(function.linedefined);
}

bool LuaFunction::TryStore(const Type& type, void* address, NumberRule) {
    if (type.Kind() != TypeKind::Delegate) {
        return false;
    }
    const LuaState* state = State();
    const bool hasFactory = state && state->CallbackFactory;
    *static_cast<DelegateBase*>(address) = DelegateBase(
        hasFactory ? state->CallbackFactory(type, this) : New<LuaDelegate>(type, this).As<Callable>());
    return true;
}

Value LuaTable::Get(const Value& key) const {
    if (!IsAlive()) {
        return {};
    }
    LuaCall call(*State());
    // The lookup runs inside a called C function, so that an error in an `__index` metamethod
    // surfaces through `call.Run`. In there the table is at 1 and the key on top, which
    // `lua_gettable` replaces with the value.
    lua_pushcfunction(call.lua, [](lua_State* lua) {
        lua_gettable(lua, 1);
        return 1;
    });
    Push(call.lua);
    Lua::PushValue(call.lua, key);
    call.Run(1);
    return Lua::ToValue(call.lua, -1);
}

void LuaTable::Set(const Value& key, const Value& value) const {
    if (!IsAlive()) {
        return;
    }
    LuaCall call(*State());
    // The same detour as in `Get`, here for `__newindex`; `lua_settable` takes the key and the
    // value off the stack.
    lua_pushcfunction(call.lua, [](lua_State* lua) {
        lua_settable(lua, 1);
        return 0;
    });
    Push(call.lua);
    Lua::PushValue(call.lua, key);
    Lua::PushValue(call.lua, value);
    call.Run(0);
}

int LuaTable::Length() const {
    if (!IsAlive()) {
        return 0;
    }
    const LuaCall scope(*State());
    Push(scope.lua);
    return static_cast<int>(lua_objlen(scope.lua, -1));
}

std::vector<Value> LuaTable::ToArray() const {
    std::vector<Value> values;
    if (!IsAlive()) {
        return values;
    }
    const LuaCall scope(*State());
    Push(scope.lua);
    // The length is taken once, before the loop. The reads are raw, and a hole below the length
    // still gets its place, so later values keep their index: Lua's 3 lands at 2 here.
    for (int index = 1, length = Length(); index <= length; ++index) {
        lua_rawgeti(scope.lua, -1, index);
        values.push_back(Lua::ToValue(scope.lua, -1));
        lua_pop(scope.lua, 1);
    }
    return values;
}

std::vector<std::pair<Value, Value>> LuaTable::Entries() const {
    std::vector<std::pair<Value, Value>> entries;
    if (!IsAlive()) {
        return entries;
    }
    const LuaCall scope(*State());
    Push(scope.lua);
    // `lua_next` needs the previous key left on the stack, so each round pops only the value.
    for (lua_pushnil(scope.lua); lua_next(scope.lua, -2); lua_pop(scope.lua, 1)) {
        entries.emplace_back(Lua::ToValue(scope.lua, -2), Lua::ToValue(scope.lua, -1));
    }
    return entries;
}

bool LuaTable::TryStore(const Type& type, void* address, NumberRule rule) {
    if (type.Kind() == TypeKind::List) {
        // A table that is no longer alive gives no items, so the target is stored as an empty list
        // rather than refused.
        StoreItems(type, address, ToArray(), rule);
        return true;
    }
    if (type.Kind() == TypeKind::Map) {
        std::vector<Value> keys;
        std::vector<Value> values;
        for (auto& [key, value] : Entries()) {
            keys.push_back(std::move(key));
            values.push_back(std::move(value));
        }
        StoreEntries(type, address, keys, values, rule);
        return true;
    }
    // The table's identity is its `lua_topointer`, the key by which the binder finds the type of a
    // class table. Any other table answers false here.
    const Type* named = IsAlive() && type.Shape().element == &TypeOf<Type>()
                            ? State()->Binder().TypeOfClassTable(Identity())
                            : nullptr;
    if (named) {
        Value(named).Store(type, address);
    }
    return named != nullptr;
}

LuaDelegate::LuaDelegate(const Type& delegateType, Ref<LuaFunction> function) : func(std::move(function)) {
    SetDelegateType(delegateType);
}

bool LuaDelegate::Matches(const Callable& other) const {
    const auto* twin = dynamic_cast<const LuaDelegate*>(&other);
    // Both functions must be alive and share an anchor, and the delegate types must be the same
    // `Type` object; a disposed function matches only through its own delegate.
    return twin == this || (twin && &twin->GetType() == &GetType() && func && twin->func && func->IsAlive() &&
                            func->SameAs(*twin->func));
}

void LuaDelegate::Invoke(void** arguments, void* result) {
    const std::span<const Parameter> signature = GetType().Shape().signature;
    if (MainThread::IsCurrent()) {
        return func->CallTyped(signature, arguments, result);
    }
    if (result) {
        throw InvalidOperationError("A Lua function can only give a result on the main thread.");
    }

    // The argument addresses are only good during this call, so the values are copied before the
    // post. The captured `func` keeps the function until then.
    Params<Value> copies;
    for (const Parameter& parameter : signature.subspan(1)) {
        copies.push_back(Value::Load(*parameter.type, *arguments++));
    }
    MainThread::Post([function = func, copies = std::move(copies)] { function->Invoke(copies); });
}

} // namespace Engine
