-- The history pop-up: the last throws, newest first, in a list that fills a few recycled rows as it scrolls.
local Throws = require("Throws")

local HistoryPopup = behaviour("HistoryPopupBehaviour", {
    bindings = {
        { "list", ZqFrame.InfiniteList, name = "List" },
        { "empty", Engine.SceneObject, name = "Empty" },
        { "closeButton", Engine.Button, name = "Close" },
    },
    objectEvents = {
        closeButton = { OnClick = function(self) self:close() end },
    },
})

local function fillRow(index, throw, row)
    local faces = LuaFramework.GameObjectUtils.FindChildObject(row, "Faces", Engine.Text)
    local total = LuaFramework.GameObjectUtils.FindChildObject(row, "Total", Engine.Text)
    faces.Text = string.format("#%d   %s", #Throws.recent - index, Throws.describe(throw.faces))
    total.Text = tostring(throw.total)
end

function HistoryPopup:OnFirstFrame()
    self.empty:SetActive(#Throws.recent == 0)
    self.list.UpdateItemCB = fillRow
    self.list:SetDataByLua(Throws.recent)
end

-- The pop-up that shows the panel keeps how it closes.
function HistoryPopup:close()
    self.gameObject:GetComponentInParent(ZqFrame.UIPanel).DisposeNotify()
end

return HistoryPopup
