local Mover = {}

function Mover.Nudge(o)
    o.LocalPosition.x = 7
end

return Mover
