#include "lua/fast_calls.h"

#include "lua/compiled_records.h"
#include "lua/lua_state.h"
#include "lua/record_fields.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Engine::Lua {

void StopInsideLeaf() {
    std::fprintf(stderr,
                 "%s is marked as a leaf member but entered Lua; remove its ZQ_LEAF or mend its leaf form\n",
                 runningLeaf);
    std::abort();
}

namespace Fast {
namespace {

/// Its address is the key of the road in a VM's registry: the table of the road's functions, or false where
/// the VM has no foreign-function library.
char roadKey;

/// The chunk whose functions stand between scripts and leaf members.
constexpr const char* RoadChunk = "leaf calls";

thread_local std::exception_ptr keptFailure;

/// The road, in Lua so that the compiler sees through it. It takes its own chunk's name, the function that
/// raises a kept failure, the address of the mark of our userdata and where the mark and the type lie in a
/// userdata, in pointers.
///
/// A wrapper is made from source for each spelling of kinds, once in a VM: it checks the kinds of the values
/// and that no more follow, which the compiler folds into the trace, and reads the outcome only after the
/// call. A compiled record that it takes is copied field by field into a holder, whose header the C function
/// gets; one that it gives is made from the holder that the C function wrote. Neither record's own address
/// reaches C, so that the compiler can keep a record that never leaves the trace in registers.
constexpr std::string_view RoadScript = R"lua(
local chunkName, raise, ourMark, markAt, typeAt = ...
local found, ffi = pcall(require, "ffi")
if not found then
    return false
end
local concat, format, getmetatable, type, unpack = table.concat, string.format, getmetatable, type, unpack
local istype = ffi.istype

local outcome = ffi.new("int32_t[1]")
-- The member tables of this VM, which are the metatables of its userdata and of nothing else: a userdata is
-- only given to a C function of the road when its metatable is one, since another library's may be shorter
-- than the header that the C function reads.
local ours = setmetatable({}, { __mode = "k" })
local pointers = ffi.typeof("const void**")
local mark = ffi.cast("const void*", ourMark)
local typesOfKinds = { s = "userdata", u = "userdata", n = "number", b = "boolean" }
local cTypesOfKinds = { s = "const void*", u = "const void*", n = "double", b = "bool" }
local factories, functionTypes = {}, {}

local function compiles()
    return jit ~= nil and jit.status() == true
end

-- The values past those that a wrapper takes which it still tells apart, so that a call with too many hands
-- the classic function all of them, up to this many.
local Surplus = 8

-- The classic function gets the values that the call gave: those up to the last that is not nil. Only a call
-- that ends in explicit nils loses them, which it cannot tell from a shorter call without a vararg, whose
-- return from a tail call the compiler cannot follow.
local function handOver(parameters)
    local lines = {}
    for count = #parameters, 1, -1 do
        lines[#lines + 1] = format("if %s ~= nil then return slow(%s) end", parameters[count],
            concat(parameters, ", ", 1, count))
    end
    lines[#lines + 1] = "return slow()"
    return concat(lines, "\n    ")
end

-- The fields of the record that holder `place` holds, spelt "V2._0, V2._1".
local function fieldsOf(place, record)
    local fields = {}
    for field = 0, record.count - 1 do
        fields[#fields + 1] = format("V%s._%d", place, field)
    end
    return fields
end

-- `records` gives the compiled record type of each place whose value is one, by its place among the values
-- that the function takes, and under "result" that of what it gives. A record that is the object of its
-- method gets back what the method made of its copy.
local function sourceOf(kinds, records)
    local taken, given = kinds:match("^(.-)>(.)$")
    local names, checks, passed, copies, holders, backs = {}, {}, {}, {}, {}, {}
    local place = 0
    for kind in taken:gmatch(".") do
        place = place + 1
        if kind == "-" then
            passed[#passed + 1] = "nil"
        else
            local name = "a" .. #names + 1
            names[#names + 1] = name
            local record = records[place]
            if record then
                holders[#holders + 1] = place
                passed[#passed + 1] = "H" .. place
                checks[#checks + 1] = format("istype(R%d, %s)", place, name)
                for field, held in ipairs(fieldsOf(place, record)) do
                    copies[#copies + 1] = format("%s = %s._%d", held, name, field - 1)
                    if kind == "s" then
                        backs[#backs + 1] = format("%s._%d = %s", name, field - 1, held)
                    end
                end
            else
                passed[#passed + 1] = name
                local check = format("type(%s) == %q", name, typesOfKinds[kind])
                if typesOfKinds[kind] == "userdata" then
                    check = format("%s and ours[getmetatable(%s)]", check, name)
                end
                checks[#checks + 1] = check
            end
        end
    end
    local parameters = { unpack(names) }
    for extra = 1, Surplus do
        parameters[#parameters + 1] = "e" .. extra
    end
    checks[#checks + 1] = "e1 == nil"
    -- A function that gives nothing answers its outcome; one that gives a value sets the outcome's slot when
    -- it is not done.
    local run
    backs[#backs + 1] = ""
    local back = concat(backs, "\n            ")
    if given == "v" then
        run = format([[local ended = fast(%s)
        if ended == 0 then
            %sreturn
        elseif ended == 2 then
            return raise()
        end]], concat(passed, ", "), back)
    elseif given == "r" then
        holders[#holders + 1] = "result"
        passed[#passed + 1] = "Hresult"
        -- Not a tail call, which would end a trace that starts in the wrapper.
        run = format([[local ended = fast(%s)
        if ended == 0 then
            %slocal made = Rresult(%s)
            return made
        elseif ended == 2 then
            return raise()
        end]], concat(passed, ", "), back, concat(fieldsOf("result", records.result), ", "))
    else
        passed[#passed + 1] = "outcome"
        run = format([[local result = fast(%s)
        if outcome[0] == 0 then
            %sreturn result
        end
        local failed = outcome[0] == 2
        outcome[0] = 0
        if failed then
            return raise()
        end]], concat(passed, ", "), back)
    end
    local prelude = {}
    for _, held in ipairs(holders) do
        prelude[#prelude + 1] = format("local R%s, H%s, V%s = R[%q].record, R[%q].header, R[%q].value", held, held,
            held, held, held, held)
    end
    copies[#copies + 1] = run
    return format([[
local fast, slow, outcome, raise, type, ours, getmetatable, istype, R = ...
%s
return function(%s)
    if %s then
        %s
    end
    %s
end]], concat(prelude, "\n"), concat(parameters, ", "), concat(checks, " and "), concat(copies, "\n        "),
        handOver(parameters))
end

-- What tells apart the wrappers of one spelling of kinds: the number of fields of each compiled record.
local function shapeOf(kinds, records)
    local shape = { kinds }
    for place = 1, #kinds do
        if records[place] then
            shape[#shape + 1] = place .. ":" .. records[place].count
        end
    end
    if records.result then
        shape[#shape + 1] = "result:" .. records.result.count
    end
    return concat(shape, " ")
end

local function functionTypeOf(kinds)
    local known = functionTypes[kinds]
    if not known then
        local taken, given = kinds:match("^(.-)>(.)$")
        local parameters = {}
        for kind in taken:gmatch(".") do
            parameters[#parameters + 1] = cTypesOfKinds[kind == "-" and "s" or kind]
        end
        local result = "int32_t"
        if given == "r" then
            parameters[#parameters + 1] = "const void*"
        elseif given ~= "v" then
            parameters[#parameters + 1] = "int32_t*"
            result = cTypesOfKinds[given]
        end
        known = ffi.typeof(format("%s (*)(%s)", result, concat(parameters, ", ")))
        functionTypes[kinds] = known
    end
    return known
end

local function wrap(kinds, address, slow, records)
    if not compiles() or (kinds:sub(-1) == "r" and not records.result) then
        return slow
    end
    local shape = shapeOf(kinds, records)
    local factory = factories[shape]
    if not factory then
        factory = assert(loadstring(sourceOf(kinds, records), chunkName))
        factories[shape] = factory
    end
    local held = {}
    for place, record in pairs(records) do
        local holder = record.holders[place]
        local header = ffi.cast("const void*", holder)
        held[tostring(place)] = { record = record.record, header = header, value = holder.value }
    end
    return factory(ffi.cast(functionTypeOf(kinds), address), slow, outcome, raise, type, ours, getmetatable,
        istype, held)
end

-- `floats` and `doubles` give the slot of each field of the record type in its userdata, counted in
-- values of the field's own type; `writable` names those that can be written. Only a userdata whose
-- metatable is the type's member table is read as one: another library's may be shorter than our header.
local function wrapRecord(recordType, floats, doubles, writable, index, assign, members)
    if not compiles() then
        return index, assign
    end
    local floatSlots, doubleSlots = ffi.typeof("float*"), ffi.typeof("double*")
    recordType = ffi.cast("const void*", recordType)
    local function isOne(object)
        if type(object) ~= "userdata" or getmetatable(object) ~= members then
            return false
        end
        local words = ffi.cast(pointers, object)
        return words[markAt] == mark and words[typeAt] == recordType
    end
    local function read(object, key)
        local slot = floats[key]
        if slot and isOne(object) then
            return ffi.cast(floatSlots, object)[slot]
        end
        slot = doubles[key]
        if slot and isOne(object) then
            return ffi.cast(doubleSlots, object)[slot]
        end
        return index(object, key)
    end
    local function write(object, key, value)
        if type(value) == "number" and writable[key] and isOne(object) then
            local slot = floats[key]
            if slot then
                ffi.cast(floatSlots, object)[slot] = value
                return
            end
            slot = doubles[key]
            if slot then
                ffi.cast(doubleSlots, object)[slot] = value
                return
            end
        end
        return assign(object, key, value)
    end
    return read, write
end

local function own(members)
    ours[members] = true
end

return { wrap = wrap, wrapRecord = wrapRecord, own = own }
)lua";

int RaiseKept(lua_State* lua) {
    return Protect(lua, []() -> int {
        const std::exception_ptr failure = std::exchange(keptFailure, nullptr);
        if (!failure) {
            throw InvalidOperationError("a leaf member failed without an exception");
        }
        std::rethrow_exception(failure);
    });
}

/// Pushes the road's table of this VM, or false.
void PushRoad(lua_State* lua) {
    static_assert(offsetof(Userdata, mark) % sizeof(void*) == 0 &&
                  offsetof(Userdata, type) % sizeof(void*) == 0);
    LuaState::Of(lua).PushBindingResult(lua, &roadKey, RoadChunk, RoadScript, [lua] {
        lua_pushstring(lua, (std::string("@") + RoadChunk).c_str());
        lua_pushcfunction(lua, RaiseKept);
        lua_pushlightuserdata(lua, const_cast<char*>(&Userdata::ourMark));
        lua_pushinteger(lua, offsetof(Userdata, mark) / sizeof(void*));
        lua_pushinteger(lua, offsetof(Userdata, type) / sizeof(void*));
        return 5;
    });
}

/// Pushes the road's function of this name, or answers false and leaves the stack as it was.
bool PushRoadFunction(lua_State* lua, const char* name) {
    PushRoad(lua);
    if (!lua_istable(lua, -1)) {
        lua_pop(lua, 1);
        return false;
    }
    lua_getfield(lua, -1, name);
    lua_remove(lua, -2);
    return true;
}

/// Where a field of a record lies in its userdata, in values of `size` bytes, or -1 where it lies between.
lua_Integer SlotOf(const Member& field, const Type& type, std::size_t size) {
    const std::ptrdiff_t inRecord = RecordFields::OffsetOf(field, type);
    if (inRecord < 0) {
        return -1;
    }
    const std::size_t offset = static_cast<std::size_t>(inRecord) + Userdata::ValueOffset();
    return offset % size == 0 ? static_cast<lua_Integer>(offset / size) : -1;
}

} // namespace

void KeepFailure(std::exception_ptr failure) {
    keptFailure = std::move(failure);
}

void OwnMemberTable(lua_State* lua) {
    if (!PushRoadFunction(lua, "own")) {
        return;
    }
    lua_pushvalue(lua, -2);
    CallLua(lua, 1, 0);
}

namespace {

/// Pushes what the road knows of a compiled record type and answers true, if the type is one in this VM.
bool PushRoadRecord(lua_State* lua, const Type& type) {
    const CompiledRecords::Struct* compiled = RecordsOf(lua).StructOf(type);
    if (compiled) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, compiled->roadRecord);
    }
    return compiled != nullptr;
}

/// `Wrap` for a C function of a member of `owner`, whose values past the object have the types `values` and
/// whose result, where it gives one, has the type `result`.
void WrapCall(lua_State* lua, const Method::FastCall& call, bool isVariable, const Type* owner,
              std::span<const Type* const> values, const Type* result) {
    if (!call.function || (isVariable && call.kinds[0] == '-')) {
        return;
    }
    if (!PushRoadFunction(lua, "wrap")) {
        return;
    }
    lua_pushstring(lua, call.kinds);
    lua_pushlightuserdata(lua, const_cast<void*>(call.function));
    lua_pushvalue(lua, -4);
    lua_newtable(lua);
    // The object, or its absence, takes the first place.
    if (call.kinds[0] == 's' && owner && PushRoadRecord(lua, *owner)) {
        lua_rawseti(lua, -2, 1);
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (call.kinds[index + 1] == 'u' && PushRoadRecord(lua, *values[index])) {
            lua_rawseti(lua, -2, static_cast<int>(index + 2));
        }
    }
    if (result && PushRoadRecord(lua, *result)) {
        lua_setfield(lua, -2, "result");
    }
    CallLua(lua, 4, 1);
    lua_remove(lua, -2);
}

} // namespace

void Wrap(lua_State* lua, const Method& method, bool isVariable) {
    std::vector<const Type*> values;
    for (const Parameter& parameter : method.Parameters()) {
        values.push_back(parameter.type);
    }
    WrapCall(lua, method.FastLuaCall(), isVariable, &method.DeclaringType(), values, method.Result().type);
}

void WrapField(lua_State* lua, const Member& field, const Method::FastCall& call) {
    const Type* type = &field.ValueType();
    WrapCall(lua, call, true, nullptr, {&type, 1}, nullptr);
}

void WrapRecordFields(lua_State* lua, const Type& type) {
    const TypeShape& shape = type.Shape();
    if (!shape.isTrivial || type.Kind() != TypeKind::Record) {
        return;
    }
    const int members = lua_gettop(lua);
    if (!PushRoadFunction(lua, "wrapRecord")) {
        return;
    }
    lua_pushlightuserdata(lua, const_cast<Type*>(&type));
    lua_newtable(lua);
    lua_newtable(lua);
    lua_newtable(lua);
    const int floats = members + 3;
    const int doubles = members + 4;
    const int writable = members + 5;
    for (const Member* field : RecordFields::FieldsOf(type)) {
        const TypeKind kind = field->ValueType().Kind();
        const bool isFloat = kind == TypeKind::Float;
        if (!isFloat && kind != TypeKind::Double) {
            continue;
        }
        const lua_Integer slot = SlotOf(*field, type, isFloat ? sizeof(float) : sizeof(double));
        if (slot < 0) {
            continue;
        }
        const std::string name(field->Name());
        lua_pushinteger(lua, slot);
        lua_setfield(lua, isFloat ? floats : doubles, name.c_str());
        lua_pushboolean(lua, field->CanWrite());
        lua_setfield(lua, writable, name.c_str());
    }
    lua_getfield(lua, members, "__index");
    lua_getfield(lua, members, "__newindex");
    lua_pushvalue(lua, members);
    CallLua(lua, 7, 2);
    lua_setfield(lua, members, "__newindex");
    lua_setfield(lua, members, "__index");
    lua_settop(lua, members);
}

} // namespace Fast
} // namespace Engine::Lua
