#include "lua/lua_state.h"
#include "script_interop/registry_description.h"
#include "support/engine_test.h"

#include <lua.hpp>

#include <map>

namespace Testing {
namespace {

using namespace Engine;

/// A plain value of a type that leaves take: 1, true, a default record or the first entry of an enumeration.
Value PlainValue(const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Bool:
        return true;
    case TypeKind::Record:
        return DefaultRecord(type);
    case TypeKind::Enum:
        return type.EnumEntries().empty() ? Value() : Value(EnumValue{&type, type.EnumEntries()[0].number});
    default:
        return 1;
    }
}

/// Calls a leaf often enough to be compiled, with plain values, or reads a variable and writes back what it
/// read. Answers how many calls succeeded, which both roads must agree on.
constexpr const char* Calls = R"lua(
local holder, name, how, arguments = ...
local function use()
    if how == "method" then
        return holder[name](unpack(arguments))
    elseif how == "read" then
        return holder[name]
    end
    holder[name] = holder[name]
end
local succeeded = 0
for i = 1, 100 do
    if pcall(use) then
        succeeded = succeeded + 1
    end
end
return succeeded
)lua";

struct Leaf {
    const Type* type;
    const Member* member;
    const Method* method;
    const char* how;
};

bool IsLeaf(const Method* method) {
    return method && method->FastLuaCall().function;
}

/// Every leaf of the engine's and the framework's classes, the tests' own left out.
std::vector<Leaf> AllLeaves() {
    std::vector<Leaf> leaves;
    for (const Type* type : Type::All()) {
        if (!type->IsRegistered() || type->FullName().starts_with("Testing.")) {
            continue;
        }
        for (const Ref<Member>& member : type->Members()) {
            for (const Ref<Method>& overload : member->Overloads()) {
                if (IsLeaf(overload.Stored())) {
                    leaves.push_back({type, member.Stored(), overload.Stored(), "method"});
                }
            }
            const bool readsFast = IsLeaf(member->Getter()) || member->FastLuaCalls().read.function;
            const bool writesFast = IsLeaf(member->Setter()) || member->FastLuaCalls().write.function;
            if (member->CanRead() && (readsFast || (writesFast && member->CanWrite()))) {
                leaves.push_back(
                    {type, member.Stored(), nullptr, writesFast && member->CanWrite() ? "write" : "read"});
            }
        }
    }
    return leaves;
}

using LeafSweep = EngineTest;

TEST_F(LeafSweep, EveryLeafMemberRunsOnBothRoadsWithoutEnteringLua) {
    const std::vector<Leaf> leaves = AllLeaves();
    ASSERT_FALSE(leaves.empty());
    std::map<const void*, int> succeededInterpreted;
    for (const bool compiles : {false, true}) {
        const Ref<LuaState> lua = New<LuaState>();
        luaJIT_setmode(lua->Raw(), 0, LUAJIT_MODE_ENGINE | (compiles ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF));
        std::map<const Type*, Ref<Object>> instances;
        for (const Leaf& leaf : leaves) {
            const bool isStatic = leaf.member->IsStatic();
            if (!isStatic && !instances.contains(leaf.type)) {
                instances[leaf.type] = MakeInstance(*leaf.type);
            }
            const Ref<Object> instance = isStatic ? nullptr : instances[leaf.type];
            if (!isStatic && !instance) {
                continue;
            }
            const Ref<LuaTable> arguments = lua->NewTable();
            if (!isStatic) {
                arguments->Set(1, Value(instance));
            }
            for (const Parameter& parameter :
                 leaf.method ? leaf.method->Parameters() : std::span<const Parameter>()) {
                arguments->Set(arguments->Length() + 1, PlainValue(*parameter.type));
            }
            const Value holder = isStatic ? Value(lua->Binder().ClassTable(*leaf.type)) : Value(instance);
            const std::string name(leaf.member->Name());
            const Value given[] = {holder, name, leaf.how, arguments};
            const int succeeded = lua->DoString(Calls, "leaf sweep", given).at(0).As<int>();
            const void* key = leaf.method ? static_cast<const void*>(leaf.method) : leaf.member;
            if (!compiles) {
                succeededInterpreted[key] = succeeded;
            } else {
                EXPECT_EQ(succeeded, succeededInterpreted[key]) << leaf.member->ToString();
            }
        }
        lua->Close();
    }
    // What some components say when they start on an object of their own is not the leaves' doing.
    TakeErrors();
}

} // namespace
} // namespace Testing
