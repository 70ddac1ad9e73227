-- The vector, matrix and plane types are reached by reflection; a by-reference form answers its result.
local cases = {}

local function SameMatrix(a, b)
    for i = 0, 15 do
        if a:Get(i) ~= b:Get(i) then
            return false
        end
    end
    return true
end

function cases.AMatrixCreatorAnswersInBothForms()
    local Matrix = ZqAction.Matrix
    local turned = Matrix.CreateRotationZ(math.pi / 2, nil)
    assert(SameMatrix(turned, Matrix.CreateRotationZ(math.pi / 2)))
    local scaled = Matrix.CreateScale(2, nil)
    assert(scaled.M11 == 2 and scaled.M44 == 1)
    local product = Matrix.Multiply(turned, scaled, nil)
    assert(SameMatrix(product, Matrix.Multiply(turned, scaled)))
    local moved = ZqAction.CCVector3.Transform(ZqAction.CCVector3.New(1, 0, 0), product, nil)
    assert(math.abs(moved.X) < 1e-6 and math.abs(moved.Y - 2) < 1e-6, moved:ToString())
end

function cases.ARectangleAndAPlaneAnswerThroughTheirOutForms()
    local rect = ZqAction.Rectangle.New(0, 0, 10, 10)
    assert(rect:Contains(ZqAction.Point.New(9, 9), nil) == true)
    assert(rect:Contains(ZqAction.Point.New(10, 9), nil) == false)
    local plane = ZqAction.Plane.New(ZqAction.CCVector3.New(0, 3, 4), 10)
    local unit = ZqAction.Plane.Normalize(plane, nil)
    assert(math.abs(unit.D - 2) < 1e-6 and math.abs(unit.Normal:Length() - 1) < 1e-6)
end

return cases
