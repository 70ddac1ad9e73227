-- The framework's boot module: a small class helper, a short way to declare a script behaviour, and the two
-- loaders that the host calls.
--
--     local Card = class("Card")                  -- a plain class
--     function Card:initialize(face) self.face = face end
--     local ace = Card:new(1)
--
--     local Door = behaviour("Door", {            -- a behaviour: its bindings and the events of bound objects
--         bindings = { { "handle", Engine.Transform, name = "Handle" } },
--         objectEvents = { handle = { Moved = function(self, handle, value) end } },
--     })
--     function Door:OnCreate() end                -- an event is declared by defining its function
--     function Door:Tick() end
--     return Door
local LuaClassFunc = LuaFramework.LuaClassFunc
local pairs, ipairs, rawget, select, setmetatable, type = pairs, ipairs, rawget, select, setmetatable, type

local Object = { name = "Object", static = {} }
Object.__index = Object
Object.class = Object

function Object.new(klass, ...)
    local instance = setmetatable({}, klass)
    instance:initialize(...)
    return instance
end

function Object:initialize() end

function Object:isInstanceOf(klass)
    local current = self.class
    while current do
        if current == klass then
            return true
        end
        current = current.super
    end
    return false
end

function Object:__tostring()
    return "instance of " .. self.class.name
end

-- A class named `name` that inherits from `super` (or from the root class).
function class(name, super)
    super = super or Object
    local klass = setmetatable({ name = name, super = super }, { __index = super, __tostring = function()
        return "class " .. name
    end })
    klass.__index = klass
    klass.__tostring = super.__tostring
    klass.class = klass
    return klass
end

function Object.subclass(klass, name)
    return class(name, klass)
end

local Behaviour = class("Behaviour")
Behaviour.bindings = {}
Behaviour.objectEvents = {}

-- What every behaviour is given when its instance is made: its proxy, binder, object and transform, then
-- the bound values under their binding names.
function Behaviour:initLuaBehaviour(isTemplate, proxy, binder, object, transform, count, ...)
    self.isTemplate, self.proxy = isTemplate, proxy
    if isTemplate then
        return
    end
    self.binder, self.gameObject, self.transform = binder, object, transform
    for index, binding in ipairs(self.class.bindings) do
        if index > (count or 0) then
            break
        end
        self[binding[1]] = (select(index, ...))
    end
end

-- The event kinds that the class and its bases define functions for.
local function eventsOf(klass)
    local events = {}
    local current = klass
    while current do
        for name, value in pairs(current) do
            if type(name) == "string" and type(value) == "function" and events[name] == nil then
                local kind = LuaClassFunc[name]
                if type(kind) == "userdata" then
                    events[name] = kind
                end
            end
        end
        current = current.super
    end
    local byKind = {}
    for name, kind in pairs(events) do
        byKind[kind] = klass[name]
    end
    return byKind
end

local function objectEventsOf(klass)
    local byIndex = {}
    for index, binding in ipairs(klass.bindings) do
        local handlers = klass.objectEvents[binding[1]]
        if handlers then
            byIndex[index - 1] = handlers
        end
    end
    return byIndex
end

-- A behaviour class: `declaration` may hold `bindings` (each { name, host type or behaviour class name,
-- name = child object or ".", list = true }) and `objectEvents` (binding name -> { event -> function }).
function behaviour(name, declaration, super)
    local klass = class(name, super or Behaviour)
    declaration = declaration or {}
    klass.bindings = declaration.bindings or (super and super.bindings) or {}
    klass.objectEvents = declaration.objectEvents or {}
    klass.isBehaviour = true
    return klass
end

function load_behaviour_class(name)
    local klass = require(name)
    if type(klass) ~= "table" or not klass.isBehaviour then
        return false, 1, "the module " .. name .. " does not return a behaviour class"
    end
    local descriptor = rawget(klass, "descriptor")
    if not descriptor then
        descriptor = {
            behaviour_events = eventsOf(klass),
            bindind_obj_events = objectEventsOf(klass),
            bindings = klass.bindings,
        }
        klass.descriptor = descriptor
    end
    return true, klass, descriptor
end

function load_middleclass_class(name)
    local klass = require(name)
    if type(klass) == "table" then
        return klass
    end
    return nil
end

return { class = class, behaviour = behaviour }
