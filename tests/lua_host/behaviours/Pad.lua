local Pad = behaviour("Pad")
function Pad:OnPointerClick(data) Note("click " .. data:GetType().Name) end
function Pad:OnCollisionBegin(collision) Note("collide " .. collision.collider.sceneObject.Name) end
return Pad
