-- A stage whose screen panel's bundle is not in the package.
local LostPanelStage = class("LostPanelStage")
LostPanelStage.screenPanelPath = "ui/lost|LostPanel"

function LostPanelStage:Enter()
    Journal[#Journal + 1] = "lost entered"
end

return LostPanelStage
