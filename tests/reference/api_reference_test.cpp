#include "reference/shelf.h"
#include "reference_writer.h"
#include "support/folders.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Fails unless `lines` appear in `page` in this order.
void ExpectInOrder(const std::string& page, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t found = page.find(line, from);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << from << ":\n"
                                            << line << "\n\n"
                                            << page;
        from = found + line.size();
    }
}

TEST(ApiReference, ListsAClassOfAHeaderWithItsBaseAndMembersInDeclarationOrder) {
    const ScratchFolder folder;
    const std::vector<std::string> pages = Reference::WriteReference(folder.Path());
    EXPECT_THAT(pages, Contains("ReferenceSample.md"));
    EXPECT_EQ(pages.back(), "index.md");
    EXPECT_THAT(ReadFile(folder / "index.md"), HasSubstr("| [`ReferenceSample`](ReferenceSample.md) | 3 |"));

    ExpectInOrder(
        ReadFile(folder / "ReferenceSample.md"),
        {
            "# Module `ReferenceSample`\n\n`Shelf`, `WallShelf`, `WallShelf.Side`\n\n",
            "## `Shelf`\n\n*class* · base `Object`\n\nA shelf of numbered books.\n\n",
            "| member | signature | use | about |\n| --- | --- | --- | --- |\n",
            "| `New` | `New()` | construct |  |\n",
            "| `New` | `New(Int32)` | construct | With room for so many books. |\n",
            "| `Filled` | `event Delegate<Void(Int32)> Filled` | add (+), remove (-) | Raised with the book "
            "that went in. |\n",
            "| `Serial` | `Int32 Serial` | read only | Read by the shelf's owner alone. |\n",
            "| `Room` | `Int32 Room` | read, write | The books that fit. Drops the books that no longer fit. "
            "|\n",
            "| `Count` | `Int32 Count` | read only | How many books it holds. |\n",
            "| `Add` | `Boolean Add(Int32, Int32)` | call | Puts copies of one book in, while there is room. "
            "|\n",
            "| `Add` | `Boolean Add(Int32)` | call | Puts copies of one book in, while there is room. The "
            "parameters left out take their defaults. |\n",
            "| `Add` | `Boolean Add(List<Int32>)` | call | Puts every book of the list in. |\n",
            "| `Find` | `Boolean Find(Int32, out Int32)` | call | Answers whether the book is there, and its "
            "place \\| in `place`. |\n",
            "## `WallShelf`\n\n*class* · base `Shelf`\n\nA shelf bolted to a wall.\n\n",
            "| `Side` | `type WallShelf.Side` | nested type | The wall's side. |\n",
            "| `Hang` | `WallShelf.Side Hang` | read, write |  |\n",
            "## `WallShelf.Side`\n\n*enumeration*\n\nThe wall's side.\n\n",
            "| value | number | about |\n| --- | --- | --- |\n",
            "| `Left` | 0 | Seen from the door. |\n| `Right` | 4 |  |\n",
        });
}

TEST(ApiReference, TheToolWritesThePlayersRegistryWithTheHeadersComments) {
    const ScratchFolder folder;
    const CommandResult run =
        RunCommand((BuildFolder() / "bin" / "zqreference").string() + " " + (folder / "api").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("pages into"));
    const std::string index = ReadFile(folder / "api" / "index.md");
    EXPECT_THAT(index, HasSubstr("[`ZqFrame.Item`](ZqFrame.Item.md)"));
    EXPECT_THAT(index, testing::Not(HasSubstr("ReferenceSample")));
    ExpectInOrder(
        ReadFile(folder / "api" / "Runtime.Reflection.md"),
        {"## `Member`\n\n*class* · base `Object`\n\nEverything that a type declares under one name.",
         "| `Name` | `String Name` | read only |  |\n",
         "| `CanWrite` | `Boolean CanWrite` | read only |  |\n"});
}

} // namespace
} // namespace Testing
