local Gate = behaviour("Gate", {
    bindings = {
        { "handle", Engine.Transform, name = "Handle" },
        { "whole", Engine.SceneObject, name = "." },
    },
})

function Gate:initLuaBehaviour(...)
    Gate.super.initLuaBehaviour(self, ...)
    Note("init " .. self.handle.sceneObject.Name .. " " .. self.whole.Name)
end

function Gate:OnCreate() Note("OnCreate") end
function Gate:OnActivate() Note("OnActivate") end
function Gate:OnFirstFrame() Note("OnFirstFrame") end
function Gate:Tick() Note("Tick") end
function Gate:LateTick(deltaTime) Note("LateTick " .. string.format("%.3f", deltaTime)) end
function Gate:OnDeactivate() Note("OnDeactivate") end
function Gate:OnTeardown() Note("OnTeardown") end
function Gate:OnDestroyed() Note("OnDestroyed") end
function Gate:OnPointerClick(data) Note("OnPointerClick " .. tostring(data)) end
function Gate:OnCollisionBegin(collision) Note("OnCollisionBegin " .. tostring(collision)) end
function Gate:OnJointBreak(force) Note("OnJointBreak " .. force) end

return Gate
