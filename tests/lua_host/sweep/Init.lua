-- The sweep's game: a stage with nothing on it.
return function()
    ZqLua.LuaGameSystem.Instance.firstStage = "SweepStage"
end
