/*
 * Checks the Markdown reference and the Lua annotations that are written from registered types and
 * their header comments. Two tests call the writers directly and look at the small ReferenceSample
 * module; the third runs the built tool and looks through the folder it fills. Expected text is
 * given as fragments that must appear in order, so whatever stands between them is not checked.
 */
#include "annotation_writer.h"
#include "reference/shelf.h"
#include "reference_writer.h"
#include "support/folders.h"

#include <gmock/gmock.h>
#include <lua.hpp>

namespace Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Fails unless `lines` appear in `page` in this order.
void ExpectInOrder(const std::string& page, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t found = page.find(line, from);
        // A missing fragment ends this helper but not the test that called it, so later checks
        // there still run. The message gives the offset where the search began and the whole page.
        ASSERT_NE(found, std::string::npos) << "missing after offset " << from << ":\n"
                                            << line << "\n\n"
                                            << page;
        // The next search starts behind this match, so a fragment listed twice has to appear
        // twice. A match of 10 characters at offset 5 moves the start to 15.
        from = found + line.size();
    }
}

TEST(ApiReference, ListsAClassOfAHeaderWithItsBaseAndMembersInDeclarationOrder) {
    const ScratchFolder folder;
    const std::vector<std::string> pages = Reference::WriteReference(folder.Path());
    EXPECT_THAT(pages, Contains("ReferenceSample.md"));
    // The index is reported last, after the pages of the modules.
    EXPECT_EQ(pages.back(), "index.md");
    // The 3 is the number of types in the module: Shelf, WallShelf and the nested WallShelf.Side.
    EXPECT_THAT(ReadFile(folder / "index.md"), HasSubstr("| [`ReferenceSample`](ReferenceSample.md) | 3 |"));

    // Add has one row for each way to call it, so its default for copies gives a second row
    // without that parameter. Find shows an out parameter coming back after the result, and the
    // bar in its comment is escaped because a bare one would end the table cell. Right is listed
    // as 4, its declared number and not its position. String pieces with no comma between them
    // form one fragment.
    ExpectInOrder(
        ReadFile(folder / "ReferenceSample.md"),
        {
            "# Module `ReferenceSample`\n\n`Shelf`, `WallShelf`, `WallShelf.Side`\n\n",
            "## `Shelf`\n\n*class* · base `Object`\n\nA shelf of numbered books.\n\n",
            "| member | signature | use | about |\n| --- | --- | --- | --- |\n",
            "| `New` | `New()` | construct |  |\n",
            "| `New` | `New(Int32 room)` | construct | With room for so many books. |\n",
            "| `Filled` | `event Delegate<Void(Int32)> Filled` | add (+), remove (-) | Raised with the book "
            "that went in. |\n",
            "| `Serial` | `Int32 Serial` | read only | Read by the shelf's owner alone. |\n",
            "| `Room` | `Int32 Room` | read, write | The books that fit. Drops the books that no longer fit. "
            "|\n",
            "| `Count` | `Int32 Count` | read only | How many books it holds. |\n",
            "| `Add` | `Boolean Add(Int32 book, Int32 copies)` | call with `:` | Puts copies of one book in, "
            "while there is room. |\n",
            "| `Add` | `Boolean Add(Int32 book)` | call with `:` | Puts copies of one book in, while there "
            "is "
            "room. The parameters left out take their defaults: `copies = 1`. |\n",
            "| `Add` | `Boolean Add(List<Int32> books)` | call with `:` | Puts every book of the list in. "
            "|\n",
            "| `Find` | `Boolean Find(Int32 book, out Int32 place)` | call with `:` | Answers whether the "
            "book is "
            "there, and its place \\| in `place`. Gives back the result, then `place`. |\n",
            "## `WallShelf`\n\n*class* · base `Shelf`\n\nA shelf bolted to a wall.\n\n",
            "| `Side` | `type WallShelf.Side` | nested type | The wall's side. |\n",
            "| `Hang` | `WallShelf.Side Hang` | read, write |  |\n",
            "## `WallShelf.Side`\n\n*enumeration*\n\nThe wall's side.\n\n",
            "| value | number | about |\n| --- | --- | --- |\n",
            "| `Left` | 0 | Seen from the door. |\n| `Right` | 4 |  |\n",
        });
}

TEST(ApiReference, AnnotationsGiveEachParameterItsNameTypeAndDefaultAndTheResultsInTheirOrder) {
    const ScratchFolder folder;
    EXPECT_THAT(Reference::WriteAnnotations(folder.Path()), Contains("ReferenceSample.lua"));
    // The annotations differ from the pages in several ways. Overloads are folded into one
    // function with overload lines, a parameter with a default is marked optional, and an out
    // parameter may be nil and is listed again as a result. Type names carry their module, as in
    // Runtime.Object. Room keeps just the first sentence of its comment, where the page has both.
    ExpectInOrder(
        ReadFile(folder / "ReferenceSample.lua"),
        {
            "---@meta\n",
            "ReferenceSample = ReferenceSample or {}\n",
            "---A shelf of numbered books.\n---@class ReferenceSample.Shelf : Runtime.Object\n",
            "---@field Filled any an event: add a function with +, take it off with -\n",
            "---@field Serial integer (read only) Read by the shelf's owner alone.\n",
            "---@field Room integer The books that fit.\n",
            "---@field Count integer (read only) How many books it holds.\n",
            "ReferenceSample.Shelf = {}\n",
            "---@return ReferenceSample.Shelf\n"
            "---@overload fun(room: integer): ReferenceSample.Shelf\n"
            "function ReferenceSample.Shelf.New() end\n",
            "---Puts copies of one book in, while there is room.\n"
            "---@param book integer\n"
            "---@param copies? integer default: 1\n"
            "---@return boolean\n"
            "---@overload fun(self: ReferenceSample.Shelf, books: Runtime.Collections.ArrayList|table): "
            "boolean\n"
            "function ReferenceSample.Shelf:Add(book, copies) end\n",
            "---@param book integer\n"
            "---@param place? integer out: give nil; its value comes back after the result\n"
            "---@return boolean\n"
            "---@return integer place\n"
            "function ReferenceSample.Shelf:Find(book, place) end\n",
            "---@class ReferenceSample.WallShelf : ReferenceSample.Shelf\n",
            "---@field Hang ReferenceSample.WallShelf.Side\n",
            "---@class ReferenceSample.WallShelf.Side\n---@field Left ReferenceSample.WallShelf.Side\n",
        });
}

TEST(ApiReference, TheToolWritesThePlayersRegistryWithTheHeadersComments) {
    const ScratchFolder folder;
    // Runs the finished program in a process of its own, so its registry is the one that gets
    // written and not this test program's.
    const CommandResult run =
        RunCommand((BuildFolder() / "bin" / "zqreference").string() + " " + (folder / "api").string());
    // Stops here on failure and shows the tool's output, since every later check reads files that
    // the tool should have written.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("pages into"));

    // Every annotation file is Lua that a parser takes.
    int files = 0;
    // The deleter closes the Lua state when the test ends, also when a check leaves early.
    const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
    for (const auto& entry : std::filesystem::directory_iterator(folder / "api" / "annotations")) {
        const std::string text = ReadFile(entry.path());
        // Compiles the file without running it, so the state needs no libraries. A syntax error
        // leaves its message on top of the stack, which is what gets printed.
        EXPECT_EQ(luaL_loadbuffer(lua.get(), text.data(), text.size(), entry.path().filename().c_str()), 0)
            << lua_tostring(lua.get(), -1);
        // Each load leaves one value behind, the compiled chunk or the message; clearing it keeps
        // the stack from growing with the number of files.
        lua_settop(lua.get(), 0);
        ++files;
    }
    // The loop above would pass on an empty folder, so a minimum number of files is asked for.
    EXPECT_GT(files, 10);
    ExpectInOrder(ReadFile(folder / "api" / "annotations" / "Engine.lua"),
                  {"---@class Engine.Transform : Engine.Component\n",
                   "---@field LocalPosition Engine.Vector3\n", "Engine.Transform = {}\n"});
    // This is the shorter form of the function, with the two parameters that have defaults left
    // out of the signature and named in the text.
    ExpectInOrder(
        ReadFile(folder / "api" / "ZqFrame.md"),
        {"`static Void HttpGetRequest(String url, ZqCallback.FunString callback, Int32 retryTimes, "
         "ZqCallback.FunString errorcall)` | call with `.` | The parameters left out take their defaults: "
         "`behaviour = nil`, `TimeOut = 12`"});
    const std::string index = ReadFile(folder / "api" / "index.md");
    EXPECT_THAT(index, HasSubstr("[`ZqFrame.Item`](ZqFrame.Item.md)"));
    // The sample module is known to the writers called in this test program, but must not turn up
    // in what the tool writes.
    EXPECT_THAT(index, testing::Not(HasSubstr("ReferenceSample")));
    ExpectInOrder(
        ReadFile(folder / "api" / "Runtime.Reflection.md"),
        {"## `Member`\n\n*class* · base `Object`\n\nEverything that a type declares under one name.",
         "| `Name` | `String Name` | read only |  |\n",
         "| `CanWrite` | `Boolean CanWrite` | read only |  |\n"});
}

} // namespace
} // namespace Testing
