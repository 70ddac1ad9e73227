-- The table's screen: "Throw" rolls the dice, the total of a landed throw springs up at the top, and "Last
-- throws" opens the history. The stage sets `table` once the panel is loaded.
local Throws = require("Throws")

local TablePanel = behaviour("TablePanelBehaviour", {
    bindings = {
        { "throwButton", Engine.Button, name = "Throw" },
        { "historyButton", Engine.Button, name = "History" },
        { "score", Engine.SceneObject, name = "Score" },
        { "total", Engine.Text, name = "Score/Total" },
        { "faces", Engine.Text, name = "Score/Faces" },
    },
    objectEvents = {
        throwButton = { OnClick = function(self) self:throw() end },
        historyButton = { OnClick = function(self) self.table:showHistory() end },
    },
})

function TablePanel:OnCreate()
    self.scoreNode = ZqAction.CCNodeRGBA.New()
    self.scoreNode:CombineGameObject(self.score)
end

function TablePanel:throw()
    local node = self.scoreNode
    node:StopAllActions()
    node:RunAction(ZqAction.CCFadeOut.New(0.15))
    self.table:throw(function(faces, total) self:showTotal(faces, total) end)
end

-- Fades the total in while it grows past its size and settles back.
function TablePanel:showTotal(faces, total)
    self.total.Text = tostring(total)
    self.faces.Text = Throws.describe(faces)
    local node = self.scoreNode
    node:StopAllActions()
    node.Scale = 0.5
    local grow = ZqAction.CCEaseBackOut.New(ZqAction.CCScaleTo.New(0.45, 1))
    node:RunAction(ZqAction.CCSpawn.New(ZqAction.CCFadeIn.New(0.2), grow))
end

function TablePanel:OnTeardown()
    self.scoreNode:StopAllActions()
end

return TablePanel
