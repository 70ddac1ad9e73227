#pragma once

#include <lua.hpp>

#include <cstddef>
#include <vector>

namespace Engine {

class Member;
class Type;

/// C metamethods for the fields of records, which scripts read and write on nearly every line: through the
/// member table's own Lua `__index`, each would be a Lua call and then a C call. A field is read and written
/// in place in the record's userdata. Every other name goes to the member table's cached functions and then
/// to its Lua `__index` and `__newindex`, which bind names on first use and word the errors.
namespace Lua::RecordFields {

/// Replaces `__index` and `__newindex` of the member table of `type` on the top of the stack.
void Install(lua_State* lua, const Type& type);

/// Pushes the Lua `__index` that `Install` put behind the C one of the member table at `members`.
void PushLuaIndex(lua_State* lua, int members);

/// The public instance fields of a record type, its bases' included, each under the name that finds it.
std::vector<const Member*> FieldsOf(const Type& type);

/// Where a field lies in a record of `type`, in bytes from its start, or -1 where it does not lie inside.
std::ptrdiff_t OffsetOf(const Member& field, const Type& type);

} // namespace Lua::RecordFields
} // namespace Engine
