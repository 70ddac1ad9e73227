-- A list cell whose switching on and off runs what the case in hand has set.
local CrashCell = behaviour("CrashCell")
function CrashCell:OnActivate()
    if CellHook then
        CellHook(self, true)
    end
end
function CrashCell:OnDeactivate()
    if CellHook then
        CellHook(self, false)
    end
end
return CrashCell
