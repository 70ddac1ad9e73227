local Door = behaviour("Door", {
    bindings = {
        { "handle", Engine.Transform, name = "Handle" },
        { "frame", Engine.SceneObject, name = "." },
    },
    objectEvents = { frame = { Moved = function(self, frame, value) self.moved = value end } },
})

function Door:OnCreate() self.created = true end
function Door:Tick() end
Door[LuaFramework.LuaClassFunc.LateTick] = "not a name"

return Door
