-- A game's update step: it asks its server what is new, fetches a zip of new files and a patch of a bundle,
-- checks both by CRC, and puts them in place with the version file that vouches for them.
local cjson = require("cjson")

local function Fail(message)
    UpdateState = "failed: " .. tostring(message)
end

-- Downloads url to path; the first report of a part of the file pauses the run, which then resumes from its
-- progress file, as after a lost connection.
local function Download(url, path, crc, done)
    local service = ZqFrame.HttpDownloadService.New()
    service.errorCall = Fail
    local paused = false
    service:startDownloadService(url, path, 0, 4,
        function() end,
        function(downloaded, total)
            if not paused and downloaded > 0 and downloaded < total then
                paused = true
                PausedAt = downloaded
                service:restartDownloadService(false)
            end
        end,
        function(downloaded, total, text)
            DownloadEnds = (DownloadEnds or 0) + 1
            done(text)
        end,
        nil, 0.05, crc)
end

function StartUpdate(config)
    UpdateState = "asking"
    ZqFrame.HttpRequestService.HttpGetRequest(config.server .. "/update.json", function(text)
        local plan = cjson.decode(text)
        if plan.version <= ZqPlugins.VersionInfo.ResourceVersionCode then
            UpdateState = "current"
            return
        end
        UpdateState = "downloading"
        local zip = config.root .. "update.zip"
        Download(config.server .. "/slow/update.zip", zip, plan.zipCrc, function()
            ZqFrame.FileUtils.ExtractZipFileInThread(zip, config.root, "", function(code)
                if code ~= 0 then
                    Fail("the zip did not extract")
                    return
                end
                local patch = config.root .. "ui.patch"
                Download(config.server .. "/ui.patch", patch, 0, function()
                    local crc = ZqFrame.BsdiffDelegate.delegate_PatchAndIgnoreStripComment(
                        { config.packaged .. "ui", config.root .. "AssetBundles/Android/ui", patch }, false)
                    if crc ~= plan.uiCrc then
                        Fail("the patched bundle's CRC is " .. crc)
                        return
                    end
                    ZqFrame.HttpRequestService.HttpGetRequest(config.server .. "/Resource.ini_", function(ini)
                        ZqFrame.FileUtils.FsWriteAllText(config.root .. "Resource.ini_", ini)
                        UpdateState = "done"
                    end, 2, Fail)
                end)
            end)
        end)
    end, 2, Fail)
end

return function() end
