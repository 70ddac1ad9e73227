-- Adds two functions through a member that takes a callback and takes one off again through its remover, then
-- answers a table that holds both weakly: once the host has let go of what it no longer lists, only the one
-- that stayed may be left. The host describes the pair: the class, the two members, whether they are static,
-- and the kinds of their parameters ("f" callback, "s" text, "n" number, "b" boolean, anything else nil).
local pcall, unpack = pcall, unpack

local function classTable(fullName)
    local current = _G
    for part in fullName:gmatch("[^.]+") do
        current = current[part]
    end
    return current
end

local function argumentsFor(kinds, listener)
    local values = {}
    for i, kind in ipairs(kinds) do
        if kind == "f" then
            values[i] = listener
        elseif kind == "s" then
            values[i] = "removal"
        elseif kind == "n" then
            values[i] = 1
        elseif kind == "b" then
            values[i] = true
        end
    end
    return values
end

-- The object whose members are called: a component on a new object, the class's shared one, or a new one.
local function objectOf(class, isComponent)
    if isComponent then
        return Engine.SceneObject.New("Removal"):AddComponent(class)
    end
    local found, shared = pcall(function() return class.getInstance end)
    if found and shared then
        return type(shared) == "function" and shared() or shared
    end
    return class.New()
end

return function(fullName, adder, adderKinds, remover, removerKinds, isStatic, isComponent)
    local class = classTable(fullName)
    local object
    if not isStatic then
        local made, madeObject = pcall(objectOf, class, isComponent)
        if not made or madeObject == nil then
            return {}, {}, "no object: " .. tostring(madeObject)
        end
        object = madeObject
    end
    local function call(name, kinds, listener)
        local values = argumentsFor(kinds, listener)
        if isStatic then
            return class[name](unpack(values, 1, #kinds))
        end
        return object[name](object, unpack(values, 1, #kinds))
    end

    -- A list may also call what it holds, as a queue of tasks does when the frame runs it.
    local held = setmetatable({}, { __mode = "k" })
    local called = {}
    local failure
    do
        local removed = function() called.removed = true end
        local kept = function() called.kept = true end
        held[removed], held[kept] = "removed", "kept"
        local ok, message = pcall(function()
            call(adder, adderKinds, removed)
            call(adder, adderKinds, kept)
            call(remover, removerKinds, removed)
        end)
        failure = not ok and tostring(message) or nil
    end
    -- The object stays alive until the host has been asked, so that its lists are still there.
    return held, called, failure, object
end
