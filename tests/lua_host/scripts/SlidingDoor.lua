local SlidingDoor = behaviour("SlidingDoor", nil, require("Door"))
function SlidingDoor:OnTeardown() end
return SlidingDoor
