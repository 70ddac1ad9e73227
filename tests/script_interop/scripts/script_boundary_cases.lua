-- What a script writes through the binding reaches what it names, or is refused with a Lua error.
local cases = {}

local fails = require("case_checks").fails

function cases.ARecordTheScriptHoldsTakesWrites()
    local v = Engine.Vector3.New(1, 1, 1)
    v.x = 9
    assert(v.x == 9 and v.y == 1, tostring(v))
    local r = Engine.Rect.New(0, 0, 4, 4)
    r.width = 8
    assert(r.width == 8, tostring(r))
end

function cases.ARecordAssignedToAFieldIsStored()
    local object = Engine.SceneObject.New("Preset")
    local setting = object:AddComponent(ZqFrame.MultiResolutionSetting)
    local item = setting._1024x768
    item.position = Engine.Vector3.New(3, 4, 5)
    assert(item.position == Engine.Vector3.New(3, 4, 5))
    assert(setting._1024x768.position == Engine.Vector3.zero or setting._1024x768.position.x == 0)
    setting._1024x768 = item
    assert(setting._1024x768.position == Engine.Vector3.New(3, 4, 5), tostring(setting._1024x768.position))
end

function cases.AMapHandedOutByReferenceIsTheLiveOne()
    local form = Engine.WebForm.New()
    form.Headers:SetItem("IsGzip", "1")
    assert(form.Headers:GetItem("IsGzip") == "1")
    local headers = form.Headers
    headers:SetItem("X-Pool", "7")
    assert(form.Headers:GetItem("X-Pool") == "7")
end

function cases.AWriteIntoARecordReachesTheMemberOnlyWhenTheRecordIsAssigned()
    local object = Engine.SceneObject.New("Moved")
    object.transform.LocalPosition = Engine.Vector3.New(1, 2, 3)
    local kept = object.transform.LocalPosition
    kept.x = 7
    assert(object.transform.LocalPosition == Engine.Vector3.New(1, 2, 3), tostring(object.transform.LocalPosition))
    object.transform.LocalPosition = kept
    assert(object.transform.LocalPosition == Engine.Vector3.New(7, 2, 3), tostring(object.transform.LocalPosition))
end

-- The message of a failure begins with the place in this file, not in the binding's own scripts.
local function failsHere(body)
    local ok, message = pcall(body)
    assert(not ok, "no error")
    assert(tostring(message):find("^script_boundary_cases%.lua:%d+: "), tostring(message))
end

function cases.AFailureInAReflectedOrExportedMemberNamesTheScriptsLine()
    local v = ZqAction.CCVector3.New(1, 2, 3)
    failsHere(function() v.X = {} end)
    failsHere(function() ZqAction.CCVector3.New({}) end)
    failsHere(function() Engine.SceneObject.New("Line"):SetActive({}) end)
    failsHere(function() Engine.SceneObject.New("Line").transform.LocalPosition = {} end)
end

function cases.ACallbackThatAnswersTheWrongKindNamesTheScriptsLine()
    failsHere(function() Runtime.Func_bool(function() return {} end)() end)
end

function cases.ANestedEnumerationLeavesThePropertyOfItsName()
    local object = Engine.SceneObject.New("Scroll")
    local scroll = object:AddComponent(Engine.ScrollRect)
    local Clamped = Engine.ScrollRect.MovementType.Clamped
    scroll.MovementType = Clamped
    assert(scroll.MovementType == Clamped, tostring(scroll.MovementType))
end

function cases.WhatAScriptSetsItReadsBack()
    local object = Engine.SceneObject.New("Label")
    object:AddComponent(Engine.RectTransform)
    local text = object:AddComponent(Engine.Text)
    text.Text = "six"
    assert(text.Text == "six")
    local picture = Engine.SceneObject.New("Picture")
    picture:AddComponent(Engine.RectTransform)
    local image = picture:AddComponent(Engine.Image)
    image.Color = Engine.Color.New(1, 0, 0, 1)
    assert(image.Color == Engine.Color.New(1, 0, 0, 1), tostring(image.Color))
    image.Sprite = nil
    assert(image.Sprite == nil)
end

function cases.MembersAreThereUnderTheirOwnNames()
    local system = ZqFrame.SystemManager.getInstance()
    if system then
        assert(system:GetCurrentClientTime() > 0 and system:CurrentTimeMillis() > 0)
    end
    assert(ZqFrame.LogReportMgr.instance ~= nil and type(ZqFrame.LogReportMgr.instance) ~= "function")
    local root = Engine.SceneObject.New("Root")
    local child = Engine.SceneObject.New("Leaf")
    child.transform:SetParent(root.transform)
    assert(LuaFramework.GameObjectUtils.FindChildByName(root, "Leaf") == child)
    assert(LuaFramework.GameObjectUtils.FindChildByName(root.transform, "Leaf") == child.transform)
    assert(LuaFramework.GameObjectUtils.FindChildByName(root, "None") == nil)
    assert(ZqLua.ColorUtils.colorFromStringRGBA("FF0000") == Engine.Color.New(1, 0, 0, 1))
    assert(ZqLua.LuaDevicesInfoProvider ~= nil)
    assert(type(ZqAction.CCActionIntervalLua.SetDuration) == "function")
    local ReqType = ZqFrame.ReqType
    assert(ReqType.IntToEnum(6) == ReqType.PH_HttpPostRequest and ReqType.HttpPostRequest:ToInt() == 2)
end

function cases.ScriptComponentsRunRoutines()
    local object = Engine.SceneObject.New("Routines")
    for _, class in ipairs({ ZqPlugins.ScriptBinding.DestroyListener, LuaFramework.LuaBehaviourAdd, ZqLua.PBCHolder,
        ZqLua.SequenceFrameAnim }) do
        local component = object:AddComponent(class)
        assert(component.StartRoutine and component.StopAllRoutines, tostring(class))
        component:StopAllRoutines()
    end
    assert(ZqAction.ZqActionBehaviour.StartRoutine ~= nil)
end

function cases.AFunctionAddedToAHostListComesOffAgain()
    local heard = 0
    local function hear() heard = heard + 1 end
    local other = function() end

    local listener = Engine.SceneObject.New("Pointer"):AddComponent(ZqFrame.PointerEventListener)
    listener:AddEventCBFunc(hear)
    listener:AddEventCBFunc(other)
    listener:RemoveEventCBFunc(hear)
    assert(listener._eventFuncs.Count == 1 and not listener.IsDestroyed)
    listener:RemoveEventCBFunc(other)
    assert(listener.IsDestroyed)

    local panel = Engine.SceneObject.New("Panel"):AddComponent(ZqFrame.UIPanel)
    panel:AddLoadedNotify(hear)
    panel:AddLoadedErrorNotify(hear)
    panel:RemoveLoadedNotify(hear)
    panel:RemoveLoadedErrorNotify(hear)
    assert(panel.loadedNotify.Count == 0 and panel.loadedErrorNotify.Count == 0)

    local model = ZqPlugins.ObservableObject.New()
    model:AddObserver(hear)
    model:RemoveObserver(hear)
    model:NotifyUpdate("face", 6)
    assert(heard == 0)

    local transition = ZqFrame.Transition.New()
    local key = transition:AddEventRaise(hear)
    assert(key ~= nil)
    transition:AddEventRaise(other)
    transition:RemoveEventRaise(key)
    transition:RemoveEventRaise(other)
    transition:Hide()
    assert(heard == 0)
    transition:AddEventRaise(hear)
    transition:RemoveEventRaise(hear)
    transition:Hide()
    assert(heard == 0)
end

return cases
