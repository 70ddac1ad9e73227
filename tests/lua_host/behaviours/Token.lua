local Token = behaviour("Token")
function Token:OnCreate() Note("OnCreate") end
function Token:OnActivate() Note("OnActivate") end
function Token:OnDeactivate() Note("OnDeactivate") end
function Token:OnPooledAlloc(spawner) Note("OnPooledAlloc " .. spawner.sceneObject.Name) end
function Token:OnPooledGet() Note("OnPooledGet") end
function Token:OnPooledRelease() Note("OnPooledRelease") end
return Token
