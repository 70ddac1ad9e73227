/*
 * Takes the object and the class-typed arguments of a typed call from the Lua stack, and fills the
 * cache that finds a record's member table. Object lookups narrow step by step: the userdata's
 * type, then whether the object still lives, then its typed address. Null, or 0 from `TakeCallee`,
 * makes the caller decline before the method runs.
 */
#include "lua/typed_call.h"

#include "lua/lua_state.h"

namespace Engine::Lua {
namespace {

/// The data of one of our userdata whose type is a `type`, or null.
void* DataOf(lua_State* lua, int position, const Type& type) {
    Userdata room;
    const Userdata* userdata = HeldAt(lua, position, room);
    return userdata && userdata->data && userdata->type->IsA(type) ? userdata->data : nullptr;
}

Object* LivingObject(lua_State* lua, int position, const Type& type) {
    // The type test comes first because a record's data is no `Object` and must not be cast to
    // one.
    auto* object = static_cast<Object*>(type.IsObject() ? DataOf(lua, position, type) : nullptr);
    return object && !object->HasBeenDestroyed() ? object : nullptr;
}

} // namespace

void* AddressOf(lua_State* lua, int position, const Type& type) {
    if (!type.IsObject()) {
        return DataOf(lua, position, type);
    }
    Object* object = LivingObject(lua, position, type);
    return object ? type.Shape().fromObject(object) : nullptr;
}

int TakeCallee(lua_State* lua, const Method& method, int first, int parameterCount, void*& self) {
    const bool takesSelf = !method.IsStatic();
    // With `first` 1 and two parameters, an instance method needs a top of 3 and a static one 2.
    if (lua_gettop(lua) - first + 1 != parameterCount + (takesSelf ? 1 : 0)) {
        return 0;
    }
    if (!takesSelf) {
        return first;
    }
    self = AddressOf(lua, first, method.DeclaringType());
    return self ? first + 1 : 0;
}

void* TakeClass(lua_State* lua, int position, const Type& type, Slot* room) {
    if (type.IsObject()) {
        return AddressOf(lua, position, type);
    }
    const bool isValue = type.Kind() == TypeKind::Record || type.Kind() == TypeKind::Enum;
    // Without room, records and enumerations are declined, so a parameter that is a `T&` takes
    // only objects.
    const void* value = room && isValue ? DataOf(lua, position, type) : nullptr;
    if (!value) {
        return nullptr;
    }
    void* copy = room->Emplace(type);
    // The method gets this copy, so the script's own value stays as it is.
    type.Shape().assign(copy, value);
    return copy;
}

void FillClassCache(lua_State* lua, const Type& type, ClassCache& cache) {
    LuaState& state = LuaState::Of(lua);
    cache.members = state.Binder().MemberTableReference(type);
    cache.compiled = state.Records().StructOf(type);
    cache.mainThread = state.Raw();
    cache.registry = lua_topointer(lua, LUA_REGISTRYINDEX);
    cache.closedVms = closedVms;
}

void* TakeReference(lua_State* lua, int position, const Type& type, Slot& room) {
    if (lua_isnil(lua, position)) {
        // An empty reference still has an address, which keeps nil apart from declining.
        return room.Emplace(type);
    }
    const Type& target = type.Element();
    Object* object = LivingObject(lua, position, target);
    if (!object || !object->GetType().IsA(target)) {
        return nullptr;
    }
    void* reference = room.Emplace(type);
    StoreReference(type, reference, object);
    return reference;
}

} // namespace Engine::Lua
