local FirstStage = class("FirstStage")
FirstStage.screenPanelPath = "ui/first|FirstPanel"

function FirstStage:Enter()
    ZqFrame.SplashBehaviour.RequestDispose(function()
        ZqFrame.Diagnostic.Log("the splash has gone", true)
    end)
end

return FirstStage
