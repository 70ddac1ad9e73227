-- The event centre as scripts use it: owners, listeners with and without arguments, nil arguments.
local EventCenter = ZqLua.EventCenter
local cases = {}

function cases.ATriggerReachesEveryOwnerWithArgumentsThatCloseUp()
    local centre = EventCenter.instance
    local heard = {}
    local first, second = {}, {}
    centre:listen("rolled", ZqLua.EventNotifyCallback(function(args)
        heard[#heard + 1] = args.Length .. ":" .. tostring(args:get_Item(0)) .. "," .. tostring(args:get_Item(1))
    end), first)
    centre:listen("rolled", Runtime.Action(function() heard[#heard + 1] = "plain" end), first)
    centre:listen("rolled", ZqLua.EventNotifyCallback(function(args) heard[#heard + 1] = "second" end), second)
    centre:trigger("rolled", { 6, nil, 3 })
    assert(table.concat(heard, " ") == "1:6,nil plain second", table.concat(heard, " "))
    assert(centre:ExistObserver(first))
    centre:RemoveObserver(first)
    heard = {}
    centre:trigger("rolled", { 1 })
    assert(table.concat(heard, " ") == "second" and not centre:ExistObserver(first))
    centre:ClearAllObserver()
    assert(not centre:ExistObserver(second))
end

function cases.ClearingEveryOwnerInsideACallbackLetsTheRunningTriggerFinish()
    local centre = EventCenter.instance
    centre:ClearAllObserver()
    local heard = {}
    centre:listen("cleared", Runtime.Action(function()
        heard[#heard + 1] = "first"
        centre:ClearAllObserver()
    end), {})
    centre:listen("cleared", Runtime.Action(function() heard[#heard + 1] = "second" end), {})
    centre:trigger("cleared", {})
    centre:trigger("cleared", {})
    assert(table.concat(heard, " ") == "first second", table.concat(heard, " "))
end

function cases.ATableAndLooseValuesEachTakeTheirOwnForm()
    local Args = ZqLua.EventListArgs
    local fromTable, fromValues = Args.NewInstance({ "a", "b" }), Args.NewInstance("c", 4)
    assert(fromTable.Length == 2 and fromTable:get_Item(1) == "b")
    assert(fromValues.Length == 2 and fromValues.this[0] == "c" and fromValues.this[1] == 4)
    local centre, heard = ZqLua.EventCenter.New(), {}
    centre:listen("dealt", function(args) heard[#heard + 1] = args.Length .. ":" .. tostring(args:get_Item(0)) end, heard)
    centre:trigger("dealt", { 5, 6, 7 })
    centre:trigger("dealt", 8, 9)
    centre:trigger("dealt", "solo")
    assert(table.concat(heard, ",") == "3:5,2:8,1:solo", table.concat(heard, ","))
    assert(ZqFrame.StringUtil.Format("{0}-{1}", { "x", "y" }) == "x-y")
    assert(ZqFrame.StringUtil.Format("{0}-{1}", "x", 2) == "x-2")
end

function cases.AFailingListenerStopsOnlyItsOwner()
    local centre = EventCenter.instance
    local heard = {}
    centre:listen("fell", Runtime.Action(function() error("broken") end), {})
    centre:listen("fell", Runtime.Action(function() heard[#heard + 1] = "after" end), {})
    centre:trigger("fell", {})
    assert(heard[1] == "after")
    centre:ClearAllObserver()
end

function cases.TheDumpListsOwnersInOrderWithTheirEventsAndCallbacks()
    local centre = EventCenter.instance
    centre:ClearAllObserver()
    local owner = {}
    centre:listen("rolled", ZqLua.EventNotifyCallback(function() end), owner)
    centre:listen("rolled", Runtime.Action(function() end), owner)
    centre:listen("fell", Runtime.Action(function() end), owner)
    centre:listen("rolled", Runtime.Action(function() end), "dealer")
    local expected = "[ZqLua.EventCenter num:2]\n"
        .. "0) <Engine.LuaTable>\nrolled = [LuaFunction][LuaFunction]\nfell = [LuaFunction]\n\n"
        .. "1) <dealer>\nrolled = [LuaFunction]\n\n"
    local text = EventCenter.DisplayToString()
    centre:ClearAllObserver()
    assert(text == expected, text)
end

return cases
