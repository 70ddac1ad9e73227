-- Stands in for the boot module, with loaders that give the replies under test.
local function handler() end

local replies = {
    Zero = { false, 0 },
    Fraction = { false, 3.9 },
    Word = { false, "x" },
    Failing = { false, 5, "the reason" },
    Huge = { false, 1e300 },
    Infinite = { false, math.huge },
    NegativeInfinite = { false, -math.huge },
    NotANumber = { false, 0 / 0 },
    NegativeFraction = { false, -0.5 },
    NegativeFractionPastOne = { false, -2.5 },
    JustBelowTheLowest = { false, -2 ^ 31 - 1 },
    HostileKeys = {
        true,
        {},
        {
            bindind_obj_events = {
                [0] = { First = handler },
                [2.9] = { Fraction = handler },
                [-0.5] = { NegativeFraction = handler },
                [2 ^ 31] = { JustAboveTheHighest = handler },
                [-2 ^ 31 - 1] = { JustBelowTheLowest = handler },
                [1e300] = { Huge = handler },
                [math.huge] = { Infinite = handler },
                [-math.huge] = { NegativeInfinite = handler },
            },
        },
    },
}

function load_behaviour_class(name)
    return unpack(replies[name])
end

function load_middleclass_class(name)
    if name == "Nil" then
        return nil
    end
end
