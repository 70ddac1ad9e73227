local Token = behaviour("Token")
-- A test sets `Hook` to act from inside the pool's own events.
local function Tell(event)
    Note(event)
    if Hook then Hook(event) end
end
function Token:OnCreate() Note("OnCreate") end
function Token:OnActivate() Note("OnActivate") end
function Token:OnDeactivate() Note("OnDeactivate") end
function Token:OnPooledAlloc(spawner) Tell("OnPooledAlloc " .. spawner.sceneObject.Name) end
function Token:OnPooledGet() Tell("OnPooledGet") end
function Token:OnPooledRelease() Tell("OnPooledRelease") end
return Token
