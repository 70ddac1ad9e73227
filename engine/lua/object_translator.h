#pragma once

#include "runtime/value.h"

#include <unordered_map>
#include <vector>

struct lua_State;

namespace Engine {

class LuaState;
struct Userdata;

/// Gives host values their Lua form: one userdata for each object, which keeps it in memory, one for each
/// enumeration value, and a new one for every copy of a record.
class ObjectTranslator {
public:
    explicit ObjectTranslator(LuaState& state);

    void PushObject(lua_State* lua, Object& object);
    void PushRecord(lua_State* lua, const Type& type, const void* record);
    void PushEnum(lua_State* lua, EnumValue value);

    /// The objects that Lua holds now.
    std::vector<Ref<Object>> Objects() const;

    /// Lets go of an object. The userdata that scripts still have becomes a dead reference.
    void Destroy(const Object& object);

    /// The `__gc` of every class.
    static int Collect(lua_State* lua);

private:
    Userdata& PushUserdata(lua_State* lua, const Type& type, std::size_t extraSize);

    LuaState& _state;
    /// A table with weak values, from an object's address to its userdata.
    int _objects;
    std::unordered_map<const Type*, std::unordered_map<std::int64_t, int>> _enumValues;
};

} // namespace Engine
