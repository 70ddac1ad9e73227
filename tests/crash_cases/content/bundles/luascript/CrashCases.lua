-- The cases, each a few frames long, run in turn by `Step`.
local Cases = {}

local canvas

local function rect(name, parent, width, height)
    local object = Engine.SceneObject.New(name)
    local transform = object:AddComponent(Engine.RectTransform)
    if parent then
        object.transform:SetParent(parent.transform, false)
    end
    transform.SizeDelta = Engine.Vector2.New(width, height)
    return object, transform
end

-- A 100 by 200 vertical scroll view with its content, on a page of its own under the canvas.
local function scrollView(name)
    if not canvas then
        canvas = Engine.SceneObject.New("CrashCanvas")
        canvas:AddComponent(Engine.RectTransform)
        canvas:AddComponent(Engine.Canvas)
    end
    local page = rect(name .. "Page", canvas, 200, 200)
    local view, viewRect = rect(name, page, 100, 200)
    viewRect.Pivot = Engine.Vector2.New(0, 1)
    local scroll = view:AddComponent(Engine.ScrollRect)
    scroll.Horizontal = false
    local content, contentRect = rect("Content", view, 100, 0)
    contentRect.AnchorMin = Engine.Vector2.New(0, 1)
    contentRect.AnchorMax = Engine.Vector2.New(0, 1)
    contentRect.Pivot = Engine.Vector2.New(0, 1)
    scroll.Content = contentRect
    return page, view, content, contentRect
end

-- A switched-off cell template of 100 by 50 whose clones carry the script behaviour `CrashCell`.
local function cellTemplate(page)
    local cell, cellRect = rect("Cell", page, 100, 50)
    cell:SetActive(false)
    local binder = cell:AddComponent(ZqPlugins.ScriptBinding.ScriptBehaviourBinder)
    binder.scriptName = "CrashCell"
    return cell, cellRect
end

local function numbers(count)
    local list = {}
    for i = 1, count do
        list[i] = i
    end
    return list
end

local hooksSet, hooksRun = 0, 0

-- Runs `hook` at the first switch of a cell that `when` accepts (on or off), then never again.
local function once(when, hook)
    hooksSet = hooksSet + 1
    CellHook = function(cell, on)
        if when == on then
            CellHook = nil
            hooksRun = hooksRun + 1
            hook(cell)
        end
    end
end

local failures = 0
local function run(name, body)
    local ok, problem = pcall(body)
    if not ok then
        failures = failures + 1
        print("crash case " .. name .. " failed: " .. tostring(problem))
    end
end

local infinite, infinitePage, unlimited, scrolled

local steps = {
    function()
        run("an infinite list emptied by a cell switched on", function()
            local page, view, content = scrollView("Infinite")
            infinitePage = page
            local _, cellRect = cellTemplate(page)
            infinite = view:AddComponent(ZqFrame.InfiniteList)
            infinite.ContentGo = content
            infinite.m_Cell = cellRect
            infinite.m_Page = Engine.Vector2.New(4, 1)
            infinite.m_BufferNo = 2
            once(true, function()
                infinite:SetDataByLua({})
            end)
            infinite:SetDataByLua(numbers(10))
            once(true, function()
                infinite:UpdateDataByLua({1})
            end)
            infinite:SetDataByLua(numbers(10))
        end)
    end,
    function()
        run("an infinite list whose page a cell destroys", function()
            once(false, function()
                Engine.EngineObject.DestroyImmediate(infinitePage)
            end)
            infinite:Clear()
        end)
    end,
    function()
        run("an unlimited list cleared by a cell switched on", function()
            local page, view, _, contentRect = scrollView("Unlimited")
            local cell = cellTemplate(page)
            cell:AddComponent(ZqFrame.UnlimitedItem)
            unlimited = view:AddComponent(ZqFrame.UnlimitedList)
            assert(unlimited:Init(cell, 10, function()
                return 50
            end))
            once(true, function()
                unlimited:SetItemDataList({}, true, true)
            end)
            unlimited:SetItemDataList(numbers(30), true, true)
            once(true, function()
                unlimited:ClearAll()
            end)
            unlimited:SetItemDataList(numbers(30), true, true)
            unlimited:SetItemDataList(numbers(30), true, true)
            scrolled = contentRect
        end)
    end,
    function()
        run("an unlimited list cleared by a cell switched off while it scrolls", function()
            once(false, function()
                unlimited:ClearAll()
            end)
            scrolled.AnchoredPosition = Engine.Vector2.New(0, 300)
        end)
    end,
    function()
        run("a table page destroyed by an item switched on", function()
            local page = rect("TablePage", canvas, 100, 100)
            local cell = cellTemplate(page)
            local tablePage = page:AddComponent(ZqFrame.Item.TablePage)
            tablePage:Init(cell, function() end, nil, nil, nil, nil)
            once(true, function()
                Engine.EngineObject.DestroyImmediate(page)
            end)
            tablePage:SetPageItemsCount(4)
        end)
    end,
    function()
        CellHook = nil
        run("a repeat of the largest count under a speed of 1e30", function()
            local target = ZqAction.CCNode.New()
            target:CombineGameObject(Engine.SceneObject.New("Repeated"))
            local passes = ZqAction.CCRepeat.New(ZqAction.CCDelayTime.New(1), 4294967295)
            target:RunAction(ZqAction.CCSpeed.New(passes, 1e30))
            Repeated = target
        end)
    end,
    function()
        run("fifteen hundred box bodies at one spot", function()
            for i = 1, 1500 do
                local crate = Engine.SceneObject.New("Crate" .. i)
                crate:AddComponent(Engine.BoxCollider)
                crate:AddComponent(Engine.Rigidbody)
            end
        end)
    end,
    function()
        run("a copy that would nest a held action too deep", function()
            local chain = ZqAction.CCDelayTime.New(1)
            for _ = 1, 1000 do
                chain = ZqAction.CCRepeatForever.New(chain)
            end
            local held = ZqAction.CCRepeatForever.New(ZqAction.CCDelayTime.New(1))
            local holder = ZqAction.CCRepeatForever.New(held)
            local copied = pcall(function()
                chain:Copy(held)
            end)
            assert(not copied, "the copy is refused")
            local target = ZqAction.CCNode.New()
            target:CombineGameObject(Engine.SceneObject.New("Held"))
            target:RunAction(holder)
            Held = target
        end)
    end,
    function()
        run("a log upload", function()
            local path = os.tmpname()
            local file = assert(io.open(path, "wb"))
            file:write("archive")
            file:close()
            ZqFrame.AliyunOssSDK.UploadLogFile("http://127.0.0.1:1|id|secret|logs|" .. path .. "|day/logs.zip")
        end)
    end,
}

function Cases.Step(step)
    if steps[step] then
        steps[step]()
    elseif step == #steps + 1 then
        print("crash cases ran " .. #steps .. ", " .. failures .. " failed; cell handlers ran " .. hooksRun ..
                  " of " .. hooksSet)
    end
end

return Cases
