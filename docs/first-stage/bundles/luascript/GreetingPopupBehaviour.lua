-- The greeting pop-up. It reads what it shows from the stage's module, and closes itself through its panel.
local Lobby = require("Lobby")

local GreetingPopup = behaviour("GreetingPopupBehaviour", {
    bindings = {
        { "message", Engine.Text, name = "Message" },
        { "closeButton", Engine.Button, name = "Close" },
    },
    objectEvents = {
        closeButton = { OnClick = function(self) self:close() end },
    },
})

function GreetingPopup:OnCreate()
    local text = string.format("Hello, greeting number %d!", Lobby.greetings)
    self.message.Text = text
    print("Greeting shown: " .. text)
end

function GreetingPopup:close()
    print("Greeting closed")
    self.gameObject:GetComponentInParent(ZqFrame.UIPanel).DisposeNotify()
end

return GreetingPopup
