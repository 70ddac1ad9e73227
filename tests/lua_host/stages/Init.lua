-- The launcher starts with no first stage: the main script names it, unless a restart named another.
return function()
    Journal = {}
    local system = ZqLua.LuaGameSystem.Instance
    if system.firstStage == "" then
        system.firstStage = "TitleStage"
    end
end
