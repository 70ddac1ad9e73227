local Faulty = behaviour("Faulty")
local frames = 0
function Faulty:Tick()
    frames = frames + 1
    Note("Faulty tick " .. frames)
    if frames == 1 then
        error("first frame fails")
    end
end
return Faulty
