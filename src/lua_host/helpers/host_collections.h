#pragma once

namespace Engine {
class LuaState;
}

namespace LuaFramework {

/// Lets scripts walk the host's lists and maps (`Runtime.Collections.ArrayList` and `Hashtable`, as JSON from
/// the web arrives) the way they walk tables, and copy them into plain tables.
///
///     for i, item in ipairs(list) do end      -- i from 1 as Lua counts; item is list[i - 1]
///     for key, value in pairs(map) do end     -- in the map's order, over the entries it had at the start
///     local plain = response:ToTable()        -- nested lists and maps become plain tables too
///
/// `pairs` over a list walks it as `ipairs` does. A list is walked live, as far as its length reaches at
/// each step; a map through a copy of its entries taken at the start, so a loop may change the map. Lists and
/// maps that a walk meets stay host objects; `ToTable` copies them all, and one met twice, or inside itself,
/// is one table.
class HostCollections {
public:
    /// The deepest nesting of lists and maps that `ToTable` copies; deeper is a Lua error.
    static constexpr int MaxDepth = 100;

    /// Replaces the VM's `pairs` and `ipairs` by ones that also know host lists and maps, and gives both
    /// classes `ToTable`. Tables and other values are walked as before.
    static void Install(Engine::LuaState& lua);
};

} // namespace LuaFramework
