local SecondStage = class("SecondStage")

function SecondStage:Enter()
    Journal[#Journal + 1] = "second entered"
end

return SecondStage
