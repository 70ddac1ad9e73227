-- The modules and class tables that the binder registers, and the conventions of their members.
local cases = {}

local fails = require("case_checks").fails

function cases.EveryModuleIsAGlobalTable()
    for _, name in ipairs({ "Runtime", "Engine", "ZqFrame" }) do
        assert(type(_G[name]) == "table", name)
    end
    assert(Runtime.Collections.Hashtable and Engine.SceneObject and ZqFrame.Diagnostic and ZqFrame.ZqBehaviour)
end

function cases.AClassAnswersWhatItsBasesRegistered()
    local object = Engine.SceneObject.New("Table")
    assert(object.Name == "Table" and object.transform ~= nil)
    local made = ZqFrame.ZqObject.New()
    made.RefName = "holder"
    assert(made.RefCount == 0 and made.Id > 0 and tostring(made):find("ZqObject", 1, true))
end

function cases.AScriptMakesFindsMovesAndDestroysObjects()
    local parent = Engine.SceneObject.New("Parent")
    local child = Engine.SceneObject.New("Child")
    child.transform:SetParent(parent.transform)
    child.transform.LocalPosition = Engine.Vector3.New(1, 2, 3)
    assert(parent.transform:Find("Child").sceneObject == child)
    assert(child.transform.Position == Engine.Vector3.New(1, 2, 3))
    local added = child:AddComponent(ZqFrame.ZqBehaviour)
    assert(child:GetComponent(ZqFrame.ZqBehaviour) == added)
    Engine.EngineObject.DestroyImmediate(child)
    -- Lua never compares with nil through `__eq`, so a script asks the object itself.
    assert(child.IsDestroyed and added.IsDestroyed and parent.transform:Find("Child") == nil)
    assert(child ~= parent)
end

function cases.EnumerationsGiveTheirValues()
    local LogColor = ZqFrame.LogColor
    assert(rawequal(LogColor.IntToEnum(3.9), LogColor.Yellow))
    assert(rawequal(LogColor.IntToEnum("x"), LogColor.None))
    assert(LogColor.Fuchsia:ToInt() == 10)
end

function cases.CallbackConstructorsTakeAFunctionOrNil()
    local got
    Runtime.Action_string(function(text) got = text end)("hello")
    assert(got == "hello")
    Runtime.Action_string(nil)("ignored")
    fails("function expected", function() Runtime.Action_string(1) end)
end

function cases.TheExportListPlacesEachTableBeforeAScriptNamesIt()
    local placed = {
        { ZqFrame, { "ZqUtil", "ZqCallback", "SystemManager", "AssetService" } },
        { Engine, { "RectTransform", "Texture2D", "Screen", "Animator", "EventSystem", "PointerEventData" } },
        { Runtime, { "Action_ZqFrame_Item_NetImageView_bool" } },
        { Skeletal, { "AnimationState", "Bone" } },
    }
    for _, row in ipairs(placed) do
        for _, name in ipairs(row[2]) do
            assert(rawget(row[1], name) ~= nil, name)
        end
    end
    assert(rawequal(Engine.RectTransform.Edge.Left, Engine.RectTransform.Edge.IntToEnum(0)))
    for _, name in ipairs({ "JavaObject", "JavaClass", "JavaProxy", "RectTransformUtility", "AbstractEventData" }) do
        assert(rawget(Engine, name) ~= nil, name)
    end
    assert(rawget(rawget(Engine, "Random"), "State") ~= nil)
    assert(rawget(Engine, "TrackedReference") ~= nil)
    assert(Engine.Texture2D.HdrExportFlags.CompressZip:ToInt() == 2)
    assert(rawequal(Engine.PointerEventData.FramePressState.IntToEnum(3), Engine.PointerEventData.FramePressState.NotChanged))
    assert(rawget(rawget(Skeletal, "AnimationStateData"), "AnimationPairComparer") ~= nil)
    assert(rawget(rawget(Skeletal, "Ui"), "BoneUpdateDelegate") ~= nil)
end

function cases.AClassRegistersTheConstructorsOfItsNestedCallbackTypes()
    local got = {}
    ZqFrame.ZqCallback.FunVoid(function() got[#got + 1] = "void" end)()
    ZqFrame.ZqCallback.FunTwoInt(function(a, b) got[#got + 1] = a + b end)(2, 3)
    ZqFrame.ZqCallback.FunInt(nil)(1)
    -- A fraction goes to the form that takes a float, a whole number to the first form.
    ZqFrame.ZqCallback.CreateClosures(2.5, function(n) got[#got + 1] = n end)()
    ZqFrame.ZqCallback.CreateClosures(2, function(n) got[#got + 1] = n end)()
    assert(#got == 4 and got[1] == "void" and got[2] == 5 and got[3] == 2.5 and got[4] == 2, table.concat(got, ","))
    assert(ZqPlugins.ScriptBinding.ScriptBehaviourBinder.ProxyCreator(nil) ~= nil)
end

function cases.MisuseGivesTheFixedTexts()
    local object = Engine.SceneObject.New("Thing")
    fails("no overload for method takes '1' arguments", function() object:SetActive() end)
    fails("invalid arguments to ctor method: Engine.SceneObject.New", function() Engine.SceneObject.New({}, {}, {}) end)
    fails("attempt to index Name on a nil value", function() return Engine.SceneObject.Name end)
    fails("The event 'Engine.Application.FocusChanged' can only appear on the left hand side of += or -= "
        .. "when used outside of the type 'Engine.Application'", function() Engine.Application.FocusChanged = print end)
end

function cases.BinaryDataReachesScriptsWhole()
    local Bytes = ZqLua.ByteArrayUtils
    assert(Bytes.toByteBuffer("a\0b") == "a\0b" and Bytes.toByteBuffer("") == "")
    local raw = "\239\187\191x\0y"
    assert(Bytes.getLuaBytes(Engine.TextAsset.New(raw)) == raw)
    fails("not set to an object", function() Bytes.getLuaBytes(nil) end)
    assert(rawget(Bytes, "New") == nil)
    local stream = Runtime.ByteStream.New()
    stream:Write("abc\0d")
    stream.Position = 1
    assert(stream:Read(2) == "bc" and stream.Position == 3)
    assert(ZqFrame.ZqUtil.ReadAllBytes(stream) == "\0d" and stream:ToArray() == "abc\0d")
    stream.Position = 9
    assert(stream:Read(4) == "" and stream.Length == 5)
    stream:Write("!")
    assert(stream.Length == 10 and stream:ToArray() == "abc\0d\0\0\0\0!")
end

function cases.TheRuntimeConvertsBetweenBasicKinds()
    local Convert = Runtime.Convert
    assert(Convert.ToInt32(2.5) == 2 and Convert.ToInt32(3.5) == 4 and Convert.ToInt32("12") == 12)
    assert(Convert.ToBoolean(true) and Convert.ToString(nil) == "" and Convert.ToDouble("0.25") == 0.25)
    assert(Convert.ToBase64String("a\0b") == "YQBi" and Convert.FromBase64String(" YQBi ") == "a\0b")
    fails("not valid Base64", function() Convert.FromBase64String("YQB") end)
    fails("", function() Convert.ToInt32("twelve") end)
end

function cases.AMemberTableCanWithholdASide()
    local asset = ZqFrame.LoadedAsset.New("ui", "Title", false)
    assert(asset.isAlive == true and asset.IsLoaded == false)
    fails("isAlive is read-only", function() asset.isAlive = false end)
    fails("Asset cannot be read", function() return asset.Asset end)
    asset.Asset = Engine.SceneObject.New("Loaded")
    assert(asset.IsLoaded)
end

function cases.TheActionKitFollowsTheConventions()
    local node = ZqAction.CCNode.New()
    assert(node.RefCount == 0 and node.Position ~= nil)
    assert(ZqAction.CCScheduler.New() ~= nil)
    fails("invalid arguments to ctor method: ZqAction.CCScheduler.New", function() ZqAction.CCScheduler.New(1) end)
    fails("no overload for method takes '1' arguments", function() node:RunAction() end)
    fails("attempt to index Position on a nil value", function() return ZqAction.CCNode.Position end)
    local scheduler = ZqAction.CCScheduler.New()
    fails("The event 'ZqAction.CCScheduler.OnUnhandledException' can only appear on the left hand side of += or -= "
        .. "when used outside of the type 'ZqAction.CCScheduler'", function() scheduler.OnUnhandledException = print end)
    scheduler.OnUnhandledException = scheduler.OnUnhandledException + print
    scheduler.OnUnhandledException = scheduler.OnUnhandledException - print
    assert(rawequal(ZqAction.CCNode.CCTouchMode.IntToEnum(1), ZqAction.CCNode.CCTouchMode.OneByOne))
end

function cases.OverloadsAreTakenByCountAndKindInTheirOrder()
    local node = ZqAction.CCNode.New()
    local tick = function() end
    fails("invalid arguments to method: ZqAction.CCNode.Schedule", function() node:Schedule(tick, 1, 2) end)
    local timer = node:Schedule(tick, 0.5)
    assert(timer ~= nil and node:Schedule(timer, 0.25) == nil)
    local steps = {}
    for i = 1, 4 do
        steps[i] = ZqAction.CCActionInterval.New(i)
    end
    fails("invalid arguments to ctor method: ZqAction.CCSequence.New",
        function() ZqAction.CCSequence.New(steps[1], steps[2], steps[3], steps[4]) end)
    assert(ZqAction.CCSequence.New(steps).Duration == 10)
    assert(ZqAction.CCSpawn.New(steps[1], steps[2], steps[3], steps[4]).Duration == 4)
    fails("invalid arguments to ctor method: ZqAction.CCActionInterval.New", function() ZqAction.CCActionInterval.New() end)
    fails("invalid arguments to ctor method: ZqLua.TypedNumber.New", function() ZqLua.TypedNumber.New(1) end)
    local target = ZqAction.TargetObject.New()
    target:SetPosition(3, 4)
    fails("no overload for method takes '1' arguments", function() target:GetPosition() end)
    local x, y = target:GetPosition(nil, nil)
    assert(x == 3 and y == 4, tostring(x) .. "," .. tostring(y))
end

return cases
