/*
 * Reads the cells of a row by column index or by a column name looked up in the owning table's
 * `head`. The numeric getters parse the text that `GetString` returns, so a missing cell, an
 * unknown column or a table that is gone ends as 0.
 */
#include "lua_host/components/scriptable_table.h"

#include "runtime/text.h"

#include <algorithm>

using namespace Engine;

std::string ScriptableTableItem::GetString(int index) const {
    return index >= 0 && index < static_cast<int>(param.size()) ? param[index] : "";
}

std::string ScriptableTableItem::GetString(const std::string& name) const {
    const ScriptableTable* owner = table.Get();
    if (!owner) {
        return "";
    }
    // With `head` {"id", "name"}, "name" gives index 1 and so `param[1]`; the first match wins. A
    // row shorter than `head` gives "" through the range check.
    const auto column = std::ranges::find(owner->head, name);
    return column == owner->head.end() ? "" : GetString(static_cast<int>(column - owner->head.begin()));
}

int ScriptableTableItem::GetInt(int index) const {
    return ParseNumber<int>(GetString(index)).value_or(0);
}

int ScriptableTableItem::GetInt(const std::string& name) const {
    return ParseNumber<int>(GetString(name)).value_or(0);
}

float ScriptableTableItem::GetFloat(int index) const {
    return ParseNumber<float>(GetString(index)).value_or(0);
}

float ScriptableTableItem::GetFloat(const std::string& name) const {
    return ParseNumber<float>(GetString(name)).value_or(0);
}
