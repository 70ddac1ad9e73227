/*
 * Checks that a table row turns its text cells into strings, ints and floats, found by column
 * position or by the column's name in the table's head.
 */
#include "lua_host/components/scriptable_table.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using ScriptableTableTest = EngineTest;

TEST_F(ScriptableTableTest, ARowReadsItsCellsByPositionOrColumnName) {
    const auto table = New<ScriptableTable>();
    table->head = {"name", "sides", "weight"};
    const auto row = New<ScriptableTableItem>();
    row->table = table;
    row->param = {"die", "6", "1.5"};
    table->data = {row};
    EXPECT_EQ(row->GetString("name"), "die");
    EXPECT_EQ(row->GetInt("sides"), 6);
    EXPECT_EQ(row->GetFloat(2), 1.5f);
    // Positions count from 0, so three columns end at 2; -1 and 3 fall outside and read as empty
    // text.
    EXPECT_EQ(row->GetString(-1), "");
    EXPECT_EQ(row->GetString(3), "");
    EXPECT_EQ(row->GetInt("name"), 0);
    EXPECT_EQ(row->GetString("colour"), "");
}

} // namespace
} // namespace Testing
