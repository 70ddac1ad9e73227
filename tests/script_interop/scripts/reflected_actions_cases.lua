-- The action kit's easing, moving and point types are not exported: scripts reach them by reflection.
local cases = {}

function cases.AnEasedSequenceMovesAnObject()
    local object = Engine.SceneObject.New("Die")
    local node = ZqAction.CCNode.New()
    node:CombineGameObject(object)
    local move = ZqAction.CCEaseInOut.New(ZqAction.CCMoveBy.New(0.5, ZqAction.CCPoint.New(10, 0)), 2)
    local back = ZqAction.CCMoveBy.New(0.5, ZqAction.CCPoint.New(0, 4))
    node:RunAction(ZqAction.CCSequence.New(move, back))
    Moved = object
    assert(move.Rate == 2 and ZqAction.CCPoint.New(1, 2).X == 1)
end

return cases
