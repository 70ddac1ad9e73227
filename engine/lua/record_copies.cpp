#include "lua/record_copies.h"

#include "lua/lua_members.h"
#include "lua/lua_stack.h"
#include "runtime/errors.h"

#include <lua.hpp>

#include <string_view>

namespace Engine {
namespace {

/// The chunks of the binding itself, whose frames stand between a script and the host's readers and writers.
bool IsBindingChunk(std::string_view source) {
    return source == "@classes" || source.find("dynamic_api_binding") != std::string_view::npos;
}

/// The innermost frame of a script, above the host function and the binding's own Lua frames.
bool FindScriptFrame(lua_State* lua, lua_Debug& frame) {
    for (int level = 1; lua_getstack(lua, level, &frame); ++level) {
        if (!lua_getinfo(lua, "Sl", &frame)) {
            return false;
        }
        if (std::string_view(frame.what) != "C" && !IsBindingChunk(frame.source)) {
            return true;
        }
    }
    return false;
}

bool IsAt(lua_State* lua, const void* record) {
    const bool isIt = lua_touserdata(lua, -1) == record;
    lua_pop(lua, 1);
    return isIt;
}

/// Whether the frame keeps the record in a variable of its own, a local or an upvalue.
bool IsHeld(lua_State* lua, lua_Debug& frame, const void* record) {
    for (int index = 1; const char* name = lua_getlocal(lua, &frame, index); ++index) {
        // Names in brackets are the frame's temporaries.
        const bool isVariable = name[0] != '(';
        if (IsAt(lua, record) && isVariable) {
            return true;
        }
    }
    lua_getinfo(lua, "f", &frame);
    for (int index = 1; lua_getupvalue(lua, -1, index); ++index) {
        if (IsAt(lua, record)) {
            lua_pop(lua, 1);
            return true;
        }
    }
    lua_pop(lua, 1);
    return false;
}

} // namespace

void RecordCopies::PushOwners(lua_State* lua) {
    if (_owners == 0) {
        _owners = Lua::NewWeakValuesTable(lua);
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, _owners);
}

void RecordCopies::NoteRead(lua_State* lua, const Member& member, int owner) {
    lua_Debug frame;
    if (!lua_isuserdata(lua, -1) || !FindScriptFrame(lua, frame)) {
        return;
    }
    const int slot = _next;
    _next = (_next + 1) % Kept;
    _copies[slot] = {lua_touserdata(lua, -1), &member, frame.source, frame.currentline};
    PushOwners(lua);
    if (member.IsStatic()) {
        lua_pushnil(lua);
    } else {
        lua_pushvalue(lua, owner);
    }
    lua_rawseti(lua, -2, slot + 1);
    lua_pop(lua, 1);
}

void RecordCopies::AfterWrite(lua_State* lua, int position) {
    const void* record = lua_touserdata(lua, position);
    int slot = 0;
    while (slot < Kept && _copies[slot].record != record) {
        ++slot;
    }
    lua_Debug frame;
    if (!record || slot == Kept || !FindScriptFrame(lua, frame)) {
        return;
    }
    const Copy copy = _copies[slot];
    if (frame.source != copy.chunk || frame.currentline != copy.line || IsHeld(lua, frame, record)) {
        return;
    }
    _copies[slot] = {};
    if (!copy.member->CanWrite()) {
        throw InvalidOperationError(copy.member->ToString() +
                                    " gives a copy and cannot be written, so a write into that copy would be "
                                    "lost: keep the copy in a variable");
    }
    PushOwners(lua);
    lua_rawgeti(lua, -1, slot + 1);
    const int owner = lua_gettop(lua);
    if (copy.member->IsStatic() || !lua_isnil(lua, owner)) {
        Lua::AssignMember(lua, *copy.member, owner, position, NumberRule::Truncate);
        // The owner may itself be a copy that the same statement read.
        if (lua_isuserdata(lua, owner)) {
            AfterWrite(lua, owner);
        }
    }
    lua_pop(lua, 2);
}

} // namespace Engine
