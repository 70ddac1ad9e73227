/*
 * Wraps host values in userdata and releases them again. `PushObject` finds an object's userdata
 * by address in the weak table `_objects` or makes one that owns a reference; records are copied
 * into the userdata's own memory, and enumeration values are kept for reuse. `Destroy` and
 * `Collect` both end in `LetGo`, which clears `data`, so whichever comes second finds nothing to
 * release.
 */
#include "lua/object_translator.h"

#include "lua/compiled_records.h"
#include "lua/lua_stack.h"
#include "lua/lua_state.h"
#include "lua/userdata.h"
#include "reflect/storage.h"
#include "runtime/main_thread.h"

namespace Engine {
namespace {

void LetGo(Userdata& userdata) {
    void* data = std::exchange(userdata.data, nullptr);
    if (!data) {
        return;
    }
    // The collector runs in the middle of any Lua call, which is no place for a host object's destructor.
    if (userdata.HoldsObject()) {
        // Adopts the reference that `PushObject` surrendered to the userdata, so the count is not
        // raised again.
        MainThread::ReleaseLater(RefBase::Adopt(static_cast<Object*>(data), data));
    } else {
        userdata.type->Shape().destroy(data);
    }
}

} // namespace

// Runs while the `LuaState` is still being constructed, when no `LuaCall` can be made yet, so it
// uses the raw VM; `_lua` must be initialized before the translator.
ObjectTranslator::ObjectTranslator(LuaState& state) : _state(state) {
    _objects = Lua::NewWeakValuesTable(state.Raw());
}

// `data` starts as null for the caller to fill. `extraSize` is room behind the header, for a
// record's own bytes.
Userdata& ObjectTranslator::PushUserdata(lua_State* lua, const Type& type, std::size_t extraSize) {
    _state.Binder().PushMemberTable(lua, type);
    auto* userdata =
        new (lua_newuserdata(lua, sizeof(Userdata) + extraSize)) Userdata{&Userdata::ourMark, &type, nullptr};
    lua_insert(lua, -2);
    lua_setmetatable(lua, -2);
    return *userdata;
}

void ObjectTranslator::PushObject(lua_State* lua, Object& object) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, _objects);
    lua_pushlightuserdata(lua, &object);
    lua_rawget(lua, -2);
    const Userdata* known = Userdata::At(lua, -1);
    // An entry can outlive its object: after `Destroy` its `data` is null, even if a new object
    // now has the same address. Such an entry is replaced by a fresh userdata.
    if (!known || known->data != &object) {
        lua_pop(lua, 1);
        Ref<Object> owner(object);
        PushUserdata(lua, object.GetType(), 0).data = owner.Surrender();
        lua_pushlightuserdata(lua, &object);
        lua_pushvalue(lua, -2);
        lua_rawset(lua, -4);
    }
    lua_remove(lua, -2);
}

void ObjectTranslator::PushRecord(lua_State* lua, const Type& type, const void* record) {
    if (type.Kind() == TypeKind::Record) {
        // Binding the type decides whether its records are structs.
        _state.Binder().PushMemberTable(lua, type);
        lua_pop(lua, 1);
        if (Lua::PushCompiledRecord(lua, type, record)) {
            return;
        }
    }
    Userdata& userdata = PushUserdata(lua, type, type.Shape().size);
    // The record lies right behind the header, in memory that Lua frees; it is constructed first
    // because assignment needs a living value.
    userdata.data = &userdata + 1;
    type.Shape().construct(userdata.data);
    type.Shape().assign(userdata.data, record);
}

void ObjectTranslator::PushEnum(lua_State* lua, EnumValue value) {
    // Binding the enumeration pushes its values, so that comes first.
    _state.Binder().PushMemberTable(lua, *value.type);
    lua_pop(lua, 1);
    int& reference = _enumValues[value.type][value.number];
    // Zero means not made yet, as `luaL_ref` does not return it for a userdata. The registry
    // reference is strong, so a value stays the same userdata and compares equal to itself in
    // scripts.
    if (reference == 0) {
        PushRecord(lua, *value.type, &value.number);
        reference = luaL_ref(lua, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, reference);
}

std::vector<Ref<Object>> ObjectTranslator::Objects() const {
    std::vector<Ref<Object>> objects;
    const LuaCall scope(_state);
    lua_rawgeti(scope.lua, LUA_REGISTRYINDEX, _objects);
    for (lua_pushnil(scope.lua); lua_next(scope.lua, -2); lua_pop(scope.lua, 1)) {
        const Userdata* userdata = Userdata::At(scope.lua, -1);
        // Userdata emptied by `Destroy` may still be in the table and are skipped.
        if (userdata && userdata->data) {
            objects.emplace_back(static_cast<Object*>(userdata->data));
        }
    }
    return objects;
}

// Does nothing when Lua has no userdata for the object.
void ObjectTranslator::Destroy(const Object& object) {
    const LuaCall scope(_state);
    lua_rawgeti(scope.lua, LUA_REGISTRYINDEX, _objects);
    lua_pushlightuserdata(scope.lua, const_cast<Object*>(&object));
    lua_rawget(scope.lua, -2);
    if (Userdata* userdata = Userdata::At(scope.lua, -1)) {
        LetGo(*userdata);
    }
}

int ObjectTranslator::Collect(lua_State* lua) {
    Userdata* userdata = Userdata::At(lua, 1);
    if (userdata && !userdata->type->Shape().isTrivial) {
        LetGo(*userdata);
    }
    return 0;
}

} // namespace Engine
