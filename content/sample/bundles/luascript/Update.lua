-- The sample's update step. It reads the plan that `zqpack --update-from` wrote on the server, checks its
-- signature and its base version, downloads the zip and the patches with progress on the console, installs
-- them in one step, and restarts the player, whose next start plays the new version.
local cjson = require("cjson")

local Update = {}

local function say(text)
    print("[Update] " .. text)
end

local function fail(text)
    say("stopped: " .. tostring(text) .. "; the game plays what it has")
end

-- Fetches each file of the list in turn into `folder`, checked by the CRC that the plan gives.
local function downloadAll(address, folder, files, done)
    local function fetch(index)
        local file = files[index]
        if not file then
            done()
            return
        end
        local service = ZqFrame.HttpDownloadService.New()
        service.errorCall = function(message)
            fail(file.file .. ": " .. message)
        end
        service:startDownloadService(address .. "/" .. file.file, folder .. file.file, file.size, 4,
            function() end,
            function(downloaded, total)
                if total > 0 then
                    say(string.format("%s %d%%", file.file, math.floor(downloaded * 100 / total)))
                end
            end,
            function()
                fetch(index + 1)
            end,
            nil, 0.25, file.crc)
    end
    fetch(1)
end

local function install(address, plan)
    local folder = Engine.Application.TemporaryCachePath .. "/update/"
    local files = { plan.zip }
    local bundles, patches = {}, {}
    for _, patch in ipairs(plan.patches) do
        files[#files + 1] = patch
        bundles[#bundles + 1] = patch.bundle
        patches[#patches + 1] = folder .. patch.file
    end
    downloadAll(address, folder, files, function()
        say("installing version " .. plan.versionName)
        ZqFrame.UpdateInstaller.Install(folder .. plan.zip.file, bundles, patches, function(reason)
            if reason ~= "" then
                fail(reason)
                return
            end
            -- A restart of the Lua VM would read the old scripts again: the player itself restarts.
            say("version " .. plan.versionName .. " is installed; restarting")
            ZqFrame.Native.RestartApplication()
        end)
    end)
end

local function consider(address, text, signature)
    if not ZqFrame.UpdateSignature.Verify(text, signature or "") then
        fail("the plan's signature is not the package's key's")
        return
    end
    local plan = cjson.decode(text)
    if plan.packageVersion ~= ZqPlugins.VersionInfo.PackageVersionName
        or plan.baseVersion ~= ZqFrame.UpdateInstaller.PackagedResourceVersion then
        fail("the update is for another package")
        return
    end
    if plan.version <= ZqPlugins.VersionInfo.ResourceVersionCode then
        say("up to date at " .. ZqPlugins.VersionInfo.ResourceVersionName)
        return
    end
    install(address, plan)
end

-- Asks `address` for an update and installs it when there is a newer one.
function Update.Run(address)
    say("playing " .. ZqPlugins.VersionInfo.ResourceVersionName .. "; asking " .. address)
    ZqFrame.HttpRequestService.HttpGetRequest(address .. "/update.json", function(text)
        if not ZqFrame.UpdateSignature.IsRequired then
            consider(address, text, nil)
            return
        end
        ZqFrame.HttpRequestService.HttpGetRequest(address .. "/update.json.sig", function(signature)
            consider(address, text, signature)
        end, 2, fail)
    end, 2, fail)
end

return Update
