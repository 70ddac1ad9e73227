local Pad = behaviour("Pad", {
    bindings = { { "button", Engine.Button, name = "." } },
    objectEvents = { button = { OnClick = function(self, button) Note("button " .. button.sceneObject.Name) end } },
})
function Pad:OnPointerClick(data) Note("click " .. data:GetType().Name) end
function Pad:OnCollisionBegin(collision) Note("collide " .. collision.collider.sceneObject.Name) end
return Pad
