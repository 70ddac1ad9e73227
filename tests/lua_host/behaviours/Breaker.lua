-- Notes each tap of its button, and destroys the button's object with it while `Break` is set.
local Breaker = behaviour("Breaker", {
    bindings = { { "button", Engine.Button, name = "." } },
    objectEvents = {
        button = {
            OnClick = function(self, button)
                Note("tap " .. button.sceneObject.Name)
                if Break then Engine.EngineObject.DestroyImmediate(button.sceneObject) end
            end,
        },
    },
})
return Breaker
