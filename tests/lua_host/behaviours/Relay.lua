local Relay = behaviour("Relay")
function Relay:Tick() Note("tick " .. self.gameObject.Name) end
function Relay:LateTick(deltaTime) Note(string.format("late %s %.3f", self.gameObject.Name, deltaTime)) end
return Relay
