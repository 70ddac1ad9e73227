#include "lua_host/helpers/host_collections.h"

#include "lua/lua_binder.h"
#include "lua/lua_exception.h"
#include "lua/lua_stack.h"
#include "lua/lua_state.h"
#include "runtime/boxes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace LuaFramework {
namespace {

using namespace Engine;

/// Its arguments are the member tables of lists and of maps, and the C function that gives a map's entries.
/// The walkers are Lua so that the compiler still sees `ipairs` over a table as it did.
constexpr const char* WalkersScript = R"lua(
local listMembers, mapMembers, entries = ...
local getmetatable, rawpairs, rawipairs, type = getmetatable, pairs, ipairs, type

local function walkList(list, position)
    if position < list.Count then
        return position + 1, list:GetItem(position)
    end
end

local function walkEntries(map)
    local keys, values, count = entries(map)
    local position = 0
    return function()
        if position < count then
            position = position + 1
            return keys[position], values[position]
        end
    end
end

function ipairs(value)
    if type(value) == "userdata" and getmetatable(value) == listMembers then
        return walkList, value, 0
    end
    return rawipairs(value)
end

function pairs(value)
    if type(value) == "userdata" then
        local members = getmetatable(value)
        if members == listMembers then
            return walkList, value, 0
        elseif members == mapMembers then
            return walkEntries(value)
        end
    end
    return rawpairs(value)
end
)lua";

/// A list or a map inside a `Value`, else null.
Ref<Holder> CollectionIn(const Value& value) {
    if (const Ref<List> list = value.AsObject<List>()) {
        return list;
    }
    return value.AsObject<Map>();
}

bool IsUsableKey(lua_State* lua) {
    return !lua_isnil(lua, -1) && !(lua_type(lua, -1) == LUA_TNUMBER && std::isnan(lua_tonumber(lua, -1)));
}

/// Copies a collection into plain tables. `copies` holds the tables made so far by the host object that they
/// copy, so that a collection met twice, or inside itself, is one table.
struct Copier {
    lua_State* lua;
    int copies;

    /// Pushes the value, a collection at `level` of nesting as a table.
    void Push(const Value& value, int level) {
        const Ref<Holder> collection = CollectionIn(value);
        if (!collection) {
            return Lua::PushValue(lua, value);
        }
        luaL_checkstack(lua, 6, "ToTable");
        lua_pushlightuserdata(lua, collection.Get());
        lua_rawget(lua, copies);
        if (!lua_isnil(lua, -1)) {
            return;
        }
        lua_pop(lua, 1);
        if (level > HostCollections::MaxDepth) {
            throw RangeError("ToTable: the lists and maps are nested deeper than " +
                             std::to_string(HostCollections::MaxDepth) + ".");
        }
        lua_newtable(lua);
        lua_pushlightuserdata(lua, collection.Get());
        lua_pushvalue(lua, -2);
        lua_rawset(lua, copies);
        if (const Ref<List> list = collection.As<List>()) {
            FillFrom(*list, level + 1);
        } else {
            FillFrom(*collection.As<Map>(), level + 1);
        }
    }

    void FillFrom(const List& list, int level) {
        const std::vector<Value> items = list.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            Push(items[i], level);
            lua_rawseti(lua, -2, static_cast<int>(i + 1));
        }
    }

    /// An entry whose key has no place in a table (none, or not a number) is left out.
    void FillFrom(const Map& map, int level) {
        const std::vector<Value> keys = map.Keys();
        const std::vector<Value> values = map.Values();
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            Push(keys[i], level);
            if (!IsUsableKey(lua)) {
                lua_pop(lua, 1);
                continue;
            }
            Push(values[i], level);
            lua_rawset(lua, -3);
        }
    }
};

int ToTable(lua_State* lua) {
    return Lua::Protect(lua, [lua] {
        const Value collection = Lua::ToValue(lua, 1);
        if (!CollectionIn(collection)) {
            throw ArgumentError("ToTable is called on a host list or map, not on a " +
                                std::string(luaL_typename(lua, 1)) + "; did you mean collection:ToTable()?");
        }
        lua_settop(lua, 0);
        lua_newtable(lua);
        Copier{lua, 1}.Push(collection, 1);
        return 1;
    });
}

/// (map) -> keys, values, count: its entries in its order, as they are now. Lists and maps among them stay
/// host objects.
int Entries(lua_State* lua) {
    return Lua::Protect(lua, [lua] {
        const Ref<Map> map = Lua::ToValue(lua, 1).AsObject<Map>();
        const std::vector<Value> keys = map ? map->Keys() : std::vector<Value>();
        const std::vector<Value> values = map ? map->Values() : std::vector<Value>();
        const std::size_t count = std::min(keys.size(), values.size());
        lua_settop(lua, 0);
        for (const std::vector<Value>* side : {&keys, &values}) {
            lua_createtable(lua, static_cast<int>(count), 0);
            for (std::size_t i = 0; i < count; ++i) {
                Lua::PushValue(lua, (*side)[i]);
                lua_rawseti(lua, -2, static_cast<int>(i + 1));
            }
        }
        lua_pushinteger(lua, static_cast<lua_Integer>(count));
        return 3;
    });
}

} // namespace

void HostCollections::Install(LuaState& lua) {
    LuaCall scope(lua);
    if (luaL_loadbuffer(scope.lua, WalkersScript, std::char_traits<char>::length(WalkersScript),
                        "=host_collections") != 0) {
        throw LuaException(std::string(Lua::ToText(scope.lua, -1)));
    }
    lua.Binder().PushMemberTable(scope.lua, TypeOf<List>());
    lua.Binder().PushMemberTable(scope.lua, TypeOf<Map>());
    Lua::PushGuarded(scope.lua, Entries);
    scope.Run(0);

    Lua::PushGuarded(scope.lua, ToTable);
    const Value toTable = Lua::ToValue(scope.lua, -1);
    for (const Type* type : {&TypeOf<List>(), &TypeOf<Map>()}) {
        lua.Binder().MemberTable(*type)->Set("ToTable", toTable);
    }
}

} // namespace LuaFramework
