#pragma once

#include <array>

struct lua_State;

namespace Engine {

class Member;

/// A record that a script reads from a member is a copy of it. Written in the statement that read it, as in
/// `object.transform.LocalPosition.x = 7`, the copy is a temporary that nothing else can reach, so the write
/// is carried back into the member, or refused with a Lua error when the member cannot be written. A copy
/// that the script keeps, in a local variable or anywhere else, is its own value and takes writes alone.
class RecordCopies {
public:
    /// After a reader pushed the value of `member` of the value at `owner` (unused for a static member).
    void NoteRead(lua_State* lua, const Member& member, int owner);

    /// After a write into the record at `position`: writes it back where it is a temporary copy.
    void AfterWrite(lua_State* lua, int position);

private:
    /// One copy that was read lately, and the statement that read it.
    struct Copy {
        const void* record = nullptr;
        const Member* member = nullptr;
        const char* chunk = nullptr;
        int line = 0;
    };

    /// A chain like `a.b.c.x = 1` has a copy at each step.
    static constexpr int Kept = 4;

    /// The owners, at the same index as their copies, in a table with weak values.
    void PushOwners(lua_State* lua);

    std::array<Copy, Kept> _copies;
    int _next = 0;
    int _owners = 0;
};

} // namespace Engine
