-- The table stage: the scene "Table" with three dice that replay recorded throws, their knocks and their
-- shadows, under the screen panel TablePanel.
local Throws = require("Throws")

local Table = class("Table")

local RecordCount = 6
-- A throw lasts about three seconds; the shadows follow the dice a little longer.
local ShadowSeconds = 4

-- The stage runner makes the instance with the stage object.
function Table:initialize(stage)
    self.stage = stage
    self.screenPanelPath = "ui/table|TablePanel"
end

-- Loads what the world needs while the stage is still hidden, and places it once everything is in.
function Table:buildWorld()
    local loader = self.gameObject:AddComponent(ZqLua.AssetsLoader)
    local dice = loader:LoadAsset(Engine.SceneObject, "dice|PlayBackDice")
    local sound = loader:LoadAsset(Engine.SceneObject, "sound|SoundSystem")
    local knock = loader:LoadAsset(ZqFrame.AudioEvent, "sound|Knock")
    local records = {}
    for index = 1, RecordCount do
        records[index] = loader:LoadAsset(ZqFrame.DiceResultAsset, "dice|Throw" .. index)
    end
    return loader:WaitForComplete(function()
        self:placeSound(sound.Asset, knock.Asset)
        self:placeDice(dice.Asset, records)
    end)
end

function Table:placeSound(system, knock)
    Engine.EngineObject.Instantiate(system, self.gameObject.transform)
    self.knock = knock
end

function Table:placeDice(template, records)
    local place = Engine.SceneObject.Find("Dice")
    self.dice = Engine.EngineObject.Instantiate(template, place.transform):GetComponent(ZqFrame.ResultPlayBack)
    local results = {}
    for index, record in ipairs(records) do
        results[index] = record.Asset
    end
    self.dice.Result = results
    local function knock()
        ZqFrame.AudioManager.Instance:PlayAudioEvent(self.knock)
    end
    self.dice.AudioEffect1 = knock
    self.dice.AudioEffect2 = knock
    self.shadows = Engine.SceneObject.Find("Shadows"):GetComponent(ZqLua.ShadowCanvas)
    self.shadows:MakeShadowsDirty()
end

-- The screen panel is loaded by now: it throws through this stage.
function Table:buildUI()
    self.panelRoot.table = self
end

-- Picks three faces, replays a random record that lands on them, and calls back with the faces once the
-- dice are still. A throw while the dice roll starts over.
function Table:throw(landed)
    local faces = { math.random(6), math.random(6), math.random(6) }
    self.shadows:StartUpdateShadows(ShadowSeconds, 0)
    self.dice:PlayBack(math.random(RecordCount) - 1, faces[1], faces[2], faces[3], function()
        local total = Throws.add(faces)
        print(string.format("Landed %s = %d", Throws.describe(faces), total))
        landed(faces, total)
    end)
end

function Table:Release()
    self.shadows:StopUpdateShadows()
end

return Table
