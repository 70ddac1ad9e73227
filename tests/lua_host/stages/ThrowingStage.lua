local ThrowingStage = class("ThrowingStage")

function ThrowingStage:buildUI()
    error("the UI of this stage cannot be built")
end

return ThrowingStage
