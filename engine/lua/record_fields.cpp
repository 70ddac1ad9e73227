#include "lua/record_fields.h"

#include "lua/fast_calls.h"
#include "lua/lua_stack.h"
#include "lua/userdata.h"
#include "reflect/member.h"

#include <span>
#include <string>
#include <vector>

namespace Engine::Lua::RecordFields {
namespace {

/// The fields of one record type, by the address of their name's string in this VM, which Lua makes once
/// for each text: a name is found by comparing addresses. The strings are kept in the closure's second
/// upvalue.
class FieldTable {
public:
    struct Entry {
        const char* name;
        const Member* field;
    };

    static FieldTable& Push(lua_State* lua, const Type& type, int count) {
        auto* table =
            static_cast<FieldTable*>(lua_newuserdata(lua, sizeof(FieldTable) + count * sizeof(Entry)));
        table->_type = &type;
        table->_count = 0;
        return *table;
    }

    void Add(const char* name, const Member& field) { Entries()[_count++] = {name, &field}; }

    /// Null unless the string at `position` names a field. A number there becomes text, which names no field;
    /// records have no indexer, so what the rest of the lookup then answers for it is the same.
    const Member* Find(lua_State* lua, int position) const {
        const char* name = lua_tostring(lua, position);
        for (const Entry& entry : std::span(Entries(), _count)) {
            if (entry.name == name) {
                return entry.field;
            }
        }
        return nullptr;
    }

    /// The record at `position` when it is one of this type.
    void* RecordAt(lua_State* lua, int position) const {
        const Userdata* userdata = Userdata::At(lua, position);
        const bool isOne =
            userdata && userdata->data && (userdata->type == _type || userdata->type->IsA(*_type));
        return isOne ? userdata->data : nullptr;
    }

private:
    Entry* Entries() { return reinterpret_cast<Entry*>(this + 1); }
    const Entry* Entries() const { return reinterpret_cast<const Entry*>(this + 1); }

    const Type* _type;
    int _count;
};

const FieldTable& FieldsOf(lua_State* lua) {
    return *static_cast<const FieldTable*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

/// The public fields of objects of the type, its bases' included, each under the name that finds it.
std::vector<const Member*> FieldsOf(const Type& type) {
    std::vector<const Member*> fields;
    for (TypeRef owner(&type); owner; owner = owner->BaseType()) {
        for (const Ref<Member>& member : owner->Members()) {
            const Member* found = type.FindMember(member->Name());
            const bool isField = found == member.Stored() && found->Kind() == MemberKind::Field;
            if (isField && found->IsPublic() && !found->IsStatic()) {
                fields.push_back(found);
            }
        }
    }
    return fields;
}

/// A float, the common case, is pushed as it is; the rest goes through the general push.
int PushField(lua_State* lua, const Member& field, void* record) {
    const void* address = field.AddressIn(record);
    const Type& type = field.ValueType();
    if (type.Kind() == TypeKind::Float) {
        lua_pushnumber(lua, *static_cast<const float*>(address));
        return 1;
    }
    return Protect(lua, [&] {
        Push(lua, type, address);
        return 1;
    });
}

/// A number for a float is stored as it is; the rest goes through the general read, which words the errors.
int AssignField(lua_State* lua, const Member& field, void* record) {
    void* address = field.AddressIn(record);
    const Type& type = field.ValueType();
    int isNumber = 0;
    const double number = type.Kind() == TypeKind::Float ? lua_tonumberx(lua, 3, &isNumber) : 0;
    if (isNumber) {
        *static_cast<float*>(address) = static_cast<float>(number);
        return 0;
    }
    return Protect(lua, [&] {
        Read(lua, 3, type, address, NumberRule::Truncate);
        return 0;
    });
}

void PushRaw(lua_State* lua, int table, const char* name) {
    lua_pushstring(lua, name);
    lua_rawget(lua, table);
}

/// Pops the top value into the table.
void SetRaw(lua_State* lua, int table, const char* name) {
    lua_pushstring(lua, name);
    lua_insert(lua, -2);
    lua_rawset(lua, table);
}

/// Pushes what the cache at the upvalue holds under the key at position 2, if anything.
bool PushCached(lua_State* lua, int upvalue) {
    lua_pushvalue(lua, 2);
    lua_rawget(lua, lua_upvalueindex(upvalue));
    if (lua_isnil(lua, -1)) {
        lua_pop(lua, 1);
        return false;
    }
    return true;
}

/// Upvalues: the field table, the names, the member table's cached functions for objects, then for any
/// value, and its Lua `__index`.
int Index(lua_State* lua) {
    const FieldTable& fields = FieldsOf(lua);
    if (const Member* field = fields.Find(lua, 2)) {
        if (void* record = fields.RecordAt(lua, 1)) {
            return PushField(lua, *field, record);
        }
    }
    lua_settop(lua, 2);
    if ((lua_type(lua, 1) == LUA_TUSERDATA && PushCached(lua, 3)) || PushCached(lua, 4)) {
        return 1;
    }
    lua_pushvalue(lua, lua_upvalueindex(5));
    lua_insert(lua, 1);
    CallLua(lua, 2, 1);
    return 1;
}

/// Upvalues: the field table, the names and the member table's Lua `__newindex`.
int AssignIndex(lua_State* lua) {
    const FieldTable& fields = FieldsOf(lua);
    if (const Member* field = fields.Find(lua, 2)) {
        void* record = fields.RecordAt(lua, 1);
        if (record && field->CanWrite()) {
            return AssignField(lua, *field, record);
        }
    }
    lua_settop(lua, 3);
    lua_pushvalue(lua, lua_upvalueindex(3));
    lua_insert(lua, 1);
    CallLua(lua, 3, 0);
    return 0;
}

} // namespace

void Install(lua_State* lua, const Type& type) {
    const int members = lua_gettop(lua);
    const std::vector<const Member*> fields = FieldsOf(type);
    FieldTable& table = FieldTable::Push(lua, type, static_cast<int>(fields.size()));
    const int tableAt = lua_gettop(lua);
    lua_createtable(lua, static_cast<int>(fields.size()), 0);
    const int names = lua_gettop(lua);
    for (const Member* field : fields) {
        const std::string name(field->Name());
        lua_pushlstring(lua, name.data(), name.size());
        table.Add(lua_tostring(lua, -1), *field);
        lua_rawseti(lua, names, static_cast<int>(lua_objlen(lua, names)) + 1);
    }

    lua_pushvalue(lua, tableAt);
    lua_pushvalue(lua, names);
    PushRaw(lua, members, ".ownFunctions");
    PushRaw(lua, members, ".functions");
    PushRaw(lua, members, "__index");
    lua_pushcclosure(lua, Index, 5);
    SetRaw(lua, members, "__index");

    lua_pushvalue(lua, tableAt);
    lua_pushvalue(lua, names);
    PushRaw(lua, members, "__newindex");
    lua_pushcclosure(lua, AssignIndex, 3);
    SetRaw(lua, members, "__newindex");
    lua_settop(lua, members);
    Fast::WrapRecordFields(lua, type);
}

} // namespace Engine::Lua::RecordFields
