-- A tiny game: its first stage fills the screen with one colour once the splash has gone.
return function()
    local system = ZqLua.LuaGameSystem.Instance
    if system.firstStage == "" then
        system.firstStage = "FirstStage"
    end
end
