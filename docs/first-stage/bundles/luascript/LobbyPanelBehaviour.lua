-- The lobby's screen: one button, "Greet", which opens the greeting.
local LobbyPanel = behaviour("LobbyPanelBehaviour", {
    bindings = {
        { "greetButton", Engine.Button, name = "Greet" },
    },
    objectEvents = {
        greetButton = { OnClick = function(self) self.lobby:greet() end },
    },
})

return LobbyPanel
