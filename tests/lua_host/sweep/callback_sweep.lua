-- Hands one callback member of a host class a Lua callback that, when it runs, does one awkward thing to
-- what called it, then calls the class's plain methods so that the callback has a chance to run. The frames
-- that the host runs afterwards do the rest. Whatever a call answers or raises is fine.
--
-- The host describes the member as the registry walk does (see registry_description.h), and gives its class
-- table, its number, the object (none for a static member), its owner (the scene object of a component), an object for
-- each object parameter by type name, a default for each record, the names of the class's methods that
-- clear what it holds, and the plain methods that may run it, each { name, static, parameters }.
local pcall, type, unpack = pcall, type, unpack

local EVENT, FIELD, METHOD, PROPERTY = 2, 4, 8, 16
-- Calls of the member from its own callback beyond this many only make the case longer.
local AgainLimit = 300

local function destroy(object)
    if object == nil then
        return
    end
    pcall(Engine.EngineObject.DestroyImmediate, object)
    pcall(function()
        object:Dispose()
    end)
end

local function plainValue(parameter)
    local kind = parameter.k
    if kind == "s" then
        return "sweep"
    elseif kind == "b" then
        return true
    end
    return 1
end

return function(case, behaviour, fired)
    local member = case.member
    local holder = member.static and case.class or case.self
    local given = {}
    local again, install = 0, nil

    local actions = {
        object = function()
            destroy(case.self)
        end,
        owner = function()
            destroy(case.owner)
            for _, object in ipairs(given) do
                destroy(object)
            end
        end,
        list = function()
            pcall(function()
                holder[member.name] = nil
            end)
            for _, name in ipairs(case.clears) do
                pcall(function()
                    holder[name](holder)
                end)
            end
        end,
        again = function()
            if again < AgainLimit then
                again = again + 1
                install()
            end
        end,
        restart = function()
            ZqLua.LuaGameSystem.Instance:RequestRestartLuaVM("", 0)
        end,
    }
    local act = actions[behaviour]
    -- A callback that outlives its case stays quiet, so that what goes wrong is laid at the right door.
    local function callback()
        if fired(case.id) then
            act()
        end
    end

    local function argument(parameter)
        local kind = parameter.k
        if kind == "f" then
            return callback
        elseif kind == "n" or kind == "e" or kind == "a" then
            return 0
        elseif kind == "o" then
            local object = case.objects[parameter.t]
            given[#given + 1] = object
            return object
        elseif kind == "r" then
            return case.records[parameter.t]
        elseif kind == "y" then
            return Engine.SceneObject
        elseif kind == "l" or kind == "m" then
            return {}
        end
        return plainValue(parameter)
    end

    install = function()
        if member.kind == EVENT then
            holder[member.name] = holder[member.name] + callback
        elseif member.kind == FIELD or member.kind == PROPERTY then
            holder[member.name] = callback
        elseif member.kind == METHOD then
            for _, parameters in ipairs(member.overloads) do
                local values = {}
                for i, parameter in ipairs(parameters) do
                    values[i] = argument(parameter)
                end
                if member.static then
                    pcall(holder[member.name], unpack(values, 1, #parameters))
                else
                    pcall(holder[member.name], holder, unpack(values, 1, #parameters))
                end
            end
        end
    end

    pcall(install)
    for _, driver in ipairs(case.drivers) do
        local target = driver.static and case.class or holder
        local values = {}
        for i, parameter in ipairs(driver.parameters) do
            values[i] = plainValue(parameter)
        end
        pcall(function()
            if driver.static then
                target[driver.name](unpack(values, 1, #driver.parameters))
            else
                target[driver.name](target, unpack(values, 1, #driver.parameters))
            end
        end)
    end
end
