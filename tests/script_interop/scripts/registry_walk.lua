-- Calls every member of one host class the way a careless or hostile script would: with nil, values of the
-- wrong kind, destroyed objects and awkward numbers. Whatever a call answers or raises is fine; the host
-- process only has to outlive it.
--
-- The host describes the class: its full name and its members, each with its kind, whether it is static, and
-- the parameters of each overload. A parameter is { k = kind, t = type name, e = element }, with the kinds
-- "n" number, "e" enumeration, "s" text, "b" boolean, "r" record, "o" object, "y" type, "f" callback,
-- "l" list, "m" map and "a" any value.
--
-- Each member's name goes to standard error before it is called, so that the last line names the member that
-- brought the process down; PELINDRA_WALK_TRACE=1 adds a line for each call.
local pcall, type, unpack = pcall, type, unpack
local stderr = io.stderr
local tracing = os.getenv("PELINDRA_WALK_TRACE") ~= nil

local CONSTRUCTOR, EVENT, FIELD, METHOD, PROPERTY = 1, 2, 4, 8, 16

local function classTable(fullName)
    local current = _G
    for part in fullName:gmatch("[^.]+") do
        local found, inner = pcall(function()
            return current[part]
        end)
        if not found or type(inner) ~= "table" then
            return nil
        end
        current = inner
    end
    return current
end

-- The variations of a call: each gives every parameter a value of its own.
local variations = { "nil", "wrong", 0, 1, -1, 2 ^ 31, -2 ^ 31, 2 ^ 53, 1 / 0, -1 / 0, 0 / 0, "dead" }

local function failing()
    error("a listener that fails")
end

return function(class, scratchText, live, dead, records, wrongObject)
    local function valueFor(parameter, variation)
        local kind = parameter.k
        if variation == "nil" then
            return nil
        elseif variation == "wrong" then
            if kind == "s" then
                return {}
            elseif kind == "o" or kind == "y" then
                return wrongObject
            elseif kind == "f" then
                return failing
            end
            return scratchText
        end
        local number = variation == "dead" and 0 or variation
        if kind == "n" or kind == "e" or kind == "a" then
            return number
        elseif kind == "s" then
            return scratchText
        elseif kind == "b" then
            return number ~= 0
        elseif kind == "r" then
            return records[parameter.t]
        elseif kind == "o" then
            if variation == "dead" then
                return dead[parameter.t] or dead["Engine.SceneObject"]
            end
            return live[parameter.t]
        elseif kind == "y" then
            return classTable(parameter.t or "Engine.SceneObject")
        elseif kind == "f" then
            return function()
                return number
            end
        elseif kind == "l" then
            return { valueFor(parameter.e, variation), valueFor(parameter.e, variation) }
        end
        return {}
    end

    local function arguments(parameters, variation)
        local values = {}
        for i, parameter in ipairs(parameters) do
            values[i] = valueFor(parameter, variation)
        end
        return values, #parameters
    end

    local Class = classTable(class.name)
    if not Class then
        stderr:write("walk: no class table for ", class.name, "\n")
        return
    end
    local selves = { live = live[class.name], dead = dead[class.name] or dead["Engine.SceneObject"], wrong = wrongObject }

    local calls, answered = 0, 0
    local function call(function_, target, hasTarget, parameters, variation)
        local values, count = arguments(parameters, variation)
        if tracing then
            stderr:write("  with ", tostring(variation), "\n")
            stderr:flush()
        end
        local ok, result
        if hasTarget then
            ok, result = pcall(function_, target, unpack(values, 1, count))
        else
            ok, result = pcall(function_, unpack(values, 1, count))
        end
        calls = calls + 1
        answered = answered + (ok and 1 or 0)
        return ok and result or nil
    end

    local function lookUp(holder, name)
        local found, value = pcall(function()
            return holder[name]
        end)
        return found and value or nil
    end

    local function walkCalls(member, function_)
        for _, parameters in ipairs(member.overloads) do
            if member.static then
                for _, variation in ipairs(variations) do
                    local made = call(function_, nil, false, parameters, variation)
                    -- A class that the host could not make gets its object from the first constructor that
                    -- makes one of plain values: one of two billion passes would only be slow.
                    if member.kind == CONSTRUCTOR and variation == 1 and selves.live == nil and type(made) == "userdata" then
                        selves.live = made
                    end
                end
            else
                for _, variation in ipairs(variations) do
                    call(function_, selves.live, true, parameters, variation)
                end
                call(function_, selves.dead, true, parameters, 0)
                call(function_, selves.wrong, true, parameters, 0)
                call(function_, nil, true, parameters, 0)
            end
        end
    end

    local function walkValue(member)
        local holders = member.static and { Class } or { selves.live, selves.dead, selves.wrong }
        for _, holder in ipairs(holders) do
            if holder ~= nil then
                lookUp(holder, member.name)
            end
        end
        if not member.write then
            return
        end
        for _, variation in ipairs(variations) do
            local value = valueFor(member.value, variation)
            for _, holder in ipairs(holders) do
                if holder ~= nil then
                    pcall(function()
                        holder[member.name] = value
                    end)
                end
            end
        end
    end

    local function walkEvent(member)
        local holder = member.static and Class or selves.live
        if holder == nil then
            return
        end
        for _, listener in ipairs({ failing, function() end, scratchText, 0 }) do
            pcall(function()
                holder[member.name] = holder[member.name] + listener
            end)
            pcall(function()
                holder[member.name] = holder[member.name] - listener
            end)
        end
    end

    for _, member in ipairs(class.members) do
        stderr:write("walk ", class.name, ".", member.name, "\n")
        stderr:flush()
        if member.kind == CONSTRUCTOR then
            local new = lookUp(Class, "New")
            if type(new) == "function" then
                walkCalls(member, new)
            end
        elseif member.kind == METHOD then
            local function_ = lookUp(Class, member.name)
            if type(function_) ~= "function" and selves.live ~= nil then
                function_ = lookUp(selves.live, member.name)
            end
            if type(function_) == "function" then
                walkCalls(member, function_)
            end
        elseif member.kind == FIELD or member.kind == PROPERTY then
            walkValue(member)
        elseif member.kind == EVENT then
            walkEvent(member)
        end
    end
    return calls, answered
end
