#pragma once

#include <string_view>

namespace Engine {

/// The Lua half of class tables. It is Lua so that the compiler can fold a method lookup into the caller's
/// trace.
///
/// A class has a member table, which is the metatable of its objects and of its class table. It holds
/// functions by name, readers and writers of variables under ".get" and ".set", and the base's member table
/// under ".base". A function under ".resolve" is asked about names that the table lacks, and may add them.
/// A name that has both static and instance forms keeps under ".self" the caller that an object gets, which
/// prefers the instance forms; the class table gets the one that prefers the static forms.
///
/// What reaches a member table's metamethods is its class table or a value of the class: an object's userdata
/// or a compiled record, which are told from the class table as not being tables.
///
/// An object's read of a name that no table of its chain has answers nil, and is first told to the function
/// that the script's third result sets.
///
/// The script takes the host's `where`, which gives the place in the script that an error is about, and
/// answers the function that makes a member table, the one that forgets the lookups and the one that sets the
/// report.
inline constexpr std::string_view ClassSupportScript = R"lua(
local where = ...
local error, next, tostring, type = error, next, tostring, type

local filledCaches = {}
local reportMissing

local function forget()
    for cache in next, filledCaches do
        for key in next, cache do
            cache[key] = nil
        end
    end
    filledCaches = {}
end

local function remember(cache, key, value)
    cache[key] = value
    filledCaches[cache] = true
    return value
end

local function has(members, key)
    return members[key] ~= nil or members[".get"][key] or members[".set"][key]
end

-- The member table in the chain of bases that has a name. A constructor is not inherited.
local function find(members, key)
    while members and type(key) == "string" do
        local resolve = members[".resolve"]
        if not has(members, key) and resolve then
            resolve(key)
        end
        if has(members, key) then
            return members
        end
        members = key ~= "New" and members[".base"] or nil
    end
end

local function fail(members, key, complaint)
    error(where() .. members[".name"] .. "." .. tostring(key) .. complaint, 0)
end

local function count(object)
    return object.Count
end

local function newMembers(name)
    local functions, ownFunctions, getters, setters = {}, {}, {}, {}
    -- The caches of functions are also where the host's own lookups of a record's members look first.
    local members = {
        [".name"] = name, [".get"] = {}, [".set"] = {}, [".self"] = {}, [".functions"] = functions,
        [".ownFunctions"] = ownFunctions, __len = count,
    }

    -- The member table that has a name, found once: the search is a loop, which a trace cannot hold.
    local owners = {}
    local function ownerOf(key)
        local owner = owners[key]
        if owner == nil then
            owner = find(members, key)
            if owner then
                remember(owners, key, owner)
            end
        end
        return owner
    end

    local function readSlowly(object, key)
        local owner = ownerOf(key)
        if not owner then
            local indexer = type(key) ~= "string" and ownerOf("GetItem")
            if indexer then
                return indexer.GetItem(object, key)
            end
            if reportMissing and type(key) == "string" and type(object) ~= "table" then
                reportMissing(object, key)
            end
            return nil
        elseif owner[key] ~= nil then
            local own = owner[".self"][key]
            if own then
                -- Static and instance forms: the way the script reaches the name decides which come first.
                if type(object) ~= "table" then
                    return remember(ownFunctions, key, own)
                end
                return owner[key]
            elseif not (owner[".get"][key] or owner[".set"][key]) then
                -- A nested type shares its name with a variable: the class table gives the type, an object the value.
                return remember(functions, key, owner[key])
            elseif type(object) == "table" then
                return owner[key]
            end
        end
        local getter = owner[".get"][key] or fail(members, key, " cannot be read")
        return remember(getters, key, getter)(object)
    end

    local function writeSlowly(object, key, value)
        local owner = ownerOf(key)
        if owner and (owner[key] == nil or (type(object) ~= "table" and owner[".set"][key])) then
            local setter = owner[".set"][key] or fail(members, key, " is read-only")
            return remember(setters, key, setter)(object, value)
        elseif type(object) == "table" then
            members[key] = value
            return forget()
        end
        local indexer = type(key) ~= "string" and ownerOf("SetItem") or fail(members, key, " is not a variable")
        return indexer.SetItem(object, key, value)
    end

    function members.__index(object, key)
        local value = functions[key]
        if value ~= nil then
            return value
        end
        local getter = getters[key]
        if getter then
            return getter(object)
        end
        value = ownFunctions[key]
        if value ~= nil and type(object) ~= "table" then
            return value
        end
        return readSlowly(object, key)
    end

    function members.__newindex(object, key, value)
        local setter = setters[key]
        if setter then
            return setter(object, value)
        end
        return writeSlowly(object, key, value)
    end

    return members
end

local function setReportMissing(report)
    reportMissing = report
end

return newMembers, forget, setReportMissing
)lua";

} // namespace Engine
