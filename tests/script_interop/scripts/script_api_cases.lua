-- The modules and class tables that the binder registers, and the conventions of their members.
local cases = {}

local function fails(expected, body)
    local ok, message = pcall(body)
    assert(not ok, "no error, expected: " .. expected)
    assert(string.find(tostring(message), expected, 1, true), "got: " .. tostring(message))
end

function cases.EveryModuleIsAGlobalTable()
    for _, name in ipairs({ "Runtime", "Engine", "ZqFrame" }) do
        assert(type(_G[name]) == "table", name)
    end
    assert(Runtime.Collections.Hashtable and Engine.SceneObject and ZqFrame.Diagnostic and ZqFrame.ZqBehaviour)
    assert(Skeletal.AnimationState and Skeletal.Ui.SkeletonGraphic and Skeletal.Ui.BoneUpdateDelegate)
    assert(rawequal(rawget(Skeletal, "AnimationStateData").AnimationPair, Skeletal.AnimationStateData.AnimationPair))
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

function cases.AScriptDrivesTheInterface()
    local canvas = Engine.SceneObject.New("Canvas")
    canvas:AddComponent(Engine.RectTransform)
    canvas:AddComponent(Engine.Canvas)
    local panel = Engine.SceneObject.New("Panel")
    panel.transform:SetParent(canvas.transform)
    local rect = panel:AddComponent(Engine.RectTransform)
    rect.SizeDelta = Engine.Vector2.New(120, 40)
    local image = panel:AddComponent(Engine.Image)
    image.Color = Engine.Color.New(1, 0, 0, 1)
    local button = panel:AddComponent(Engine.Button)
    button.Interactable = false
    assert(rect.SizeDelta.x == 120 and image.GetColor.r == 1 and not button.Interactable)
    assert(Engine.Screen.Width > 0 and panel:GetComponent(Engine.Graphic) == image)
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

function cases.MisuseGivesTheFixedTexts()
    local object = Engine.SceneObject.New("Thing")
    fails("no overload for method takes '1' arguments", function() object:SetActive() end)
    fails("invalid arguments to ctor method: Engine.SceneObject.New", function() Engine.SceneObject.New({}, {}, {}) end)
    fails("attempt to index Name on a nil value", function() return Engine.SceneObject.Name end)
    fails("The event 'Engine.Application.FocusChanged' can only appear on the left hand side of += or -= "
        .. "when used outside of the type 'Engine.Application'", function() Engine.Application.FocusChanged = print end)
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

return cases
