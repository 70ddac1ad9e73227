#pragma once

#include "bundle/asset.h"

#include <string>
#include <vector>

class ScriptableTable;

/// One row of a `ScriptableTable`: its cells in column order.
class ZQ_DATA ScriptableTableItem : public Engine::Object {
public:
    std::string itemDescription;
    Engine::Weak<ScriptableTable> table;
    std::vector<std::string> param;

    /// "" for a cell that is not there.
    std::string GetString(int index) const;
    std::string GetString(const std::string& name) const;
    /// 0 for a cell that is not there or not a number.
    int GetInt(int index) const;
    int GetInt(const std::string& name) const;
    float GetFloat(int index) const;
    float GetFloat(const std::string& name) const;
};

/// A table of texts with named columns, authored with the game's content.
class ZQ_CLASS ScriptableTable final : public Engine::DataAsset {
public:
    std::string tableDescription;
    std::vector<std::string> head;
    std::vector<Engine::Ref<ScriptableTableItem>> data;
};
