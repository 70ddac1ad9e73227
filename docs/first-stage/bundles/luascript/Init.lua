-- The main script: the lobby is the first stage, and F2 presses its button, as a player's tap would.
return function()
    local system = ZqLua.LuaGameSystem.Instance
    system.firstStage = "Lobby"
    system.KeyEvent_F2_Action = function()
        local button = Engine.SceneObject.Find("Greet")
        if button then
            button:GetComponent(Engine.Button).OnClick:Invoke()
        end
    end
end
