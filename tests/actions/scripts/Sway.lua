-- Moves its node to the right by a distance given when it is made, over half a second.
local Sway = class("Sway")

function Sway:initialize(action, args)
    self.action = action
    self.distance = args.distance
end

function Sway:InitWithDuration(duration)
    InitialDuration = duration
    self.action.Duration = 0.5
end

function Sway:StartWithTarget(node)
    self.node = node
    self.startX = node.PositionX
end

function Sway:Update(t)
    self.node.PositionX = self.startX + self.distance * t
end

function Sway:Stop()
    SwayStops = (SwayStops or 0) + 1
end

return Sway
