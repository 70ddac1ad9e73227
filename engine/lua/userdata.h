#pragma once

#include "lua/in_place.h"
#include "reflect/type.h"

#include <lua.hpp>

namespace Engine {

/// What a userdata of ours begins with.
struct Userdata {
    /// Its address tells our userdata from that of other libraries.
    static constexpr char ourMark = 0;

    const void* mark;
    const Type* type;
    /// The `Object`, or the record or enumeration value that follows this header. Null once let go.
    void* data;

    /// Null for any other Lua value. Inline, since every call from a script asks it.
    static Userdata* At(lua_State* lua, int position) {
        std::size_t length = 0;
        auto* userdata = static_cast<Userdata*>(Lua::InPlace::UserdataAt(lua, position, length));
        const bool isOurs = userdata && length >= sizeof(Userdata) && userdata->mark == &ourMark;
        return isOurs ? userdata : nullptr;
    }

    /// Where a record or enumeration value lies in its userdata, from the start of this header.
    static constexpr std::size_t ValueOffset() { return sizeof(Userdata); }

    bool HoldsObject() const { return type->Kind() != TypeKind::Record && type->Kind() != TypeKind::Enum; }
};

} // namespace Engine
