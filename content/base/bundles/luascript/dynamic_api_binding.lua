-- Gives the host types that the script API does not export a class table of their own, built from
-- reflection when a script first meets them, so that they read like exported classes:
--
--     local move = ZqAction.CCMoveBy.New(1, p)     -- found by its namespace on first use
--     node:RunAction(move)                         -- methods, with overloads
--     local x = node.Position.x                    -- fields and properties
--
-- The host calls `zqlua_dynamic_register` (or `zqlua_dynamic_enum_register`) with the new class's member
-- table and its type; the members are then bound one by one, the first time each is used.
local R = ReflectionRegister
local gettype, getmemberInfo, callctor, callmethods = R.zqlua_gettype, R.zqlua_getmemberInfo, R.zqlua_callctor,
    R.zqlua_callmethods
local fieldget, fieldset = R.zqlua_call_field_getter, R.zqlua_call_field_setter
local propget, propset = R.zqlua_call_property_getter, R.zqlua_call_property_setter
local getenum, register, isnamespace = R.zqlua_getenum, R.zqlua_register, R.zqlua_isnamespace
local getmetatable, setmetatable, rawget, rawset, pcall, type = getmetatable, setmetatable, rawget, rawset, pcall,
    type

local EVENT, FIELD, METHOD, PROPERTY, NESTED = 2, 4, 8, 16, 128

local namespaceOf = setmetatable({}, { __mode = "k" })
-- Names that are neither types nor namespaces: the registry does not change while the process runs.
local nothing = {}

-- A namespace table finds its types and inner namespaces by name, the first time each is asked for.
local function lookInto(namespace, path)
    namespaceOf[namespace] = path
    return setmetatable(namespace, {
        __index = function(_, key)
            if type(key) ~= "string" then
                return nil
            end
            local name = path == "" and key or path .. "." .. key
            if nothing[name] then
                return nil
            elseif gettype(name) then
                return register(gettype(name))
            end
            if isnamespace(name) then
                return lookInto(rawget(namespace, key) or rawset(namespace, key, {})[key], name)
            end
            nothing[name] = true
        end,
    })
end

-- Makes sure that every namespace table on a type's path finds the rest of its namespace.
local function coverPath(fullName)
    local namespace, path = _G, ""
    for part in fullName:gmatch("[^.]+") do
        local inner = rawget(namespace, part)
        if type(inner) ~= "table" then
            return
        end
        path = path == "" and part or path .. "." .. part
        if not getmetatable(inner) and not namespaceOf[inner] then
            lookInto(inner, path)
        end
        namespace = inner
    end
end

local function bindVariable(members, name, kind, member)
    if kind == FIELD or kind == EVENT then
        members[".get"][name] = function(object)
            return fieldget(member, object)
        end
        if member.CanWrite or kind == EVENT then
            members[".set"][name] = function(object, value)
                fieldset(member, object, value)
            end
        end
    elseif kind == PROPERTY then
        if member.CanRead then
            members[".get"][name] = function(object)
                return propget(member, object)
            end
        end
        if member.CanWrite then
            members[".set"][name] = function(object, value)
                propset(member, object, value)
            end
        end
    end
end

local function bindMember(members, hostType, name)
    if name == "New" then
        members.New = function(...)
            return callctor(hostType, ...)
        end
        return
    end
    local kind, member, variableKind, variable = getmemberInfo(hostType, name)
    if kind == METHOD then
        members[name] = function(...)
            return callmethods(member, ...)
        end
        -- Static and instance forms: an object gets the instance forms first.
        local ownForms = variableKind
        if ownForms then
            members[".self"][name] = function(...)
                return callmethods(ownForms, ...)
            end
        end
    elseif kind == NESTED then
        -- The class table gives the nested type; an object gives the variable of the same name, if any.
        members[name] = member
        if variable then
            bindVariable(members, name, variableKind, variable)
        end
    else
        bindVariable(members, name, kind, member)
    end
end

function zqlua_dynamic_register(members, hostType)
    members[".resolve"] = function(name)
        bindMember(members, hostType, name)
    end
    coverPath(hostType.FullName)
end

function zqlua_dynamic_enum_register(members, hostType)
    members[".resolve"] = function(name)
        local found, value = pcall(getenum, hostType, name)
        if found then
            members[".get"][name] = function()
                return value
            end
        end
    end
    coverPath(hostType.FullName)
end

-- The modules that the API registered before this one ran.
local function coverTree(namespace, path)
    for key, inner in pairs(namespace) do
        local name = path == "" and key or path .. "." .. key
        if type(key) == "string" and type(inner) == "table" and not getmetatable(inner) and not namespaceOf[inner]
            and isnamespace(name) then
            lookInto(inner, name)
            coverTree(inner, name)
        end
    end
end

if not getmetatable(_G) then
    lookInto(_G, "")
end
coverTree(_G, "")
