-- The kit's math types are reached by reflection; a by-reference form answers its result.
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

function cases.AnArrayTransformIsNotTakenForTheFormOfOneVector()
    local V = ZqAction.CCVector3
    local source = { V.New(1, 0, 0), V.New(0, 1, 0) }
    local written = V.Transform(source, ZqAction.Matrix.CreateTranslation(1, 1, 1), { V.New(), V.New() })
    assert(written[0]:ToString() == "{X:2 Y:1 Z:1}" and written[1]:ToString() == "{X:1 Y:2 Z:1}")
end

function cases.TheKitsSharedGeneratorIsReachedAsRand()
    local generator = ZqAction.CCMacros.rand
    generator:Reinitialise(3)
    local first = generator:Next(100)
    generator:Reinitialise(3)
    assert(first >= 0 and first < 100 and generator:Next(100) == first)
end

function cases.EqualsIsFalseForNothingOrAnotherType()
    local v = ZqAction.CCVector2.New(1, 2)
    assert(v:Equals(ZqAction.CCVector2.New(1, 2)))
    assert(not v:Equals(ZqAction.Point.New(1, 2)))
    assert(v:Equals(nil) == false)
end

return cases
