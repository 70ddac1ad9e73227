-- Callbacks that run when an object is destroyed.
local DestroyListener = ZqPlugins.ScriptBinding.DestroyListener
local cases = {}

function cases.CallbacksRunInOrderWhenTheObjectGoes()
    local heard = {}
    local object = Engine.SceneObject.New("Doomed")
    DestroyListener.ListenerDestroy(object, function() heard[#heard + 1] = "first" end)
    local second = DestroyListener.ListenerDestroy(object, function() heard[#heard + 1] = "second" end)
    DestroyListener.ListenerDestroy(object, function() heard[#heard + 1] = "third" end)
    second:Dispose()
    Engine.EngineObject.DestroyImmediate(object)
    assert(table.concat(heard, " ") == "first third", table.concat(heard, " "))
end

function cases.LuaCallbacksCanBeClearedTogether()
    local heard = {}
    local object = Engine.SceneObject.New("Kept")
    local listener = object:AddComponent(DestroyListener)
    listener:AddDestroyListener(function() heard[#heard + 1] = "lua" end)
    listener:ClearLuaCallbacks()
    Engine.EngineObject.DestroyImmediate(object)
    assert(#heard == 0)
end

function cases.TheHelperFindsOrAddsTheListener()
    local object = Engine.SceneObject.New("Watched")
    assert(LuaFramework.GameObjectUtils.getDestroyListener(object, false) == nil)
    local listener = LuaFramework.GameObjectUtils.getDestroyListener(object, true)
    assert(listener ~= nil and LuaFramework.GameObjectUtils.getDestroyListener(object, false) == listener)
end

return cases
