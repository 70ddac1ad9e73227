local Ticker = behaviour("Ticker")
function Ticker:Tick() end
return Ticker
