local Brittle = behaviour("Brittle")
function Brittle:OnTeardown() error("cannot let go") end
function Brittle:OnDestroyed() Note("Brittle OnDestroyed") end
return Brittle
