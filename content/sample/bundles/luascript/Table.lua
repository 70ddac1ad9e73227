-- The table stage: the scene "Table" with three dice that replay recorded throws, their knocks and their
-- shadows, under the screen panel TablePanel.
local Throws = require("Throws")

local Table = class("Table")
Table.screenPanelPath = "ui/table|TablePanel"

local RecordCount = 6
-- A throw lasts about three seconds; the shadows follow the dice a little longer.
local ShadowSeconds = 4

-- The stage runner makes the instance with the stage object.
function Table:initialize(stage)
    self.stage = stage
end

-- Loads what the world needs while the stage is still hidden, and places it once everything is in.
function Table:buildWorld()
    local loader = self.gameObject:AddComponent(ZqLua.AssetsLoader)
    local loaded = { records = {} }
    local function keep(name)
        return function(asset) loaded[name] = asset end
    end
    loader:LoadAsset(Engine.SceneObject, "dice|PlayBackDice", keep("dice"))
    loader:LoadAsset(Engine.SceneObject, "sound|SoundSystem", keep("sound"))
    loader:LoadAsset(Engine.EngineObject, "sound|Knock", keep("knock"))
    for index = 1, RecordCount do
        loader:LoadAsset(Engine.EngineObject, "dice|Throw" .. index, function(record)
            loaded.records[index] = record
        end)
    end
    return loader:WaitForComplete(function()
        self:placeSound(loaded.sound, loaded.knock)
        self:placeDice(loaded.dice, loaded.records)
    end)
end

function Table:placeSound(system, knock)
    Engine.EngineObject.Instantiate(system, self.gameObject.transform)
    self.knock = knock
end

function Table:placeDice(template, records)
    local place = Engine.SceneObject.Find("Dice")
    self.dice = Engine.EngineObject.Instantiate(template, place.transform):GetComponent(ZqFrame.ResultPlayBack)
    self.dice.Result = records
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

local function randomFaces()
    return { math.random(6), math.random(6), math.random(6) }
end

-- Replays a random record that lands on the faces; a roll while the dice move starts over.
function Table:roll(faces, landed)
    self.shadows:StartUpdateShadows(ShadowSeconds, 0)
    self.dice:PlayBack(math.random(RecordCount) - 1, faces[1], faces[2], faces[3], landed)
end

-- The splash goes, and the dice roll in.
function Table:Enter()
    ZqFrame.SplashBehaviour.RequestDispose(function() self:roll(randomFaces()) end)
end

-- Picks three faces, rolls, and calls back with the faces and their total once the dice are still.
function Table:throw(landed)
    local faces = randomFaces()
    self:roll(faces, function()
        local total = Throws.add(faces)
        print(string.format("Landed %s = %d", Throws.describe(faces), total))
        landed(faces, total)
    end)
end

-- The history in a pop-up over the blurred table; a press outside it or its button closes it.
function Table:showHistory()
    local history = ZqFrame.PanelDescriptor.New("ui/table", "HistoryPopup")
    self.stage:ShowDialog(ZqFrame.UIPanel, history, false, true, false, false)
end

return Table
