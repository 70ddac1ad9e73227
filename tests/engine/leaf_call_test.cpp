/*
 * Runs the same Lua chunks in a VM whose compiler is off and in one whose compiler is on, and
 * expects the same texts from both. The fixture holds the current VM and probe; a test starts the
 * VM, which exports the types, and only then runs a chunk. To change roads it closes the VM and
 * starts a new one. The last test instead starts this program again as a child process, because
 * the call it makes is meant to end the process.
 */
#include "engine/leaf_probe.h"
#include "lua/lua_state.h"
#include "support/case_texts.h"
#include "support/child_body.h"
#include "support/engine_test.h"
#include "support/folders.h"

#include <lua.hpp>

#include <cstdlib>
#include <filesystem>

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// A VM whose compiler is on or off from its start, with the probe's class and a probe.
class LeafCallTest : public EngineTest {
protected:
    // The mode is set before the types are exported, so that members are bound in a VM whose
    // compiler is already on or off for good. The kinds of function they get differ with it, as
    // the test of `debug.getinfo` below shows.
    void Start(bool compiles) {
        luaJIT_setmode(lua->Raw(), 0, LUAJIT_MODE_ENGINE | (compiles ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF));
        for (const Type* type : {&TypeOf<LeafProbe>(), &TypeOf<Vector3>()}) {
            lua->Binder().Export(*type);
        }
    }
    // Closes only the VM held at the end; whoever replaces `lua` closes the earlier one first.
    ~LeafCallTest() override { lua->Close(); }

    /// Runs a chunk that gets the probe, its class and `Vector3`, and answers its results as text.
    std::vector<std::string> Run(const std::string& source) {
        // The classes are looked up by their exported names, so `Start` has to come before this.
        // The chunk takes the three values from its `...`.
        const Value arguments[] = {probe, lua->GetGlobal("Testing.LeafProbe"),
                                   lua->GetGlobal("Engine.Vector3")};
        // Texts stay usable after the VM is closed, which `RunOnBothRoads` does before the two
        // results are compared.
        std::vector<std::string> texts;
        for (const Value& result : lua->DoString(source, "leaf.lua", arguments)) {
            texts.push_back(result.ToString());
        }
        return texts;
    }

    /// What `Run` answers in a VM whose compiler is off, then in a new one, with a new probe, whose compiler
    /// is on.
    std::pair<std::vector<std::string>, std::vector<std::string>> RunOnBothRoads(const std::string& source) {
        Start(false);
        std::vector<std::string> classic = Run(source);
        lua->Close();
        lua = New<LuaState>();
        // The second run needs a probe of its own: `Failures` destroys the first one's object, and
        // calls of `Add` leave their sum in `Count`.
        probe = Spawn<LeafProbe>("Probe");
        Start(true);
        return {std::move(classic), Run(source)};
    }

    Ref<LuaState> lua = New<LuaState>();
    Ref<LeafProbe> probe = Spawn<LeafProbe>("Probe");
};

/// Each statement runs often enough to be compiled, and what the last round gave is kept.
constexpr const char* Values = R"lua(
local probe, Probe, Vector3 = ...
local results
for i = 1, 200 do
    probe.Count = 3e10
    local written = probe.Count
    probe.Count = -2.7
    written = written .. " " .. probe.Count
    probe.Count = 0
    local added = probe:Add(2.9) .. " " .. probe:Add(-1.5) .. " " .. probe:Add(3e10)
    probe.Ratio = 0.5
    probe.IsOn = i % 2 == 0
    local scaled = probe:Scaled(4, true)
    probe:Face(Probe.Side.Right, Vector3.New(1, 2, 3))
    local faced = tostring(probe.Facing) .. " " .. probe.Offset.y
    probe.Facing = Probe.Side.Left
    local offset = Vector3.New(4, 5, 6)
    offset.y = offset.x + offset.z + 0.25
    probe.Offset = offset
    local measured = Vector3.Dot(offset, Vector3.One) .. " " .. Vector3.Distance(offset, Vector3.New(4, 6.25, 6))
    results = { added, probe.Count, probe.Ratio, tostring(probe.IsOn), scaled, Probe.Half(3), faced,
                tostring(probe.Facing), probe.Offset.y, offset.z, measured, written }
end
return unpack(results)
)lua";

/// Each failure in a function of its own, to be followed by `CaseTexts`.
constexpr const char* Failures = R"lua(
local probe, Probe, Vector3 = ...
local offset = Vector3.New(1, 2, 3)
local object = probe.sceneObject
local cases = {
    function() probe:Add("x") end,
    function() probe:Add() end,
    function() probe:Add(1, 2) end,
    function() probe.Add(1) end,
    function() probe.Count = {} end,
    function() probe.IsOn = 1 end,
    function() probe:Face(Probe.Side.Left, 3) end,
    function() probe:Face(1, offset) end,
    function() probe:Fail(7) end,
    function() offset.x = "east" end,
    function() return offset.w end,
    function() return Vector3.Dot(offset, 3) end,
    -- Another library's userdata, shorter than a record, through a record's own metamethods.
    function() return getmetatable(Vector3).__index(newproxy(), "x") end,
    function() getmetatable(Vector3).__newindex(newproxy(), "x", 1) end,
    function() return Vector3.Dot(offset, newproxy()) end,
    function() return Probe.Add(newproxy(), 1) end,
    -- An engine object refuses to be used once destroyed; this probe's members, which the engine does not
    -- declare, can still be.
    function() object.Layer = 99 end,
    function() Engine.EngineObject.DestroyImmediate(object) end,
    function() return object.Layer end,
    function() object.Layer = 2 end,
    function() return probe:Add(1) end,
    function() probe.Ratio = 2 return probe.Ratio end,
}
)lua";

TEST_F(LeafCallTest, TheCompilersRoadGivesWhatTheClassicRoadGives) {
    const auto [classic, compiled] = RunOnBothRoads(Values);

    EXPECT_EQ(compiled, classic);
    // The numbers come from truncation and wrapping. 3e10 less 7 * 2^32 is -64771072, which is
    // what the int field keeps, and -2.7 becomes -2. `Add` starts from 0: 2.9 adds 2, -1.5 takes 1
    // away, and 3e10 brings 1 to -64771071. The 200th round is even, hence "true". The offset's y
    // is 4 + 6 + 0.25 = 10.25, so its dot product with ones is 20.25, and its distance from y 6.25
    // is 4.
    EXPECT_EQ(classic,
              (std::vector<std::string>{"2 1 -64771071", "-64771071", "0.5", "true", "-2", "1.5", "Right 2",
                                        "Left", "10.25", "6", "20.25 4", "-64771072 -2"}));
}

TEST_F(LeafCallTest, BothRoadsFailWithTheSameTexts) {
    const auto [classic, compiled] = RunOnBothRoads(std::string(Failures).append(CaseTexts));

    EXPECT_EQ(compiled, classic);
    ASSERT_EQ(classic.size(), 22u);
    // The numbers are places in the `cases` table of `Failures`, counted from 0, so a case added
    // there moves those after it. Cases 12, 13 and 17 are held only to being the same on both
    // roads.
    for (const std::size_t failed : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 15, 16, 18, 19}) {
        EXPECT_THAT(classic[failed], HasSubstr("false leaf.lua:")) << failed;
    }
    EXPECT_THAT(classic[8], HasSubstr("failed with 7"));
    EXPECT_THAT(classic[16], HasSubstr("out of range"));
    EXPECT_EQ(classic[10], "true nil") << "A record answers nil for a name that it lacks.";
    // The earlier calls of `Add` failed before they changed `Count`, so it was still 0. The 200
    // therefore shows that the case ran 200 times and that its last answer was kept, although the
    // probe's object was destroyed in case 17.
    EXPECT_EQ(classic[20], "true 200");
    EXPECT_EQ(classic[21], "true 2");
}

TEST_F(LeafCallTest, AMethodWithALeafFormTellsThroughTheClassicRoadWhatItMustTell) {
    // The probe's function is a script's: a move that tells it on the compiler's road would stop the process.
    constexpr const char* Moves = R"lua(
        local probe, _, _, root = ...
        local heard = 0
        probe.ChildrenChanged = function() heard = heard + 1 end
        local parent = probe.sceneObject.transform
        local first = parent:GetChild(0)
        for i = 1, 200 do
            first:SetSiblingIndex(0)
            first:SetAsLastSibling()
            first:SetSiblingIndex(9)
            first:SetSiblingIndex(1)
            first:SetAsFirstSibling()
            root:SetAsLastSibling()
        end
        local order = {}
        for i = 0, parent.ChildCount - 1 do
            order[#order + 1] = parent:GetChild(i).sceneObject.Name
        end
        return heard, table.concat(order, " "), root:GetSiblingIndex() > 0
    )lua";
    // Captures by reference, so the second call works with the new VM and the new probe. The
    // children are made before the chunk sets `ChildrenChanged`, and so their arrival is not
    // counted in `heard`.
    const auto run = [&] {
        for (const char* name : {"A", "B", "C"}) {
            New<SceneObject>(name, probe->transform());
        }
        const Ref<SceneObject> root = New<SceneObject>("Root");
        New<SceneObject>("Last");
        // Two empty values fill the places that the chunk names `_`, so that the root's transform
        // arrives fourth.
        const Value arguments[] = {probe, Value(), Value(), Value(root->transform())};
        std::vector<std::string> texts;
        for (const Value& result : lua->DoString(Moves, "moves.lua", arguments)) {
            texts.push_back(result.ToString());
        }
        return texts;
    };
    Start(false);
    const std::vector<std::string> classic = run();
    lua->Close();
    lua = New<LuaState>();
    probe = Spawn<LeafProbe>("Probe");
    Start(true);

    EXPECT_EQ(run(), classic);
    // Each round changes the order three times: from A B C to B C A, to B A C and back to A B C.
    // The moves to 0 and to 9 find the child already there and tell nothing, and the root is no
    // child of the probe. So 200 rounds are heard 600 times.
    EXPECT_EQ(classic, (std::vector<std::string>{"600", "A B C", "True"}));
}

TEST_F(LeafCallTest, OnlyAVmWhoseCompilerIsOnTakesTheRoad) {
    constexpr const char* Kinds = R"lua(
        local probe = ...
        local members = getmetatable(probe)
        local _ = probe.Count, probe.Offset, probe:Add(1)
        return debug.getinfo(probe.Add, "S").what, debug.getinfo(members[".get"].Count, "S").what,
               debug.getinfo(members[".set"].Count, "S").what, debug.getinfo(members[".get"].Offset, "S").what
    )lua";
    // `what` is "C" for a function of the host and "Lua" for one written in Lua, which tells the
    // two roads apart without timing anything. One probe can serve both VMs here, since its
    // `Count` has no part in the answers.
    Start(false);
    EXPECT_EQ(Run(Kinds), (std::vector<std::string>{"C", "C", "C", "C"}));
    lua->Close();
    lua = New<LuaState>();
    Start(true);
    EXPECT_EQ(Run(Kinds), (std::vector<std::string>{"Lua", "Lua", "Lua", "C"}))
        << "A record that is read is a new userdata, which only the classic road makes.";
}

/// Calls the member that is marked leaf by mistake with a script's filter, in a VM whose compiler is on or
/// off as the parent says; the test below runs it in a process of its own.
PELINDRA_CHILD_BODY(LeafCallTest, EnterLuaFromALeaf) {
    // Only the presence of the variable counts, not its value; the parent's other setting,
    // `PELINDRA_CLASSIC=1`, merely leaves it unset.
    Start(std::getenv("PELINDRA_COMPILES") != nullptr);
    Run(R"lua(
        local probe = ...
        probe.Filter = function(input) return input * 2 end
        for i = 1, 200 do
            probe:Filtered(i)
        end
    )lua");
}

TEST_F(LeafCallTest, AMemberWronglyMarkedLeafStopsWithItsNameOnItsFirstCall) {
    for (const std::string compiles : {"PELINDRA_COMPILES=1", "PELINDRA_CLASSIC=1"}) {
        // The link is resolved here, in the parent, because inside the command `/proc/self/exe`
        // would name whichever program reads it.
        const CommandResult run =
            RunCommand("env " + compiles + " " + ChildBodies::Naming("EnterLuaFromALeaf") + " " +
                       std::filesystem::read_symlink("/proc/self/exe").string());
        EXPECT_NE(run.exitCode, 0) << compiles;
        EXPECT_THAT(run.output,
                    HasSubstr("Testing.LeafProbe.Filtered is marked as a leaf member but entered Lua"))
            << compiles << "\n"
            << run.output;
        // A crash would also give a nonzero exit code, so the output has to show that the process
        // stopped by its own check.
        EXPECT_THAT(run.output, testing::Not(HasSubstr("Segmentation fault"))) << compiles;
    }
}

} // namespace
} // namespace Testing
