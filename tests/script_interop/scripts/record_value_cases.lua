-- A record that a script reads is its own value: writes go into that copy, wherever it is kept, and only an
-- assignment to the member stores one.
local cases = {}

local Vector3 = Engine.Vector3

local function placedObject(name)
    local object = Engine.SceneObject.New(name)
    object.transform.LocalPosition = Vector3.New(1, 2, 3)
    return object.transform
end

local function assertAt(transform, x, y, z)
    local p = transform.LocalPosition
    assert(p.x == x and p.y == y and p.z == z, transform.sceneObject.Name .. " is at " .. tostring(p))
end

-- Kept = the place where one form of script keeps the copy that it then writes.
local keptCopies = {
    ["a table field on one line"] = function(o) local t = {} t.pos = o.LocalPosition t.pos.x = 7 return t.pos end,
    ["a table constructor"] = function(o) local t = { o.LocalPosition } t[1].x = 7 return t[1] end,
    ["a global"] = function(o) KeptCopy = o.LocalPosition KeptCopy.x = 7 return KeptCopy end,
    ["a vararg list"] = function(o)
        local function write(...) select(1, ...).x = 7 return ... end
        return write(o.LocalPosition)
    end,
    ["a coroutine's result"] = function(o)
        local p = coroutine.wrap(function() coroutine.yield(o.LocalPosition) end)()
        p.x = 7
        return p
    end,
    ["two console chunks"] = function(o)
        ConsoleObject = o
        assert(loadstring("KeptByConsole = ConsoleObject.LocalPosition", "=console"))()
        assert(loadstring("KeptByConsole.x = 7", "=console"))()
        return KeptByConsole
    end,
    ["a chained write"] = function(o) o.LocalPosition.x = 7 return nil end,
}

function cases.AWriteIntoAKeptCopyChangesThatCopyAndNeverTheObject()
    for form, write in pairs(keptCopies) do
        local o = placedObject(form)
        local ok, copy = pcall(write, o)
        assert(ok, form .. ": " .. tostring(copy))
        assertAt(o, 1, 2, 3)
        assert(copy == nil or copy.x == 7, form .. ": the copy holds " .. tostring(copy))
    end
end

function cases.ACollectionBetweenReadsAndWritesMovesNothing()
    local o = placedObject("Read")
    local other = placedObject("Other")
    local T = {}
    for i = 1, 20000 do
        local p = o.LocalPosition
        p.x = 9
        T.v = Vector3.One * 2
        T.v.y = 9
        assert(T.v.y == 9 and T.v.x == 2)
        if i % 1000 == 0 then
            collectgarbage()
        end
    end
    assertAt(o, 1, 2, 3)
    assertAt(other, 1, 2, 3)
end

function cases.AStatementThatReadsOtherRecordsKeepsItsWrite()
    local o = placedObject("Many")
    local p = o.LocalPosition
    p.x, p.y = o.LocalScale.x + o.LocalPosition.x + o.LocalScale.y + o.LocalScale.z, 5
    assert(p.x == 4 and p.y == 5, tostring(p))
    assertAt(o, 1, 2, 3)
end

function cases.AStaticRecordIsACopyToo()
    Vector3.One.x = 5
    assert(Vector3.One.x == 1)
    local object = Engine.SceneObject.New("Presets")
    local setting = object:AddComponent(ZqFrame.MultiResolutionSetting)
    setting.SettingItems[0].position.x = 99
    assert(setting.SettingItems[0].position.x ~= 99)
end

function cases.AMethodReachedThroughARecordChangesThatRecord()
    local v = ZqAction.CCVector3.New(3, 0, 4)
    v:Normalize()
    assert(math.abs(v.X - 0.6) < 1e-6 and math.abs(v.Z - 0.8) < 1e-6, tostring(v))

    local w = ZqAction.CCVector3.New(3, 0, 4)
    local unit = ZqAction.CCVector3.Normalize(w)
    assert(w.X == 3 and w.Z == 4, tostring(w))
    assert(math.abs(unit.X - 0.6) < 1e-6, tostring(unit))

    local q = ZqAction.CCQuaternion.New(1, 2, 3, 4)
    q:Conjugate()
    assert(q.X == -1 and q.Y == -2 and q.Z == -3 and q.W == 4, tostring(q))
    local r = ZqAction.CCQuaternion.New(1, 2, 3, 4)
    local conjugate = ZqAction.CCQuaternion.Conjugate(r)
    assert(r.X == 1 and conjugate.X == -1, tostring(r))
end

function cases.AFractionTakesTheFloatFormOverTheIntegerOne()
    local area = ZqAction.Rectangle.New(0, 0, 10, 10)
    assert(area:Contains(-0.5, 5) == false)
    assert(area:Contains(9.5, 5) == true)
    assert(area:Contains(10, 5) == false)
    assert(area:Contains(0, 0) == true)
end

return cases
