/*
 * Plays events through the manager and watches how channels duck each other, share the pool and
 * refuse plays. Starting an event on a higher channel ramps the lower ones down step by step, and
 * a channel that empties lets the next one down rise again. Most tests read volumes and pool
 * counts between stepped frames; one captures the device's mix and measures the tones in it. Frame
 * counts are chosen to land between two steps of a ramp or well after its end, so changing a
 * ramp's timing means changing them too.
 */
#include "audio/audio_device.h"
#include "media/sound_log/sound_log.h"
#include "media_effects/audio_channel_fixture.h"
#include "support/allocations.h"

#include <cmath>
#include <numbers>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

// Listed from lowest to highest: Battle ducks UI and Background, and UI ducks Background.
constexpr auto Background = AudioChannelId::BackgroundChannel;
constexpr auto UI = AudioChannelId::UIChannel;
constexpr auto Battle = AudioChannelId::BattleChannel;

/// The amplitude of one frequency in the left channel of an interleaved stereo mix.
float Amplitude(const std::vector<float>& mix, float frequency) {
    constexpr int Rate = 44100;
    // The mix is projected onto a cosine and a sine of the frequency, and the length of the two
    // sums does not depend on the tone's phase. A sine of amplitude 0.5 over whole periods sums to
    // 0.5 * frames / 2, which the factor 2 / frames turns back into 0.5.
    double real = 0;
    double imaginary = 0;
    const std::size_t frames = mix.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / Rate;
        real += mix[2 * i] * std::cos(phase);
        imaginary += mix[2 * i] * std::sin(phase);
    }
    return static_cast<float>(2 * std::hypot(real, imaginary) / static_cast<double>(frames));
}

/// Ramps step 0.1 and stop once past the target, so they may overshoot it by less than a step.
void ExpectRampedTo(float volume, float target) {
    EXPECT_GT(volume, target - 0.1f);
    EXPECT_LE(volume, target + 0.1f);
}

TEST_F(AudioChannelTest, AHigherChannelDucksTheLowerOnesAndOnlyTheNextOneDownComesBack) {
    // The lengths make the channels empty from the top down, battle after 2 s and UI after 6 s,
    // while the background plays on to show each recovery.
    const auto background = Event(Background, 20);
    const auto ui = Event(UI, 6);
    const auto battle = Event(Battle, 2);
    manager->PlayAudioEvent(background);
    EXPECT_EQ(VolumeOf(*background), 1);

    manager->PlayAudioEvent(ui);
    EXPECT_EQ(VolumeOf(*ui), 1);
    EXPECT_FLOAT_EQ(VolumeOf(*background), 0.9f) << "the first step is taken at once";
    // Seven frames pass the step at 0.2 s but not the one at 0.4 s.
    RunFrames(7);
    EXPECT_FLOAT_EQ(VolumeOf(*background), 0.8f) << "then one step each 0.2 s";

    manager->PlayAudioEvent(battle);
    EXPECT_EQ(VolumeOf(*battle), 1) << "nothing plays above the battle channel";
    EXPECT_FLOAT_EQ(VolumeOf(*ui), 0.9f);
    // From 0.9 the UI needs four more steps, 0.8 s in all, and 45 frames leave a margin. The
    // cleared routine below shows that the ramp has finished.
    RunFrames(45);
    ExpectRampedTo(VolumeOf(*ui), Ducked);
    ExpectRampedTo(VolumeOf(*background), Ducked);
    EXPECT_FALSE(Channel(UI)->BatchDecVolumeRoutine);

    const auto lateBackground = Event(Background, 20);
    manager->PlayAudioEvent(lateBackground);
    EXPECT_EQ(VolumeOf(*lateBackground), Ducked) << "a lower channel starts ducked";

    ASSERT_TRUE(RunUntil([&] { return !Channel(Battle)->IsThereAnyEventPlaying(); }));
    const float uiBefore = VolumeOf(*ui);
    const float backgroundBefore = VolumeOf(*background);
    // Four frames hold the rising step at 0.1 s but not the one at 0.2 s. Thirty more are enough
    // for the whole way up from 0.5 to 1.
    RunFrames(4);
    EXPECT_NEAR(VolumeOf(*ui), uiBefore + 0.1f, 1e-5f) << "rising takes one step each 0.1 s";
    RunFrames(30);
    EXPECT_EQ(VolumeOf(*ui), 1);
    EXPECT_EQ(VolumeOf(*background), backgroundBefore) << "the UI channel still plays above the background";
    EXPECT_EQ(VolumeOf(*lateBackground), Ducked);

    ASSERT_TRUE(RunUntil([&] { return !Channel(UI)->IsThereAnyEventPlaying(); }));
    RunFrames(30);
    EXPECT_EQ(VolumeOf(*background), 1);
    EXPECT_EQ(VolumeOf(*lateBackground), 1);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AudioChannelTest, InTheMixTheBackgroundDucksUnderBattleAndComesBackWithNoSourceMadeOrLost) {
    // The tones differ, so each can be measured while both sound.
    const auto background = Event(Background, 6, 440);
    const auto battle = Event(Battle, 1.5f, 660);
    const auto capture = [](int frames) {
        AudioDevice::Get().StartCapture();
        RunFrames(frames);
        return AudioDevice::Get().TakeCapture();
    };
    manager->PlayAudioEvent(background);
    // The later amplitudes are divided by this one, which cancels whatever gain the mix applies
    // and leaves the ratio of the volumes.
    const float alone = Amplitude(capture(10), 440);
    ASSERT_GT(alone, 0.1f);

    manager->PlayAudioEvent(battle);
    // The ramp down is over after these 30 frames, and the 10 captured next still fall within the
    // 1.5 s of the battle clip.
    RunFrames(30);
    const auto underBattle = capture(10);
    EXPECT_GT(Amplitude(underBattle, 660), 0.1f);
    EXPECT_NEAR(Amplitude(underBattle, 440) / alone, Ducked, 0.1f);

    ASSERT_TRUE(RunUntil([&] { return !Channel(Battle)->IsThereAnyEventPlaying(); }));
    RunFrames(30);
    EXPECT_NEAR(Amplitude(capture(10), 440) / alone, 1, 0.05f);

    ASSERT_TRUE(RunUntil([&] { return !Channel(Background)->IsThereAnyEventPlaying(); }));
    // Both counts are needed: the components show that no source was added, the stack that every
    // one was handed back.
    EXPECT_EQ(root->GetComponents<AudioSource>().size(), static_cast<std::size_t>(Sources));
    EXPECT_EQ(pool->AudioSourceStack.size(), static_cast<std::size_t>(Sources));
    // A channel that has played keeps its entry at 0, while the UI channel never played and has
    // none.
    EXPECT_THAT(pool->AudioSourceUsage, ElementsAre(testing::Pair(Background, 0), testing::Pair(Battle, 0)));
}

TEST_F(AudioChannelTest, AnEventThatJoinsDuringAFallingRampKeepsItsOwnVolume) {
    manager->PlayAudioEvent(Event(Background, 20));
    manager->PlayAudioEvent(Event(Battle, 20));
    ASSERT_TRUE(Channel(Background)->BatchDecVolumeRoutine);

    const auto newcomer = Event(Background, 20);
    // The newcomer starts at the ducked volume while the older event is still on its way down. If
    // the ramp took it along, it would end at least a step lower.
    manager->PlayAudioEvent(newcomer);
    RunFrames(60);

    EXPECT_FALSE(Channel(Background)->BatchDecVolumeRoutine);
    EXPECT_EQ(VolumeOf(*newcomer), Ducked);
}

TEST_F(AudioChannelTest, AMutedManagerPlaysAndLogsNothing) {
    // At debug level even the least important message would be recorded, so an unchanged count
    // means that nothing was logged.
    SoundLog::logLevel = LogLevel::Debug;
    manager->Mute = true;
    const std::size_t before = messages.size();

    manager->PlayAudioEvent(Event(Background, 1));

    EXPECT_EQ(messages.size(), before);
    EXPECT_EQ(pool->AudioSourceStack.size(), static_cast<std::size_t>(Sources));
}

TEST_F(AudioChannelTest, AnEventAtItsPlayLimitIsRefusedOrReplacesItsOldestSource) {
    for (const auto behaviour :
         {PlayCountExaustedBehaviour::Stop, PlayCountExaustedBehaviour::ReplaceFirst}) {
        SCOPED_TRACE(Value(behaviour).ToString());
        const auto audioEvent = Event(UI, 20);
        audioEvent->PlayCountLimit = 2;
        audioEvent->PlayCountExaustedBehaviour = behaviour;
        manager->PlayAudioEvent(audioEvent);
        manager->PlayAudioEvent(audioEvent);
        const Ref<AudioSource> oldest = audioEvent->PlayingAudioSources.front();
        const Ref<AudioSource> second = audioEvent->PlayingAudioSources.back();
        // Events of 20 s from the first pass still hold sources in the second, so the pool is
        // compared with this count and not with its full size.
        const std::size_t free = pool->AudioSourceStack.size();

        manager->PlayAudioEvent(audioEvent);

        ASSERT_EQ(audioEvent->PlayingAudioSources.size(), 2u);
        if (behaviour == PlayCountExaustedBehaviour::Stop) {
            EXPECT_EQ(pool->AudioSourceStack.size(), free);
            EXPECT_EQ(Ref<AudioSource>(audioEvent->PlayingAudioSources.front()), oldest);
            continue;
        }
        // The oldest source leaves the event's list at once but goes back to the pool only after
        // its fade, so for now the pool is one short.
        EXPECT_EQ(Ref<AudioSource>(audioEvent->PlayingAudioSources.front()), second);
        EXPECT_EQ(pool->AudioSourceStack.size(), free - 1);
        std::vector<float> fade = {oldest->Volume()};
        int frames = 0;
        // The loop ends when the source loses its clip, and the frame cap keeps a fade that never
        // ends from hanging the test.
        while (oldest->Clip() && frames < 300) {
            RunFrames();
            ++frames;
            if (oldest->Volume() != fade.back()) {
                fade.push_back(oldest->Volume());
            }
        }
        // Ten different volumes, counting the one read before the loop, make nine changes; at 0.2
        // s each that is the 1.8 s expected below.
        EXPECT_EQ(fade.size(), 10u) << "nine steps of 0.1, then straight to 0";
        EXPECT_EQ(fade.back(), 0);
        EXPECT_NEAR(static_cast<float>(frames) * FrameLength, 1.8f, 0.05f);
        EXPECT_FALSE(oldest->IsPlaying());
        EXPECT_EQ(pool->AudioSourceStack.size(), free);
    }
}

TEST_F(AudioChannelTest, ClipsInTurnCycleAndTheCursorSurvivesBetweenPlays) {
    const auto audioEvent = Event(Background, 5);
    // Clips are now taken in list order. The position moves on with each play and not with the end
    // of a sound, as no frame runs between these six, and it wraps after the third clip.
    audioEvent->RandomPlay = false;
    audioEvent->AudioClips->push_back(Clip("second", 5));
    audioEvent->AudioClips->push_back(Clip("third", 5));
    std::vector<std::string> played;
    for (int i = 0; i < 6; ++i) {
        manager->PlayAudioEvent(audioEvent);
        played.push_back(Ref<AudioSource>(audioEvent->PlayingAudioSources.back())->Clip()->Name());
    }
    EXPECT_THAT(played,
                ElementsAre("BackgroundChannel", "second", "third", "BackgroundChannel", "second", "third"));
}

TEST_F(AudioChannelTest, AChannelTracksAtMostTenEventsWhateverThePoolHolds) {
    // The refusal is logged as a warning, so the level has to let warnings through.
    SoundLog::logLevel = LogLevel::Warn;
    for (int i = 0; i < 10; ++i) {
        manager->PlayAudioEvent(Event(UI, 5));
    }
    // Ten events leave 2 of the 12 sources free, so this one is refused by the channel's own limit
    // and not for want of a source.
    const auto eleventh = Event(UI, 5);
    manager->PlayAudioEvent(eleventh);

    EXPECT_TRUE(eleventh->PlayingAudioSources.empty());
    EXPECT_EQ(Channel(UI)->PlayingAudioEvents.size(), 10u);
    EXPECT_EQ(pool->AudioSourceStack.size(), 2u);
    EXPECT_THAT(messages,
                testing::Contains(HasSubstr(
                    "UIChannel:GetFreeAudioSource PlayingAudioEvents.Count >= MaxAudioSourceUsage ignore")));
    EXPECT_THAT(messages, testing::Contains("AudioManager:PlayEvent failed"));
}

TEST_F(AudioChannelTest, ALoopingEventKeepsItsSourceAndAnEmptiedChannelCallsBackOnce) {
    int emptied = 0;
    // Kept in a variable because the same callback is handed over again to deregister it.
    const ChannelEmptyCallback count = [&](const Ref<AudioChannel>& channel) {
        EXPECT_EQ(channel, Channel(UI));
        ++emptied;
    };
    Channel(UI)->RegisterChannelEmptyCallback(count);
    const auto looping = Event(Background, 0.1f);
    looping->IsLoop = true;
    manager->PlayAudioEvent(looping);
    manager->PlayAudioEvent(Event(UI, 0.1f));

    RunFrames(30);

    EXPECT_EQ(looping->PlayingAudioSources.size(), 1u);
    EXPECT_TRUE(Channel(Background)->IsThereAnyEventPlaying());
    EXPECT_EQ(emptied, 1);
    // The callback refers to locals of this test, while the channel belongs to the fixture and
    // lives longer.
    Channel(UI)->DeregisterChannelEmptyCallback(count);
}

TEST_F(AudioChannelTest, RefusedPlaysSayWhyAndTakeNoSource) {
    const struct {
        const char* name;
        std::function<void(AudioEvent&)> spoil;
        const char* error;
    } cases[] = {
        {"no channel of that id", [](AudioEvent& e) { e.ChannelId = AudioChannelId::MaxChannelId; },
         "AudioManager:PlayEvent invalid channel id"},
        {"no clip list", [](AudioEvent& e) { e.AudioClips.reset(); },
         "AudioEvent:SelectPlayClip AudioClips null"},
        {"an empty clip list", [](AudioEvent& e) { e.AudioClips->clear(); },
         "AudioEvent:SelectPlayClip AudioClips Count zero"},
    };
    // Each case starts from a playable event and breaks one thing. The matcher demands exactly one
    // error, and the full pool shows that no source was taken and kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto audioEvent = Event(UI, 1);
        c.spoil(*audioEvent);
        manager->PlayAudioEvent(audioEvent);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(c.error)));
        EXPECT_EQ(pool->AudioSourceStack.size(), static_cast<std::size_t>(Sources));
    }

    // Called on the channel directly, because the manager picks the channel by the event's own id
    // and would not produce a mismatch.
    EXPECT_FALSE(Channel(UI)->PlayAudioEvent(Event(Battle, 1), false));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("UIChannel:PlayAudioEvent channel id mismatch"),
                                          HasSubstr("UIChannel:ChannelId = UIChannel"),
                                          HasSubstr("UIChannel:audioEvent ChannelId = BattleChannel")));
    EXPECT_THROW(manager->PlayAudioEvent(nullptr), ArgumentError);

    // From here the set-up is taken apart for good, so these checks have to come last. The pool
    // check uses the battle channel because the UI channel is already gone.
    Destroy(Channel(UI)->sceneObject());
    RunFrames();
    manager->PlayAudioEvent(Event(UI, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AudioManager:Cannot get channel id")));

    Destroy(pool);
    RunFrames();
    manager->PlayAudioEvent(Event(Battle, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("there is no audio source pool")));
    EXPECT_FALSE(Channel(Battle)->IsThereAnyEventPlaying());
}

TEST_F(AudioChannelTest, AChannelIdOutOfRangeInTheSceneStopsTheSetUp) {
    const auto other = New<SceneObject>("Other");
    other->SetActive(false);
    const auto wrong = New<SceneObject>("Wrong", other->transform())->AddComponent<AudioChannel>();
    // MaxChannelId is 3, one past the last real channel. The id is set while the parent is
    // inactive, so the manager meets it when it wakes.
    wrong->ChannelId = AudioChannelId::MaxChannelId;
    const auto second = other->AddComponent<AudioManager>();
    other->SetActive(true);

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AudioManager:AudioChannelId Configure invalid id = 3")));
    // The manager still becomes the instance, but its set-up ends before the faulty channel gets
    // an empty callback.
    EXPECT_EQ(Ref<AudioManager>(AudioManager::Instance), second);
    EXPECT_FALSE(wrong->EmptyCallback);
}

TEST_F(AudioChannelTest, PlayingASoundAllocatesNothingOnceWarm) {
    const auto audioEvent = Event(UI, 0.05f);
    // Two complete plays of the same event let containers grow to their working size before
    // anything is counted.
    manager->PlayAudioEvent(audioEvent);
    ASSERT_TRUE(RunUntil([&] { return !Channel(UI)->IsThereAnyEventPlaying(); }));
    manager->PlayAudioEvent(audioEvent);
    ASSERT_TRUE(RunUntil([&] { return !Channel(UI)->IsThereAnyEventPlaying(); }));

    const int allocations = CountAllocations([&] { manager->PlayAudioEvent(audioEvent); });
    if (CountsOnlyCppAllocations) {
        EXPECT_EQ(allocations, 0);
    }
    // Shows that the counted call did start a sound, as a refused play could also allocate
    // nothing.
    EXPECT_TRUE(Channel(UI)->IsThereAnyEventPlaying());
}

} // namespace
} // namespace Testing
