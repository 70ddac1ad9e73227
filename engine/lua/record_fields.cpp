#include "lua/record_fields.h"

#include "lua/compiled_records.h"
#include "lua/fast_calls.h"
#include "lua/in_place.h"
#include "lua/lua_stack.h"
#include "lua/userdata.h"
#include "reflect/member.h"
#include "runtime/lifetime.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace Engine::Lua::RecordFields {
namespace {

/// The fields of one record type, found by their names' text. A table is made once for each type and lives as
/// long as the process, so that any VM and any thread may use it.
class FieldTable {
public:
    struct Entry {
        std::string_view name;
        const Member* field;
        /// Where the field lies in the record, or -1 where only the member can find it.
        std::ptrdiff_t offset;
        bool isFloat;

        void* AddressIn(void* record) const {
            return offset >= 0 ? static_cast<char*>(record) + offset : field->AddressIn(record);
        }
    };

    FieldTable(const Type& type, std::vector<Entry> entries) : _type(&type), _entries(std::move(entries)) {}

    /// The table of `type`, made on first use.
    static const FieldTable& Of(const Type& type);

    /// Null unless the string at `position` names a field. A number there becomes text, which names no field;
    /// records have no indexer, so what the rest of the lookup then answers for it is the same.
    const Entry* Find(lua_State* lua, int position) const {
        std::size_t length = 0;
        const char* name = lua_tolstring(lua, position, &length);
        if (length == 0) {
            return nullptr;
        }
        // Most names of a record's fields are one letter long.
        for (const Entry& entry : _entries) {
            if (entry.name.size() == length && entry.name[0] == name[0] &&
                (length == 1 || std::memcmp(entry.name.data() + 1, name + 1, length - 1) == 0)) {
                return &entry;
            }
        }
        return nullptr;
    }

    const Type& RecordType() const { return *_type; }

private:
    const Type* _type;
    std::vector<Entry> _entries;
};

/// The table that this thread used last. A field of the same record type as before is found without asking
/// Lua for the closure's upvalue.
thread_local const FieldTable* lastTable = nullptr;

/// The record at position 1 and the table of its own type, whichever record type's metamethod a script called
/// it through: the closure's table, upvalue 1, is that of the metamethod's type. Null for anything else.
[[gnu::always_inline]] inline void* RecordAndTable(lua_State* lua, const FieldTable*& table) {
    Userdata room;
    const Userdata* userdata = HeldAt(lua, 1, room);
    if (!userdata || !userdata->data || userdata->HoldsObject()) {
        return nullptr;
    }
    table = lastTable;
    if (!table || &table->RecordType() != userdata->type) {
        table = static_cast<const FieldTable*>(lua_touserdata(lua, lua_upvalueindex(1)));
        if (&table->RecordType() != userdata->type) {
            table = &FieldTable::Of(*userdata->type);
        }
        lastTable = table;
    }
    return userdata->data;
}

/// Every table made, which VMs on any thread may bind at once.
struct FieldTables {
    std::mutex guard;
    std::map<const Type*, FieldTable> byType;
};

const FieldTable& FieldTable::Of(const Type& type) {
    auto& tables = Immortal<FieldTables>();
    const std::scoped_lock lock(tables.guard);
    if (const auto known = tables.byType.find(&type); known != tables.byType.end()) {
        return known->second;
    }
    std::vector<Entry> entries;
    for (const Member* field : FieldsOf(type)) {
        entries.push_back(
            {field->Name(), field, OffsetOf(*field, type), field->ValueType().Kind() == TypeKind::Float});
    }
    return tables.byType.try_emplace(&type, type, std::move(entries)).first->second;
}

/// A float, the common case, is pushed as it is; the rest goes through the general push.
int PushField(lua_State* lua, const FieldTable::Entry& field, void* record) {
    const void* address = field.AddressIn(record);
    if (field.isFloat) {
        lua_pushnumber(lua, *static_cast<const float*>(address));
        return 1;
    }
    return Protect(lua, [&] {
        Push(lua, field.field->ValueType(), address);
        return 1;
    });
}

/// A number for a float is stored as it is; the rest goes through the general read, which words the errors.
int AssignField(lua_State* lua, const FieldTable::Entry& field, void* record) {
    void* address = field.AddressIn(record);
    double number = 0;
    if (field.isFloat && InPlace::NumberAt(lua, 3, number)) {
        *static_cast<float*>(address) = static_cast<float>(number);
        return 0;
    }
    return Protect(lua, [&] {
        Read(lua, 3, field.field->ValueType(), address, NumberRule::Truncate);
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

/// Upvalues: the field table, the member table's cached functions for objects, then for any value, and its
/// Lua `__index`.
int Index(lua_State* lua) {
    const FieldTable* fields = nullptr;
    if (void* record = RecordAndTable(lua, fields)) {
        if (const FieldTable::Entry* field = fields->Find(lua, 2)) {
            return PushField(lua, *field, record);
        }
    }
    lua_settop(lua, 2);
    if ((!lua_istable(lua, 1) && PushCached(lua, 2)) || PushCached(lua, 3)) {
        return 1;
    }
    lua_pushvalue(lua, lua_upvalueindex(4));
    lua_insert(lua, 1);
    CallLua(lua, 2, 1);
    return 1;
}

/// Upvalues: the field table and the member table's Lua `__newindex`.
int AssignIndex(lua_State* lua) {
    const FieldTable* fields = nullptr;
    if (void* record = RecordAndTable(lua, fields)) {
        const FieldTable::Entry* field = fields->Find(lua, 2);
        if (field && field->field->CanWrite()) {
            return AssignField(lua, *field, record);
        }
    }
    lua_settop(lua, 3);
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_insert(lua, 1);
    CallLua(lua, 3, 0);
    return 0;
}

} // namespace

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

std::ptrdiff_t OffsetOf(const Member& field, const Type& type) {
    // The locator only adds the field's offset, so the room that it is given need not hold a record.
    std::vector<std::max_align_t> room(type.Shape().size / sizeof(std::max_align_t) + 1);
    auto* record = reinterpret_cast<char*>(room.data());
    const std::ptrdiff_t offset = static_cast<char*>(field.AddressIn(record)) - record;
    return offset >= 0 && offset < static_cast<std::ptrdiff_t>(type.Shape().size) ? offset : -1;
}

void PushLuaIndex(lua_State* lua, int members) {
    PushRaw(lua, members, "__index");
    lua_getupvalue(lua, -1, 4);
    lua_remove(lua, -2);
}

void Install(lua_State* lua, const Type& type) {
    const int members = lua_gettop(lua);
    auto* table = const_cast<FieldTable*>(&FieldTable::Of(type));

    lua_pushlightuserdata(lua, table);
    PushRaw(lua, members, ".ownFunctions");
    PushRaw(lua, members, ".functions");
    PushRaw(lua, members, "__index");
    lua_pushcclosure(lua, Index, 4);
    SetRaw(lua, members, "__index");

    lua_pushlightuserdata(lua, table);
    PushRaw(lua, members, "__newindex");
    lua_pushcclosure(lua, AssignIndex, 2);
    SetRaw(lua, members, "__newindex");
    lua_settop(lua, members);
}

} // namespace Engine::Lua::RecordFields
