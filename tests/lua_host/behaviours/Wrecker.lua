local Wrecker = behaviour("Wrecker")
-- Notes the call, and destroys its own object when `Wreck` names the call, such as "tick First".
local function wreck(self, kind)
    local call = kind .. " " .. self.gameObject.Name
    Note(call)
    if Wreck == call then
        Engine.EngineObject.DestroyImmediate(self.gameObject)
    end
end
function Wrecker:Tick() wreck(self, "tick") end
function Wrecker:LateTick() wreck(self, "late") end
return Wrecker
