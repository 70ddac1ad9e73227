#include "lua/compiled_records.h"

#include "lua/leaf_guard.h"
#include "lua/lua_exception.h"
#include "lua/lua_stack.h"
#include "lua/lua_state.h"
#include "lua/record_fields.h"
#include "lua/typed_call.h"
#include "reflect/member.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Engine::Lua {
namespace {

/// Its address is the key of this VM's `define` in the registry: the function, or false where the VM has no
/// foreign-function library.
char defineKey;

constexpr const char* RecordsChunk = "records";

/// Where the library keeps the identity of a struct's type, in bytes before its data: in the header of every
/// one of its objects, which the host cannot ask for through Lua's C interface. Each struct type is checked
/// against it when it is made, on an object of its own, so a library that keeps it elsewhere only leaves
/// every record a userdata.
constexpr std::ptrdiff_t IdentityBefore = 6;

/// Takes the record type's fields, each { script name, C type, offset, writable }, in the order of their
/// offsets, its size, its member table, the Lua `__index` behind the table's C one and the address of its
/// `Type`. Answers false where the struct would not lie as the record does, else a table of what the road
/// needs of the struct (its type, the number of its fields, its holders), an object of it to check its
/// identity on, the pool of new records and the `fill` that refills it, and the `finish` that gives the
/// struct the member table's metamethods once the table is made. Each struct's fields are named by their
/// slot, so that every name of the script's reaches the metamethods: the record's own for its fields, the
/// Lua lookup for other names and the member table's `__newindex` for the other writes, which words their
/// errors as for a userdata. The member table then serves only the class table, whose names the Lua lookup
/// finds where the compiler sees them.
constexpr std::string_view RecordsScript = R"lua(
local ourMark, poolSize = ...
local found, ffi = pcall(require, "ffi")
if not found then
    return false
end
local concat, format, type = table.concat, string.format, type

local Metamethods = { "__tostring", "__eq", "__unm", "__add", "__sub", "__mul", "__div", "__lt", "__le",
    "__len", "__concat", "__call" }
local mark = ffi.cast("const void*", ourMark)
local made = 0

return function(fields, size, members, index, recordType)
    if not (jit and jit.status()) then
        return false
    end
    made = made + 1
    local tag = "zq_record_" .. made
    local declared = {}
    for slot, field in ipairs(fields) do
        declared[slot] = format("%s _%d;", field[2], slot - 1)
    end
    ffi.cdef(format("struct %s { %s };", tag, concat(declared, " ")))
    local record = ffi.typeof("struct " .. tag)
    if ffi.sizeof(record) ~= size then
        return false
    end
    local readable, writable = {}, {}
    for slot, field in ipairs(fields) do
        local name = "_" .. (slot - 1)
        if ffi.offsetof(record, name) ~= field[3] then
            return false
        end
        readable[field[1]] = name
        writable[field[1]] = field[4] and name or nil
    end

    -- Gives the struct the member table's metamethods as they are once the table is made.
    local function finish()
        local assign = members.__newindex
        local metatable = {}
        for _, name in ipairs(Metamethods) do
            metatable[name] = members[name]
        end
        function metatable.__index(object, key)
            local name = readable[key]
            if name then
                return object[name]
            end
            return index(object, key)
        end
        function metatable.__newindex(object, key, value)
            local name = writable[key]
            if name and type(value) == "number" then
                object[name] = value
                return
            end
            return assign(object, key, value)
        end
        ffi.metatype(record, metatable)
        members.__index = index
    end

    -- A holder is a record in a header of ours, through which the road copies records to and from the host,
    -- one for each place in a call.
    local holderType = ffi.typeof("struct { const void* mark; const void* type; void* data; $ value; }", record)
    local pointer = ffi.cast("const void*", recordType)
    local holders = setmetatable({}, { __index = function(holders, place)
        local holder = holderType()
        holder.mark, holder.type, holder.data = mark, pointer, holder.value
        holders[place] = holder
        return holder
    end })
    local pool = {}
    local function fill()
        for slot = 1, poolSize do
            pool[slot] = record()
        end
    end
    return { record = record, count = #fields, holders = holders, identity = tonumber(record), sample = record(),
        pool = pool, fill = fill, finish = finish }
end
)lua";

/// How many new records the pool of a struct takes at once.
constexpr int PoolSize = 64;

/// Pushes this VM's `define`, or false.
void PushDefine(lua_State* lua) {
    LuaState::Of(lua).PushBindingResult(lua, &defineKey, RecordsChunk, RecordsScript, [lua] {
        lua_pushlightuserdata(lua, const_cast<char*>(&Userdata::ourMark));
        lua_pushinteger(lua, PoolSize);
        return 2;
    });
}

struct Field {
    const Member* member;
    std::ptrdiff_t offset;
    bool isFloat;
};

/// The fields of a record type in the order of their offsets, or none where a struct of floats and doubles
/// cannot hold every byte of it.
std::vector<Field> FlatFieldsOf(const Type& type) {
    if (type.Kind() != TypeKind::Record || !type.Shape().isTrivial) {
        return {};
    }
    std::vector<Field> fields;
    std::size_t size = 0;
    for (const Member* member : RecordFields::FieldsOf(type)) {
        const TypeKind kind = member->ValueType().Kind();
        const std::ptrdiff_t offset = RecordFields::OffsetOf(*member, type);
        if ((kind != TypeKind::Float && kind != TypeKind::Double) || offset < 0) {
            return {};
        }
        fields.push_back({member, offset, kind == TypeKind::Float});
        size += kind == TypeKind::Float ? sizeof(float) : sizeof(double);
    }
    std::ranges::sort(fields, {}, &Field::offset);
    const bool overlaps = std::ranges::adjacent_find(fields, {}, &Field::offset) != fields.end();
    return size == type.Shape().size && !overlaps ? fields : std::vector<Field>();
}

/// The identity of the struct type of the object on the top of the stack, as the host reads it, or -1 where
/// it is no object of the library.
int IdentityAtTop(lua_State* lua) {
    if (lua_type(lua, -1) != CdataKind) {
        return -1;
    }
    const auto* data = static_cast<const unsigned char*>(lua_topointer(lua, -1));
    std::uint16_t identity = 0;
    std::memcpy(&identity, data - IdentityBefore, sizeof(identity));
    return identity;
}

/// Where the host last found the records of a VM on this thread.
struct RecordsCache {
    const void* registry = nullptr;
    std::uint64_t closedVms = 0;
    CompiledRecords* records = nullptr;
};

thread_local RecordsCache recordsCache;

} // namespace

bool CompiledRecords::Define(lua_State* lua, const Type& type) {
    const std::vector<Field> fields = FlatFieldsOf(type);
    if (fields.empty()) {
        return false;
    }
    const int members = lua_gettop(lua);
    PushDefine(lua);
    if (!lua_isfunction(lua, -1)) {
        lua_settop(lua, members);
        return false;
    }
    lua_createtable(lua, static_cast<int>(fields.size()), 0);
    for (std::size_t slot = 0; slot < fields.size(); ++slot) {
        const Field& field = fields[slot];
        lua_createtable(lua, 4, 0);
        Push(lua, std::string(field.member->Name()));
        lua_rawseti(lua, -2, 1);
        lua_pushstring(lua, field.isFloat ? "float" : "double");
        lua_rawseti(lua, -2, 2);
        lua_pushnumber(lua, static_cast<double>(field.offset));
        lua_rawseti(lua, -2, 3);
        lua_pushboolean(lua, field.member->CanWrite());
        lua_rawseti(lua, -2, 4);
        lua_rawseti(lua, -2, static_cast<int>(slot + 1));
    }
    lua_pushnumber(lua, static_cast<double>(type.Shape().size));
    lua_pushvalue(lua, members);
    RecordFields::PushLuaIndex(lua, members);
    lua_pushlightuserdata(lua, const_cast<Type*>(&type));
    CallLua(lua, 5, 1);
    if (!lua_istable(lua, -1)) {
        lua_settop(lua, members);
        return false;
    }
    const int road = lua_gettop(lua);
    lua_getfield(lua, road, "identity");
    const auto identity = static_cast<int>(lua_tonumber(lua, -1));
    lua_getfield(lua, road, "sample");
    if (IdentityAtTop(lua) != identity || identity <= 0) {
        lua_settop(lua, members);
        return false;
    }
    lua_settop(lua, road);
    lua_getfield(lua, road, "pool");
    const int pool = luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_getfield(lua, road, "fill");
    const int fill = luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_getfield(lua, road, "finish");
    lua_pushnil(lua);
    lua_setfield(lua, road, "finish");
    _finishes[&type] = luaL_ref(lua, LUA_REGISTRYINDEX);
    _structs[&type] = {luaL_ref(lua, LUA_REGISTRYINDEX), pool, fill, 0};
    if (_typesOfStructs.size() <= static_cast<std::size_t>(identity)) {
        _typesOfStructs.resize(static_cast<std::size_t>(identity) + 1);
    }
    _typesOfStructs[static_cast<std::size_t>(identity)] = &type;
    lua_settop(lua, members);
    return true;
}

void CompiledRecords::Finish(lua_State* lua, const Type& type) {
    const auto found = _finishes.find(&type);
    if (found == _finishes.end()) {
        return;
    }
    const int finish = found->second;
    _finishes.erase(found);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, finish);
    luaL_unref(lua, LUA_REGISTRYINDEX, finish);
    CallLua(lua, 0, 0);
}

CompiledRecords::Struct* CompiledRecords::StructOf(const Type& type) {
    const auto found = _structs.find(&type);
    return found != _structs.end() ? &found->second : nullptr;
}

CompiledRecords& RecordsOf(lua_State* lua) {
    RecordsCache& cache = recordsCache;
    const void* registry = lua_topointer(lua, LUA_REGISTRYINDEX);
    if (cache.registry != registry || cache.closedVms != closedVms) {
        cache = {registry, closedVms, &LuaState::Of(lua).Records()};
    }
    return *cache.records;
}

const Userdata* CompiledRecordAt(lua_State* lua, int position, Userdata& room) {
    if (lua_type(lua, position) != CdataKind) {
        return nullptr;
    }
    const auto* data = static_cast<const unsigned char*>(lua_topointer(lua, position));
    std::uint16_t identity = 0;
    std::memcpy(&identity, data - IdentityBefore, sizeof(identity));
    const Type* type = RecordsOf(lua).TypeOfStruct(identity);
    if (!type) {
        return nullptr;
    }
    room = {&Userdata::ourMark, type, const_cast<unsigned char*>(data)};
    return &room;
}

void* PushNewStruct(lua_State* lua, CompiledRecords::Struct& record) {
    if (record.available == 0) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, record.fill);
        CallLua(lua, 0, 0);
        record.available = PoolSize;
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, record.pool);
    // Each record leaves the pool as it goes out, so none is handed out twice.
    const int slot = record.available--;
    lua_rawgeti(lua, -1, slot);
    lua_pushnil(lua);
    lua_rawseti(lua, -3, slot);
    lua_remove(lua, -2);
    return const_cast<void*>(lua_topointer(lua, -1));
}

bool PushCompiledRecord(lua_State* lua, const Type& type, const void* record) {
    CompiledRecords::Struct* compiled = RecordsOf(lua).StructOf(type);
    if (!compiled) {
        return false;
    }
    std::memcpy(PushNewStruct(lua, *compiled), record, type.Shape().size);
    return true;
}

} // namespace Engine::Lua
