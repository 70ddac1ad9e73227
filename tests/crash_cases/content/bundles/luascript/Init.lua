-- Plays the sample's table and, beside it, the cases that once brought the player down: lists whose cells'
-- handlers empty or destroy them, a repeat of the largest count whose time jumps to its end, a heap of box
-- bodies at one spot, a copy that would nest actions too deep, and a log upload. One case a frame; the
-- player ends by its frame count, and a case that fails says so on the console.
local Cases = require("CrashCases")

return function()
    local system = ZqLua.LuaGameSystem.Instance
    if system.firstStage == "" then
        system.firstStage = "Table"
    end
    local node = ZqAction.CCNode.New()
    node:CombineGameObject(Engine.SceneObject.New("CrashCases"))
    local step = 0
    node:Schedule(function()
        step = step + 1
        Cases.Step(step)
    end)
    CrashDriver = node
end
