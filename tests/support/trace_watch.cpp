/*
 * Collects the traces that LuaJIT aborts: a Lua chunk attaches a callback and returns the function
 * that detaches it and joins the notes, which `Stop` calls and then filters by chunk name.
 */
#include "trace_watch.h"

#include "lua/lua_state.h"
#include "runtime/text.h"

#include <algorithm>

namespace Testing {
namespace {

/// Answers the function that stops the watch and gives the aborts, one a line.
constexpr const char* Watch = R"lua(
local aborts = {}
local util = require("jit.util")
local found, vmdef = pcall(require, "jit.vmdef")
local function reason(code, info)
    local text = found and vmdef.traceerr[code] or "trace error " .. tostring(code) .. " %s"
    local formatted, message = pcall(string.format, text, tostring(info))
    return formatted and message or text
end
local function onTrace(what, trace, func, pc, code, info)
    if what == "abort" then
        local place = util.funcinfo(func, pc)
        aborts[#aborts + 1] = tostring(place.source) .. ":" .. tostring(place.currentline) .. ": "
            .. reason(code, info)
    end
end
jit.attach(onTrace, "trace")
return function()
    jit.attach(onTrace)
    return table.concat(aborts, "\n")
end
)lua";

} // namespace

// Running the chunk starts the watch at once; its first result is the stop function.
TraceWatch::TraceWatch(Engine::LuaState& lua)
    : _stop(lua.DoString(Watch, "trace watch")[0].AsObject<Engine::LuaFunction>()) {}

std::vector<std::string> TraceWatch::Stop(const std::vector<std::string>& chunks) {
    std::vector<std::string> aborts;
    for (const std::string& line : Engine::Split(_stop->Call<std::string>(), "\n")) {
        const bool isKept = chunks.empty() || std::ranges::any_of(chunks, [&](const std::string& chunk) {
                                // Lua marks the source of a chunk from a file with `@`, so callers
                                // leave it out: `ui/Panel` keeps `@ui/Panel.lua:12: ...`.
                                return line.starts_with("@" + chunk);
                            });
        // Without aborts the joined text is empty, and an empty line must not count as one.
        if (!line.empty() && isKept) {
            aborts.push_back(line);
        }
    }
    return aborts;
}

} // namespace Testing
