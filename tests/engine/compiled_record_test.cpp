/*
 * Checks that the engine's small value types behave the same in Lua whether the VM hands them out
 * as LuaJIT structs (cdata) or as userdata. One script of many cases runs in a VM with the
 * compiler off and in another with it on, and the two lists of texts are compared with each other
 * and with fixed results. Further tests cover several VMs side by side and a compiler that is
 * turned off halfway through a script.
 */
#include "engine/leaf_probe.h"
#include "lua/lua_state.h"
#include "support/case_texts.h"
#include "support/engine_test.h"

#include <lua.hpp>

namespace Testing {
namespace {

using namespace Engine;

// Makes a VM with the types that the scripts below use. The caller has to close it.
Ref<LuaState> NewVm(bool compiles) {
    Ref<LuaState> lua = New<LuaState>();
    // With index 0 and the engine mode, the switch applies to the whole VM. It is set before the
    // exports because the state of the compiler decides whether records are structs or userdata,
    // and turning it off later does not turn structs back, as the last test shows.
    luaJIT_setmode(lua->Raw(), 0, LUAJIT_MODE_ENGINE | (compiles ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF));
    for (const Type* type : {&TypeOf<LeafProbe>(), &TypeOf<LeafPoint>(), &TypeOf<Vector3>(),
                             &TypeOf<Vector2>(), &TypeOf<Quaternion>()}) {
        lua->Binder().Export(*type);
    }
    return lua;
}

/// Runs a chunk that gets a probe and answers its results as text.
std::vector<std::string> RunChunk(LuaState& lua, const std::string& source, const Ref<LeafProbe>& probe) {
    const Value arguments[] = {probe};
    std::vector<std::string> texts;
    for (const Value& result : lua.DoString(source, "records.lua", arguments)) {
        texts.push_back(result.ToString());
    }
    return texts;
}

/// Everything a script does with records, to be followed by `CaseTexts`. Only the kind of the value differs
/// between a VM whose compiler is on and one whose compiler is off.
constexpr const char* Uses = R"lua(
local probe = ...
local Vector3, Vector2, Quaternion = Engine.Vector3, Engine.Vector2, Engine.Quaternion
local ffi, text = require("ffi"), tostring
local transform = probe.transform
local cases = {
    function() return type(Vector3.New(1, 2, 3)) end,
    function() return tostring(Vector3.New(1, 2.5, -3)) end,
    function() local v = Vector3.New(1, 2, 3) v.x = 4 v.y = v.y * 2 return v.x + v.y + v.z end,
    function() local v = Vector3.New(1, 2, 3) v.x = "east" end,
    function() local v = Vector3.New(1, 2, 3) v.w = 1 end,
    function() return Vector3.New(1, 2, 3).w end,
    function() local a, b = Vector3.New(1, 2, 3), Vector3.New(4, 5, 6) return text(a + b) .. text(a - b) end,
    function() local a = Vector3.New(1, 2, 3) return text(-a) .. text(a * 2) .. text(2 * a) .. text(a / 2) end,
    function()
        local a = Vector3.New(1, 2, 3)
        return text(a == Vector3.New(1, 2, 3)) .. text(a == Vector3.New(1, 2, 4)) .. text(a == nil)
            .. text(a == 5) .. text(a ~= Vector2.New(1, 2))
    end,
    function() return text(Vector3.Cross(Vector3.Right, Vector3.Up)) .. text(Vector3.One.Normalized) end,
    function() return text(Vector3.Lerp(Vector3.Zero, Vector3.One * 4, 0.5)) .. Vector3.New(3, 4).Magnitude end,
    function() return text(Vector3.New(Vector2.One, 6)) .. text(Vector3.New(1, 2)) .. text(Vector3.New()) end,
    function() return tostring(Vector3.New(1, 2, "3")) end,
    function() return tostring(Vector3.New(1, 2, 3, 4)) end,
    function() return Vector3.Dot(Vector3.One, Vector3.New(4, 5, 6)) .. " " .. typeof(Vector3.One).FullName end,
    -- Another library's data where a record belongs.
    function() local dot = Vector3.Dot(ffi.new("float[3]"), Vector3.One) return dot end,
    function() local dot = Vector3.Dot(Vector3.One, ffi.new("char")) return dot end,
    function() local x = getmetatable(Vector3).__index(ffi.new("char"), "x") return x end,
    function() transform.LocalPosition = ffi.new("float[3]") end,
    -- A record of another type where a Vector3 belongs.
    function() local dot = Vector3.Dot(Quaternion.Identity, Vector3.One) return dot end,
    -- Stored, read and copied through objects.
    function()
        transform.LocalPosition = Vector3.New(7, 8, 9)
        local p = transform.LocalPosition
        p.x = 1
        local kept = { p = transform.LocalPosition }
        kept.p.y = 2
        return tostring(transform.LocalPosition) .. tostring(p) .. tostring(kept.p)
    end,
    function()
        transform.Rotation = Quaternion.Euler(0, 90, 0)
        return tostring(transform.EulerAngles) .. tostring(transform.LocalRotation)
    end,
    function()
        probe:Face(Testing.LeafProbe.Side.Right, Vector3.New(1, 2, 3))
        probe.Offset = probe.Offset * 2
        return tostring(probe.Offset)
    end,
    function() return tostring(coroutine.wrap(function() return Vector3.New(7, 8, 9) end)()) end,
    -- A leaf that changes its record.
    function() local p = Testing.LeafPoint.New(1, 2) p:Scale(3) return p.x .. " " .. p.y end,
}
)lua";

class CompiledRecordTest : public EngineTest {
protected:
    // Both VMs of the first test work on this one probe, so a case must set what it reads. Face is
    // called with (1, 2, 3) before Offset is doubled, which gives (2, 4, 6) in either run; without
    // that call the second run would start from the first one's result.
    Ref<LeafProbe> probe = Spawn<LeafProbe>("Probe");
};

TEST_F(CompiledRecordTest, ARecordDoesAsAStructAllThatItDoesAsAUserdata) {
    const Ref<LuaState> interpreted = NewVm(false);
    // The cases are a local table, so the code that runs them has to be appended to the same chunk
    // to see it.
    const std::vector<std::string> classic =
        RunChunk(*interpreted, std::string(Uses).append(CaseTexts), probe);
    // The texts are already plain strings, so the VM can go before the second one is made.
    interpreted->Close();
    const Ref<LuaState> compiled = NewVm(true);
    std::vector<std::string> structs = RunChunk(*compiled, std::string(Uses).append(CaseTexts), probe);
    compiled->Close();

    // Stops the test here if the count is off, since the lines below index into the list.
    ASSERT_EQ(classic.size(), 25u);
    EXPECT_EQ(classic[0], "true userdata");
    EXPECT_EQ(structs[0], "true cdata");
    // The first case reports the kind of the value, the one permitted difference. Once it is
    // evened out, the lists can be compared whole.
    structs[0] = classic[0];
    EXPECT_EQ(structs, classic);
    // The check against fixed texts is needed as well, because both VMs could be wrong in the same
    // way. An entry begins with whether the case ran without an error, followed by its result or
    // its message. The third case sets x to 4 and doubles y from 2 to 4, so 4 + 4 + 3 gives "true
    // 11".
    EXPECT_EQ(classic,
              (std::vector<std::string>{
                  "true userdata",
                  "true (1.00, 2.50, -3.00)",
                  "true 11",
                  "false records.lua:10: bad argument #3 (number expected, got string)",
                  "false records.lua:11: Engine.Vector3.w is not a variable",
                  "true nil",
                  "true (5.00, 7.00, 9.00)(-3.00, -3.00, -3.00)",
                  "true (-1.00, -2.00, -3.00)(2.00, 4.00, 6.00)(2.00, 4.00, 6.00)(0.50, 1.00, 1.50)",
                  "true truefalsefalsefalsetrue",
                  "true (0.00, 0.00, 1.00)(0.58, 0.58, 0.58)",
                  "true (2.00, 2.00, 2.00)5",
                  "true (1.00, 1.00, 6.00)(1.00, 2.00, 0.00)(0.00, 0.00, 0.00)",
                  "false records.lua:23: invalid arguments to ctor method: Engine.Vector3.New",
                  "false records.lua:24: invalid arguments to ctor method: Engine.Vector3.New",
                  "true 15 Engine.Vector3",
                  "false records.lua:27: bad argument #1 (Engine.Vector3 expected, got cdata)",
                  "false records.lua:28: bad argument #2 (Engine.Vector3 expected, got cdata)",
                  "false records.lua:29: attempt to index x on a nil value",
                  "false records.lua:30: bad argument #2 (Engine.Vector3 expected, got cdata)",
                  "false records.lua:32: bad argument #1 (Engine.Vector3 expected, got Engine.Quaternion)",
                  "true (7.00, 8.00, 9.00)(1.00, 8.00, 9.00)(7.00, 2.00, 9.00)",
                  "true (0.00, 90.00, 0.00)(0, 0.7071068, 0, 0.7071068)",
                  "true (2.00, 4.00, 6.00)",
                  "true (7.00, 8.00, 9.00)",
                  "true 3 6",
              }));
}

TEST_F(CompiledRecordTest, EachVmKnowsItsOwnStructsWhateverOrderItMadeThemIn) {
    // The chunk returns a record's text and its type's name, so a struct taken for another type
    // shows up in at least one of them.
    const std::string vector =
        "return tostring(Engine.Vector3.New(1, 2, 3)), tostring(typeof(Engine.Vector3.One))";
    const std::string quaternion =
        "return tostring(Engine.Quaternion.New(0, 0, 0, 1)), tostring(typeof(Engine.Quaternion.Identity))";
    const Ref<LuaState> first = New<LuaState>();
    first->Binder().Export(TypeOf<Vector3>());
    first->Binder().Export(TypeOf<Quaternion>());
    // Exports the same two types in the opposite order, so a number given to a struct by order of
    // export would mean a different type in each VM.
    const Ref<LuaState> second = New<LuaState>();
    second->Binder().Export(TypeOf<Quaternion>());
    second->Binder().Export(TypeOf<Vector3>());
    // Switching between the VMs for several rounds shows whether what one of them learnt about its
    // structs leaks into the other.
    for (int round = 0; round < 3; ++round) {
        for (LuaState* lua : {first.Stored(), second.Stored()}) {
            EXPECT_EQ(RunChunk(*lua, vector, probe),
                      (std::vector<std::string>{"(1.00, 2.00, 3.00)", "Engine.Vector3"}));
            EXPECT_EQ(RunChunk(*lua, quaternion, probe),
                      (std::vector<std::string>{"(0, 0, 0, 1)", "Engine.Quaternion"}));
        }
    }
    // Closes one VM while the second stays open, so the third starts after one has gone and next
    // to one still in use.
    first->Close();
    // A new VM may number its structs as a closed one did, for other types.
    const Ref<LuaState> third = New<LuaState>();
    third->Binder().Export(TypeOf<Quaternion>());
    third->Binder().Export(TypeOf<Vector3>());
    // The first VM exported Vector3 first and this one Quaternion. Anything left over from the
    // first would therefore take the wrong struct for a vector.
    EXPECT_EQ(RunChunk(*third, vector, probe),
              (std::vector<std::string>{"(1.00, 2.00, 3.00)", "Engine.Vector3"}));
    second->Close();
    third->Close();
}

TEST_F(CompiledRecordTest, RecordsMadeWhileCompiledStayRecordsOnceTheCompilerIsTurnedOff) {
    const Ref<LuaState> lua = NewVm(true);
    // The 300 rounds are well above LuaJIT's default threshold for a hot loop, so the assignment
    // gets compiled before jit.off is called. One vector is made before the switch and one after
    // it, and the script then uses them together in a sum and a dot product.
    const std::string source = R"lua(
        local probe = ...
        local Vector3 = Engine.Vector3
        local made = Vector3.New(1, 2, 3)
        for i = 1, 300 do
            probe.transform.LocalPosition = Vector3.New(i, 2, 3)
        end
        jit.off()
        local after = Vector3.New(4, 5, 6)
        probe.transform.LocalPosition = after + made
        return type(after), tostring(probe.transform.LocalPosition), Vector3.Dot(made, after)
    )lua";
    // The vector made after the switch is still cdata, so a VM keeps the kind it started with. The
    // sum is (4 + 1, 5 + 2, 6 + 3), and the dot product is 4 + 10 + 18 = 32.
    EXPECT_EQ(RunChunk(*lua, source, probe), (std::vector<std::string>{"cdata", "(5.00, 7.00, 9.00)", "32"}));
    lua->Close();
}

} // namespace
} // namespace Testing
