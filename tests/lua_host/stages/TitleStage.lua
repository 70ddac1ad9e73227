local TitleStage = class("TitleStage")
TitleStage.screenPanelPath = "ui/title|TitlePanel"

local function note(text)
    Journal[#Journal + 1] = text
end

function TitleStage:initialize(stage)
    Title = self
    self.stage = stage
    note("new")
end

function TitleStage:buildWorld()
    note("world")
end

function TitleStage:buildUI()
    note("ui " .. tostring(self.panelRoot ~= nil and self.panelRoot.title ~= nil))
    -- The routine waits a frame and ends on the marker.
    return ZqLua.LuaEnumerator.Wrap(function()
        coroutine.yield(nil)
        note("ui waited")
        coroutine.yield(ZqLua.LuaEnumerator.YieldFinished)
    end, "wait")
end

function TitleStage:Enter()
    note("enter")
    -- What lives on until the VM goes: a routine, a listener and a timer of this VM.
    Forever = ZqLua.LuaGameSystem.Instance:StartRoutine(ZqLua.LuaEnumerator.Wrap(function()
        while true do
            coroutine.yield(nil)
        end
    end, "forever"))
    ZqLua.EventCenter.instance:listen("ping", ZqLua.EventNotifyCallback(function()
        ZqFrame.Diagnostic.Log("ping heard by the old VM", true)
    end), self)
    Node = ZqAction.CCNode.New()
    Node:Schedule(function()
        ZqFrame.Diagnostic.Log("tick of the old VM", true)
    end, 0.05)
    Node:ResumeSchedulerAndActions()
end

function TitleStage:Leave()
    note("leave")
end

function TitleStage:Release()
    note("release")
end

return TitleStage
