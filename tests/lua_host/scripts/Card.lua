local Card = class("Card")
function Card:initialize(face) self.face = face end
function Card:Double() return self.face * 2 end
local Ace = Card:subclass("Ace")
function Ace:initialize() Card.initialize(self, 1) end
Card.Ace = Ace
return Card
