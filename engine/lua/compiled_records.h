#pragma once

#include "lua/userdata.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

/// Records that the Lua compiler can make. A full userdata is only made by a C function, which compiled code
/// must leave its trace to call; a struct of LuaJIT's foreign-function library is made in the trace itself,
/// and not at all when the record never leaves it. So in a VM whose compiler is on, a record type whose every
/// field is a float or a double, laid out as C lays out the same fields, is such a struct, with the member
/// table's metamethods: `Vector3.New(1, 2, 3)`, `o.LocalPosition` and their fields cost a few nanoseconds
/// where a userdata costs a hundred. Its bytes are the record's own, so the host reads it in place.
///
/// The struct's fields have names of their own, so that a script's name of a field reaches the record's
/// metamethods, which keep the texts of a wrong write and the fields that cannot be written. Scripts see
/// `type(v) == "cdata"` for such a record. With the compiler off, these structs cost more than userdata, so
/// a VM without it keeps userdata records, as does any record type with other fields.
namespace Engine::Lua {

/// What `lua_type` answers for the data of the foreign-function library, which lua.h does not name.
inline constexpr int CdataKind = 10;

/// The records of one VM that are structs of the foreign-function library.
class CompiledRecords {
public:
    /// A record type that is a struct here: registry references to what the compiler's road knows of it (a
    /// table with the struct type, the number of its fields and the holders that the road copies records
    /// through), to the pool of new records that the host hands out, of which `available` are left, and to
    /// the function that fills it. Calling the struct type from C costs as much as a userdata twice over, so
    /// the pool is filled in Lua, many at once.
    struct Struct {
        int roadRecord;
        int pool;
        int fill;
        int available;
    };

    /// Makes the record type whose member table is on the top of the stack a struct, when the VM's compiler
    /// is on and the type can be one. Answers whether it did. The member table may get more metamethods
    /// until `Finish`, which gives them to the struct, whose metamethods are fixed from then on.
    bool Define(lua_State* lua, const Type& type);
    void Finish(lua_State* lua, const Type& type);

    /// The type of the record whose struct has this identity in the library, or null.
    const Type* TypeOfStruct(std::uint16_t identity) const {
        return identity < _typesOfStructs.size() ? _typesOfStructs[identity] : nullptr;
    }

    /// The struct of a record type, or null where its records are userdata. It lives as long as the VM.
    Struct* StructOf(const Type& type);

private:
    std::unordered_map<const Type*, Struct> _structs;
    /// The registry's references to the `finish` of the structs that `Finish` has yet to give metamethods.
    std::unordered_map<const Type*, int> _finishes;
    std::vector<const Type*> _typesOfStructs;
};

/// The records of the VM of `lua`.
CompiledRecords& RecordsOf(lua_State* lua);

/// A header for the compiled record at `position`, made in `room`, or null for any other value.
const Userdata* CompiledRecordAt(lua_State* lua, int position, Userdata& room);

/// Our userdata at `position` or, for a compiled record, a header made for it in `room`, whose data is the
/// record in place. Null for any other value.
[[gnu::always_inline]] inline const Userdata* HeldAt(lua_State* lua, int position, Userdata& room) {
    if (const Userdata* userdata = Userdata::At(lua, position)) {
        return userdata;
    }
    return CompiledRecordAt(lua, position, room);
}

/// Whether the value at `position` is one of our userdata or a compiled record.
inline bool IsHostValue(lua_State* lua, int position) {
    Userdata room;
    return HeldAt(lua, position, room) != nullptr;
}

/// Pushes a new compiled record of `type` that holds a copy of `record`, where `type` is compiled in this
/// VM. Answers whether it pushed one.
bool PushCompiledRecord(lua_State* lua, const Type& type, const void* record);

/// Pushes a new compiled record of a struct of this VM, and answers where its bytes lie.
void* PushNewStruct(lua_State* lua, CompiledRecords::Struct& record);

} // namespace Engine::Lua
