local Relay = behaviour("Relay")
function Relay:Tick() Note("tick " .. self.gameObject.Name) end
return Relay
