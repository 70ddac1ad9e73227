-- The lobby stage: no scene of its own, the screen panel LobbyPanel, and a pop-up that greets the player.
local Lobby = class("Lobby")
-- The bundle and the template of the screen panel; a third part would name its behaviour, which is
-- otherwise the template's name followed by "Behaviour".
Lobby.screenPanelPath = "ui/lobby|LobbyPanel"
-- What the greeting shows. A pop-up reads its data from a module that it requires, like this one.
Lobby.greetings = 0

function Lobby:initialize(stage)
    self.stage = stage
end

-- The panel is loaded: tell its behaviour which stage it belongs to.
function Lobby:buildUI()
    self.panelRoot.lobby = self
end

function Lobby:Enter()
    ZqFrame.SplashBehaviour.RequestDispose(function() end)
end

-- Opens the greeting over the lobby: not modal, no blur, a dark mask, not hidden by a later pop-up.
function Lobby:greet()
    Lobby.greetings = Lobby.greetings + 1
    local popup = ZqFrame.PanelDescriptor.New("ui/lobby", "GreetingPopup")
    self.stage:ShowDialog(ZqFrame.UIPanel, popup, false, false, true, false)
end

return Lobby
