-- Host types that no module exports, reached by reflection alone.
local R = ReflectionRegister
local cases = {}

local fails = require("case_checks").fails

function cases.ATypeIsFoundByItsNamespaceAndReadsLikeAnExportedOne()
    local Tool = Testing.Reflected.Tool
    local tool = Tool.New(3)
    assert(tool.Weight == 3 and tool:Pick(1) == "number" and tool:Pick("a") == "text")
    tool.Size = 4
    tool.Weight = 2.5
    assert(tool.Size == 4 and tool.Weight == 2 and Tool.Label == "tool")
    Tool.Made = 10
    assert(Tool.New().Weight == 0 and Tool.Made == 11)
    assert(rawequal(tool.Speed, Tool.Mode.Slow) and tool.Speed ~= Tool.Mode.Fast)
    assert(Testing.Reflected.Nothing == nil and Testing.Nowhere == nil)
end

function cases.OutParametersComeBackAfterTheResult()
    local Tool = Testing.Reflected.Tool
    local parsed, value = Tool.TryParse("four", nil)
    assert(parsed == true and value == 4)
    local rest, half = Tool.New():Halve(9, nil)
    assert(rest == 1 and half == 4)
end

function cases.AClassTableStandsForItsTypeWhereAMethodTakesOne()
    local Tool = Testing.Reflected.Tool
    assert(Tool.NameOf(Testing.Reflected.Hammer) == "Testing.Reflected.Hammer")
    assert(Tool.NameOf(Engine.SceneObject) == "Engine.SceneObject")
    fails("invalid arguments to method", function() Tool.NameOf({}) end)
end

function cases.EachTextArgumentKeepsItsOwnText()
    local Tool = Testing.Reflected.Tool
    assert(Tool.Join("tag", "middle", "end") == "tag|middle|end", Tool.Join("tag", "middle", "end"))
    local long = string.rep("x", 40)
    assert(Tool.Join(long, 7, "y") == long .. "|7|y")
end

function cases.NumbersAreRoundedHalfToEven()
    local tool = Testing.Reflected.Tool.New()
    assert(tool:Identity(2.5) == 2 and tool:Identity(3.5) == 4 and tool:Identity(-0.5) == 0)
    -- Text is no number here: it chooses the text form, and a number alone does not take it.
    assert(tool:Pick("7") == "text" and tool:Pick(7) == "number")
    fails("dynamicCallMember invalid arguments to method:Identity", function() tool:Identity("7") end)
    fails("dynamicCallMember invalid arguments to method:Narrow", function() tool:Narrow(70000) end)
    fails("dynamicCallMember invalid arguments to method:Narrow", function() tool:Narrow(32768) end)
    assert(tool:Narrow(-32768) == -32768 and tool:Narrow(32766.5) == 32766 and tool:Identity(7) == 7)
end

function cases.AFormThatFitsAndThenFailsGivesItsReasonAndNoOtherFormRuns()
    local Tool = Testing.Reflected.Tool
    local runs = Tool.FragileRuns
    fails("dynamicCallMember Fragile: fragile", function() Tool.New():Fragile(1) end)
    assert(Tool.FragileRuns == runs + 1, Tool.FragileRuns)
end

function cases.FunctionsBecomeCallbacksAndEventsTakeListeners()
    local tool = Testing.Reflected.Tool.New(6)
    assert(tool:Call(function(weight) return weight * 2 end) == 12 and tool:Call(nil) == -1)
    local struck = 0
    local function listener(force) struck = struck + force end
    tool.Struck = tool.Struck + listener
    tool:Strike(2)
    tool.Struck = tool.Struck - listener
    tool:Strike(5)
    assert(struck == 2)
    fails("can only appear on the left hand side of += or -=", function() tool.Struck = listener end)
end

function cases.BasesAndNestedTypesAreBoundFirst()
    local hammer = Testing.Reflected.Hammer.New()
    assert(hammer:Pound() == "pound" and hammer:Pick(1) == "number")
    local Inner = Testing.Reflected.Outer.Inner
    assert(Inner.New():Depth() == 2 and rawequal(Inner, Testing.Reflected.Outer.Inner))
end

function cases.TheTableFunctionsAnswerAsTheyShould()
    local Tool = R.zqlua_gettype("Testing.Reflected.Tool")
    assert(R.zqlua_gettype("Testing.Reflected.None") == nil)
    assert(select("#", R.zqlua_getmemberInfo(Tool, "Missing")) == 0)
    local kind, overloads = R.zqlua_getmemberInfo(Tool, "Pick")
    assert(kind == 8 and overloads.Count == 2)
    assert(R.zqlua_getmemberInfo(Tool, "Weight") == 4 and R.zqlua_getmemberInfo(Tool, "Size") == 16)
    assert(R.zqlua_getmemberInfo(Tool, "Struck") == 2 and R.zqlua_getmemberInfo(Tool, "Mode") == 128)
    local _, label = R.zqlua_getmemberInfo(Tool, "Label")
    fails("dynamicCallMember invalid arguments to method:Label", function() R.zqlua_call_property_getter(label) end)
    assert(R.zqlua_call_property_getter(label, nil) == "tool")
    local _, mode = R.zqlua_getmemberInfo(Tool, "Mode")
    assert(rawequal(R.zqlua_getenum(R.zqlua_gettype("Testing.Reflected.Tool.Mode"), "Fast"), mode.Fast))
    fails("was not found", function() R.zqlua_getenum(R.zqlua_gettype("Testing.Reflected.Tool.Mode"), "fast") end)
    assert(rawequal(R.zqlua_register(Tool), Testing.Reflected.Tool))
end

function cases.MisuseGivesTheFixedTexts()
    local Tool = Testing.Reflected.Tool
    local tool = Tool.New()
    fails("dynamicCallMember invalid arguments to method:Pick", function() tool:Pick(1, 2) end)
    fails("dynamicCallMember invalid arguments to method:Testing.Reflected.Tool", function() Tool.New("a") end)
    fails("dynamicCallMember:invalid arguments methods is empty!", function() Testing.Reflected.Outer.New() end)
    fails("dynamicCallMember:invalid arguments methods is empty!", function() R.zqlua_callmethods(nil) end)
    fails("Kind is read-only", function() tool.Kind = "other" end)
end

return cases
