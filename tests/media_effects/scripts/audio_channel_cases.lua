-- Scripts set up the sound system and play events by reflection.
local cases = {}

local function system()
    local root = Engine.SceneObject.New("Sound")
    root:SetActive(false)
    for id = 0, 2 do
        local child = Engine.SceneObject.New("Channel" .. id)
        child.transform:SetParent(root.transform)
        local channel = child:AddComponent(ZqFrame.AudioChannel)
        channel.ChannelId = id
        channel.VolumeDecrementPercentage = 0.5
    end
    local pool = root:AddComponent(ZqFrame.AudioSourcePool)
    pool.MaxAudioSource = 4
    local manager = root:AddComponent(ZqFrame.AudioManager)
    manager.Mute = false
    root:SetActive(true)
    return manager, pool
end

local function event(channel)
    local made = ZqFrame.AudioEvent.New()
    made.ChannelId = channel
    made.AudioClips = { Engine.AudioClip.Create("tone", 44100, 1, 44100) }
    return made
end

function cases.AScriptPlaysAnEventThatDucksTheChannelsBelow()
    local manager, pool = system()
    assert(ZqFrame.AudioManager.Instance == manager and ZqFrame.AudioSourcePool.Instance == pool)
    local background = event(ZqFrame.AudioChannelId.BackgroundChannel)
    manager:PlayAudioEvent(background)
    manager:PlayAudioEvent(event(ZqFrame.AudioChannelId.BattleChannel))
    local battle = manager:GetAudioChannelById(ZqFrame.AudioChannelId.BattleChannel)
    local lower = manager:GetAudioChannelById(ZqFrame.AudioChannelId.BackgroundChannel)
    assert(battle.TAG == "BattleChannel" and manager:IsThereAnyHighPriorityChannelPlaying(lower))
    assert(lower:CalcEventVolume(background, true) == 0.5)
    assert(#pool.AudioSourceStack == 2 and lower.BatchDecVolumeRoutine ~= nil)
end

function cases.TheSoundLogLevelIsAScriptSetting()
    ZqFrame.SoundLog.logLevel = ZqFrame.LogLevel.Warn
    ZqFrame.SoundLog.Warning("Script", "level ", 1)
    assert(ZqFrame.SoundLog.StrBuffer == "Script:level 1", ZqFrame.SoundLog.StrBuffer)
    ZqFrame.SoundLog.logLevel = ZqFrame.LogLevel.Error
end

return cases
