-- The bridge from Lua functions to host callbacks: listed types and templates.
local Probe = Testing.CallbackProbe
local cases = {}

local fails = require("case_checks").fails

function cases.EachConversionIsANewCallbackOfTheSameFunction()
    local calls = 0
    local function count() calls = calls + 1 end
    for _, kind in ipairs({ "Action", "TransformAction" }) do
        local first, second = Probe.Convert(kind, count), Probe.Convert(kind, count)
        assert(not rawequal(first, second) and not rawequal(first.Target, second.Target))
        first()
        second()
    end
    assert(calls == 4)
end

function cases.WithoutAFunctionAListedTypeSharesOneCallbackThatDoesNothing()
    local none = Probe.Convert("Action_bool", nil)
    assert(rawequal(none, Probe.Convert("Action_bool", nil)))
    none(true)
    assert(Probe.Convert("Func_bool", nil)() == false)
end

function cases.ABooleanResultMustBeABoolean()
    assert(Probe.Convert("Func_bool", function() return true end)() == true)
    assert(Probe.Convert("Func_bool", function() return false end)() == false)
    fails("must return a boolean", function() Probe.Convert("Func_bool", function() end)() end)
    fails("must return a boolean", function() Probe.Convert("Func_bool", function() return 1 end)() end)
end

function cases.ArgumentsArriveByTheirKinds()
    local got = {}
    local object = Engine.SceneObject.New("Gone")
    local callback = Probe.Convert("Action_Engine_EngineObject_string", function(o, s) got = { o, s } end)
    callback(object, "bundle")
    assert(rawequal(got[1], object) and got[2] == "bundle")
    Engine.EngineObject.DestroyImmediate(object)
    callback(object, "bundle")
    assert(got[1] == nil and got[2] == "bundle")

    local values = {}
    Probe.CallWithEveryKind(function(value) values[#values + 1] = value end)
    assert(values[1] == "text" and values[2] == 7 and values[3].Name == "Thing")

    local longs
    Probe.CallNearTheLimit(function(a, b) longs = { a, b } end)
    assert(longs[1] == 2 ^ 53 and longs[2] == 2 ^ 53)
end

function cases.EachTypedAssetLoadGetsItsAssetOrNilAndTheBundle()
    for _, kind in ipairs({ "SceneObject", "Texture2D", "TextAsset", "Sprite", "Mesh", "AudioClip", "SpriteAtlas" }) do
        local got
        local make = ZqFrame["AssetLoadCallback_Engine_" .. kind]
        make(function(asset, bundle) got = { asset, bundle } end)(nil, "ui")
        assert(got[1] == nil and got[2] == "ui", kind)
        -- A listed type shares one do-nothing callback.
        assert(rawequal(make(nil), make(nil)), kind)
    end
    local got
    local object = Engine.SceneObject.New("Loaded")
    local callback = ZqFrame.AssetLoadCallback_Engine_SceneObject(function(asset, bundle) got = { asset, bundle } end)
    callback(object, "ui")
    assert(rawequal(got[1], object))
    Engine.EngineObject.DestroyImmediate(object)
    callback(object, "ui")
    assert(got[1] == nil and got[2] == "ui")
end

function cases.ALuaErrorReachesTheInvoker()
    local callback = Probe.Convert("Action_string", function(text) error("broken " .. text) end)
    fails("broken glass", function() callback("glass") end)
end

function cases.ATemplateServesEveryTypeOfItsShape()
    local seen
    local transform = Engine.SceneObject.New("Moved").transform
    local callback = Probe.Convert("TransformAction", function(t) seen = t end)
    callback(transform)
    assert(rawequal(seen, transform))
    assert(Probe.Convert("SceneObjectAction", function() end) ~= nil)
    Probe.Convert("Action_float", function(x) seen = x end)(0.5)
    assert(seen == 0.5)
end

function cases.TemplateResultsAreConverted()
    local object = Engine.SceneObject.New("Holder")
    assert(Probe.Convert("CountFunc", function() return 2.5 end)(object.transform, "") == 2)
    assert(Probe.Convert("CountFunc", function() return 3.5 end)(object.transform, "") == 4)
    assert(Probe.Convert("CountFunc", function() end)(object.transform, "") == 0)
    assert(Probe.Convert("FlagFunc", function() end)(object) == false)
    assert(Probe.Convert("VectorFunc", function() end)() == Engine.Vector3.Zero)
    assert(Probe.Convert("ComponentFunc", function() end)(object) == nil)
    assert(Probe.Convert("TextFunc", function(o) return o.Name end)(object) == "Holder")
    local component = Probe.Convert("ComponentFunc", function(o) return o.transform end)(object)
    assert(rawequal(component, object.transform))
    fails("Cannot convert", function() Probe.Convert("ComponentFunc", function() return {} end)(object) end)
    Probe.Convert("Action", function() return 1, 2, 3 end)()
end

function cases.ShapesWithoutATemplateAreRefused()
    fails("无法生成 delegate 模板类型 Key type:", function() Probe.Convert("OptionalAction", print) end)
    fails("无法生成 delegate 模板类型 Key type:", function() Probe.Convert("MapFunc", print) end)
    fails("未找到 delegate 模板类型 :", function() Probe.Convert("DoubleAction", print) end)
    fails("未找到 delegate 模板类型 :", function() Probe.Convert("TransformFunc", print) end)
end

return cases
