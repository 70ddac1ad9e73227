-- Listeners that raise the very event they listen to. The host's nesting limit has to end each of these
-- with a Lua error long before the C stack runs out.
local cases = {}

function cases.AnEventRaisedFromItsOwnListenerEndsInAnError()
    local tool = Testing.Reflected.Tool.New(1)
    local depth = 0
    tool.Struck = tool.Struck + function(force)
        depth = depth + 1
        tool:Strike(force)
    end
    -- Every level reports the failure of the one below it, and the outermost call fails too.
    assert(not pcall(tool.Strike, tool, 1), "the recursion ended without an error")
    assert(depth > 100 and depth <= 200, depth)
end

function cases.AButtonClickedFromItsOwnListenerStopsAtTheLimit()
    local button = Engine.SceneObject.New("Button"):AddComponent(Engine.Button)
    local depth = 0
    button.OnClick:AddListener(function()
        depth = depth + 1
        button.OnClick:Invoke()
    end)
    -- The widget reports a listener that fails and carries on, so the outermost call returns.
    button.OnClick:Invoke()
    assert(depth > 100 and depth <= 200, depth)
end

function cases.AnEventCentreListenerThatTriggersItsEventStopsAtTheLimit()
    local centre = ZqLua.EventCenter.instance
    local depth = 0
    centre:listen("echo", Runtime.Action(function()
        depth = depth + 1
        centre:trigger("echo", {})
    end), {})
    centre:trigger("echo", {})
    centre:ClearAllObserver()
    assert(depth > 100 and depth <= 200, depth)
end

return cases
