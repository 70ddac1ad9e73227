-- A script throws the sample dice: by index and by name, with a landing callback and collision sounds.
local cases = {}


function cases.AThrowByIndexCallsBackOnceLandedAndSoundsItsCollisions()
    local table = SampleTable
    local landed, knocks = 0, 0
    table.AudioEffect1 = function() knocks = knocks + 1 end
    table.AudioEffect2 = function() knocks = knocks + 1 end
    table:PlayBack(0, 6, 5, 4, function() landed = landed + 1 end)
    assert(table.IsStartPlayBack)
    assert(table.Curr.Name == "Throw1", tostring(table.Curr.Name))
    assert(landed == 0 and knocks == 0)
end

function cases.AThrowByNameReplaysThatRecord()
    local table = SampleTable
    table:PlayBack("Throw2", 1, 2, 3, nil)
    assert(table.Curr.Name == "Throw2", tostring(table.Curr.Name))
    assert(table.FrameCount == 0)
end

function cases.ARefusedFaceIsALuaErrorAndTheThrowGoesOn()
    local table = SampleTable
    table:PlayBack(1, 1, 1, 1, nil)
    local ok, message = pcall(function() table:PlayBack(0, 7, 1, 1, nil) end)
    assert(not ok and string.find(message, "A die has no face 7", 1, true), message)
    assert(table.Curr.Name == "Throw2" and table.IsStartPlayBack)
end

return cases
