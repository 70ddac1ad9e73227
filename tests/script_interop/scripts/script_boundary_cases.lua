-- What a script writes through the binding reaches what it names, or is refused with a Lua error.
local cases = {}

local function fails(expected, body)
    local ok, message = pcall(body)
    assert(not ok, "no error, expected: " .. expected)
    assert(string.find(tostring(message), expected, 1, true), "got: " .. tostring(message))
end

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

function cases.AWriteIntoAChainedReadReachesTheObject()
    local object = Engine.SceneObject.New("Moved")
    object.transform.LocalPosition = Engine.Vector3.New(1, 2, 3)
    object.transform.LocalPosition.x = 7
    assert(object.transform.LocalPosition == Engine.Vector3.New(7, 2, 3), tostring(object.transform.LocalPosition))
    -- A copy that the script keeps is its own value.
    local kept = object.transform.LocalPosition
    kept.y = 9
    assert(object.transform.LocalPosition.y == 2 and kept.y == 9)
    local holder = {}
    holder.position = object.transform.LocalPosition
    holder.position.z = 11
    assert(object.transform.LocalPosition.z == 3 and holder.position.z == 11)
end

return cases
