-- The sample's main script. The framework runs it once its own scripts are loaded and calls the function it
-- returns: from then on the table is the first stage, Escape asks whether to quit and F1 shows or hides the
-- debug overlay. With an update address in UpdateSettings.lua it also asks there for a newer version.
local FirstStage = "Table"
local Update = require("Update")
local UpdateSettings = require("UpdateSettings")

local asking = false

local function askToQuit()
    if asking then
        return
    end
    asking = true
    local function stay()
        asking = false
    end
    ZqFrame.DialogUtils.ShowTxtDialogCustom("Leave the table?", true, function()
        ZqFrame.ZqApplication.Quit(0)
    end, "Quit", stay, "Stay", false, true)
end

local profiling = false

local function toggleProfiler()
    profiling = not profiling
    ZqLua.LuaGameSystem.Instance:EnableProfiler(profiling)
end

return function()
    math.randomseed(os.time())
    local system = ZqLua.LuaGameSystem.Instance
    if system.firstStage == "" then
        system.firstStage = FirstStage
    end
    system.KeyEvent_Esc_Action = askToQuit
    system.KeyEvent_F1_Action = toggleProfiler
    if UpdateSettings.address ~= "" then
        Update.Run(UpdateSettings.address)
    end
end
