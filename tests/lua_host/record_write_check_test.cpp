/*
 * Checks the search for Lua statements that write into a field of a record which a member hands
 * out as a copy, such as o.LocalPosition.x = 7, where the object itself stays unchanged. The first
 * tests give source text to RecordWriteCheck and compare the findings, each made of a line, the
 * written target and a replacement. The later ones follow the same warning through the packer's
 * command line and through loading a script in a running host.
 */
#include "core/config/build.h"
#include "lua_host/loaders/record_write_check.h"
#include "lua_host/lua_host_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ranges>

namespace LuaFramework {

// Lets a failed comparison print a readable finding instead of raw bytes. It must stay in the
// namespace that encloses RecordWriteCheck, because the test library finds it by the argument's
// type.
void PrintTo(const RecordWriteCheck::Finding& finding, std::ostream* out) {
    *out << finding.Describe("");
}

} // namespace LuaFramework

namespace Testing {
namespace {

using LuaFramework::RecordWriteCheck;
using testing::HasSubstr;
using Finding = RecordWriteCheck::Finding;

// One source text with its findings in the order of the text; an empty list means that nothing may
// be reported. The views point at literals, which outlive the tests.
struct SourceCase {
    std::string_view name;
    std::string_view source;
    std::vector<Finding> expected;
};

// The names are the registry's own: `LocalPosition` is a transform's `Vector3`, `BackgroundColor` a camera's
// `Color`, `position` a `Vector3` field of a resolution setting's item.
const SourceCase SourceCases[] = {
    {"a member's field",
     "o.LocalPosition.x = 7",
     {{1, "o.LocalPosition.x", "local p = o.LocalPosition; p.x = 7; o.LocalPosition = p"}}},
    {"a longer chain",
     "self.camera.BackgroundColor.r = 0.5",
     {{1, "self.camera.BackgroundColor.r",
       "local p = self.camera.BackgroundColor; p.r = 0.5; self.camera.BackgroundColor = p"}}},
    {"through a list's element",
     "s.SettingItems[0].position.x = 99",
     {{1, "s.SettingItems[0].position.x",
       "local p = s.SettingItems[0].position; p.x = 99; s.SettingItems[0].position = p"}}},
    {"through a call and quoted keys",
     "go:GetComponent('Transform')[\"LocalPosition\"]['y'] = f(1) + 2",
     {{1, "go:GetComponent('Transform')[\"LocalPosition\"]['y']",
       "local p = go:GetComponent('Transform')[\"LocalPosition\"]; p.y = f(1) + 2; "
       "go:GetComponent('Transform')[\"LocalPosition\"] = p"}}},
    {"one target of several",
     "a, o.LocalPosition.y = 1, 2",
     {{1, "o.LocalPosition.y", "local p = o.LocalPosition; a, p.y = 1, 2; o.LocalPosition = p"}}},
    {"each target of several",
     "o.LocalPosition.x, o.LocalPosition.z = v()",
     {{1, "o.LocalPosition.x",
       "local p = o.LocalPosition; p.x, o.LocalPosition.z = v(); o.LocalPosition = p"},
      {1, "o.LocalPosition.z",
       "local p = o.LocalPosition; o.LocalPosition.x, p.z = v(); o.LocalPosition = p"}}},
    {"statements without separators, in a function",
     "local function f(o) x = y o.LocalPosition.z = -1 end",
     {{1, "o.LocalPosition.z", "local p = o.LocalPosition; p.z = -1; o.LocalPosition = p"}}},
    {"a value over several lines",
     "o.LocalPosition.x = f(\n  1)\nx = 2",
     {{1, "o.LocalPosition.x", "local p = o.LocalPosition; p.x = ...; o.LocalPosition = p"}}},
    {"through brackets",
     "(o).LocalPosition.x = 7; (o.a)[k].LocalPosition.y = 1",
     {{1, "(o).LocalPosition.x", "local p = (o).LocalPosition; p.x = 7; (o).LocalPosition = p"},
      {1, "(o.a)[k].LocalPosition.y",
       "local p = (o.a)[k].LocalPosition; p.y = 1; (o.a)[k].LocalPosition = p"}}},
    {"after a call whose arguments are in brackets",
     "f(a)(o).LocalPosition.x = 7\nx = y(o).LocalPosition.x",
     {{1, "f(a)(o).LocalPosition.x", "local p = f(a)(o).LocalPosition; p.x = 7; f(a)(o).LocalPosition = p"}}},
    {"the line after long comments and strings",
     "--[==[\n]] ]=]\n]==] s = [[\n]] t = 'a\\\nb'\r\no.LocalPosition.x = 1",
     {{6, "o.LocalPosition.x", "local p = o.LocalPosition; p.x = 1; o.LocalPosition = p"}}},

    {"the fix itself", "local p = o.LocalPosition; p.x = 7; o.LocalPosition = p", {}},
    {"a local table", "local t = {LocalPosition = {x = 1}}\nlocal x = o.LocalPosition.x", {}},
    {"comparisons", "if o.LocalPosition.x == 7 then return o.LocalPosition.y <= 1 end", {}},
    {"strings",
     "print(\"o.LocalPosition.x = 7\", 'o.LocalPosition.x = 7', [=[ ]] o.LocalPosition.x = 7]=])",
     {}},
    {"comments",
     "-- o.LocalPosition.x = 7\n--[[ o.LocalPosition.x = 7 ]]\n--[=[ ]] o.LocalPosition.x = 7 ]=]",
     {}},
    {"a middle name that is no record member", "o.NotAMember.x = 7\no.transform.x = 7", {}},
    {"a last name that is no field of the record", "o.LocalPosition.w = 7\no.LocalPosition[1] = 7", {}},
    {"the whole record", "o.LocalPosition = v\no.LocalPosition.x.y = 1", {}},
    {"a table constructor and a function name",
     "t = {o.LocalPosition.x, b = 1}\nfunction o.LocalPosition.x() end\nfor i = 1, 2 do end",
     {}},
};

TEST(RecordWriteCheckTest, FindsTheWritesIntoACopyOfAMembersRecordAndNothingElse) {
    for (const SourceCase& sourceCase : SourceCases) {
        EXPECT_EQ(RecordWriteCheck::Registered().Find(sourceCase.source), sourceCase.expected)
            << sourceCase.name;
    }
}

TEST(RecordWriteCheckTest, AFindingNamesTheFileTheLineAndTheFix) {
    const std::vector<Finding> findings = RecordWriteCheck::Registered().Find("\n\no.LocalPosition.x = 7");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Describe("game/Board.lua"),
              "game/Board.lua:3: o.LocalPosition.x changes only a copy of the record; write "
              "local p = o.LocalPosition; p.x = 7; o.LocalPosition = p");
}

TEST(RecordWriteCheckTest, ASourceCutShortKeepsTheFindingsBeforeTheCut) {
    const std::vector<Finding> before = {
        {1, "o.LocalPosition.x", "local p = o.LocalPosition; p.x = 7; o.LocalPosition = p"}};
    for (const std::string_view cut :
         {"o.LocalPosition.x = (", "o.LocalPosition.x = function()", "x = [[", "x = [=[ ]]",
          "o.LocalPosition[", "x = 'a", "--[[", "a, = 1", "o.LocalPosition.x =", "x = 0x1p-", "end end ) ] }",
          "o.LocalPosition.x, = 1", "x = \"\\"}) {
        std::vector<Finding> findings =
            RecordWriteCheck::Registered().Find("o.LocalPosition.x = 7\n" + std::string(cut));
        std::erase_if(findings, [](const Finding& finding) { return finding.line == 2; });
        EXPECT_EQ(findings, before) << cut;
    }
}

// Runs the built packer as a separate process, so this test needs bin/zqpack in the build folder.
TEST(RecordWriteCheckTest, ThePackerWarnsAndStillWritesThePackage) {
    const ScratchFolder scratch;
    WriteFiles(
        scratch / "content/bundles/luascript",
        {{"Init.lua", "require('game.Board')\n"},
         {"game/Board.lua", "local Board = {}\nfunction Board.Place(o)\n    o.LocalPosition.x = 7\nend\n"}});
    const CommandResult result =
        RunCommand((BuildFolder() / "bin/zqpack").string() + " -o " + (scratch / "package").string() + " " +
                   (scratch / "content").string());
    // The write is a warning and no error: the exit code stays 0 and the bundle is written.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output,
                HasSubstr("zqpack: warning: luascript/game/Board.lua:3: o.LocalPosition.x changes only a "
                          "copy of the record; write local p = o.LocalPosition; p.x = 7; "
                          "o.LocalPosition = p\n"));
    // One line end in the output means that the warning is the packer's whole output and that
    // Init.lua caused none.
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    EXPECT_TRUE(std::filesystem::exists(scratch / "package/assets/AssetBundles/Android/luascript"));
}

class RecordWriteLoadTest : public LuaHostTest {
protected:
    // The list replaces the default one, so the boot folder has to be named again or the host
    // would lack its start-up scripts.
    RecordWriteLoadTest() : LuaHostTest({"tests/lua_host/boot", "tests/lua_host/record_writes"}) {}

    // Counts the messages that hold the finding for Mover.lua. It searches inside the message, so
    // text before the file name does not matter.
    long Warnings() const {
        return std::ranges::count_if(messages, [](const std::string& message) {
            return message.find("Mover.lua:4: o.LocalPosition.x changes only a copy of the record; write "
                                "local p = o.LocalPosition; p.x = 7; o.LocalPosition = p") !=
                   std::string::npos;
        });
    }
};

TEST_F(RecordWriteLoadTest, TheDevelopmentBuildWarnsOnceAScriptIsLoadedAndNotAgainForTheSameText) {
    ASSERT_TRUE(Boot());
    // Mover.lua is already in the package, yet nothing is reported: the check runs when a script
    // is loaded, not when the host starts.
    EXPECT_EQ(Warnings(), 0);
    EXPECT_TRUE(Evaluate("type(require('Mover').Nudge) == 'function'").AsBool());
    EXPECT_EQ(Warnings(), 1);
    // Clearing package.loaded makes require load the file again instead of handing out the cached
    // module. The count staying at 1 thus shows that the same text is not reported twice. The
    // function around it is needed because Evaluate puts "return" in front, which takes an
    // expression and no statements.
    EXPECT_TRUE(
        Evaluate("(function() package.loaded.Mover = nil return require('Mover') ~= nil end)()").AsBool());
    EXPECT_EQ(Warnings(), 1);
}

} // namespace
} // namespace Testing
