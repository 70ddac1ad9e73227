-- Stands in for the boot module, with loaders that give the replies under test.
local replies = {
    Zero = { false, 0 },
    Fraction = { false, 3.9 },
    Word = { false, "x" },
    Failing = { false, 5, "the reason" },
}

function load_behaviour_class(name)
    return unpack(replies[name])
end

function load_middleclass_class(name)
    if name == "Nil" then
        return nil
    end
end
