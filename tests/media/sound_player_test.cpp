/*
 * Drives the sound player, and the components that ask for sounds, on frames the test steps
 * itself. A play by clip has its sound in hand, while a play by a "bundle|asset" address waits in
 * the held asset service until the test completes the load, so a test decides when and in what
 * order loads arrive. Results are read from the player's items, their audio sources and the finish
 * callbacks. The last two tests put recorders into the static delegate hooks, and each clears them
 * again because the recorders refer to its locals.
 */
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "media/audio/audio_play.h"
#include "media/audio/zq_audio_play_manager.h"
#include "media/audio/zq_plugin_audio_play_delegate.h"
#include "media/held_asset_service.h"
#include "scene/time.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using ZqPlugins::ZqAudioPlayManagerType;

/// A sound player over an asset service whose loads the test completes, with clips of a second.
class SoundPlayerTest : public EngineTest {
protected:
    // The default member initialisers run before this body, assets first and then the player, so
    // the player is already spawned when the service is registered. The flags are raised here
    // because a player that may not play effects refuses them with id 0.
    SoundPlayerTest() {
        Services::AddService<IAssetService>(Ref<IAssetService>(assets));
        player->canPlayEffectMusic = true;
        player->canPlayBackMusic = true;
    }

    // The length is a count of mono samples at 8000 a second, with any fraction cut off: 0.2 s
    // gives 1600 samples and 30 s gives 240000.
    static Ref<AudioClip> Clip(const std::string& name, float seconds = 1) {
        return AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000);
    }

    // Null when no item is flagged as music, so a test must have played some before it
    // dereferences the result.
    Ref<AudioSource> MusicSource() const {
        for (const auto& [id, item] : player->Items()) {
            if (item->isBackMusic) {
                return item->audioSource.Lock();
            }
        }
        return nullptr;
    }

    Ref<HeldAssetService> assets = New<HeldAssetService>();
    Ref<ZqAudioPlayManager> player = Spawn<ZqAudioPlayManager>("Sounds");
};

TEST_F(SoundPlayerTest, IdsCountFromOneAndNothingPlaysUntilEffectsAreAllowed) {
    // A refused play returns 0, registers no item and uses up no id, which is why the first
    // accepted one below still gets 1.
    player->canPlayEffectMusic = false;
    EXPECT_EQ(player->Play(Clip("a"), ZqAudioPlayManagerType::ONCE, false, {}), 0u);
    EXPECT_TRUE(player->Items().empty());
    player->canPlayEffectMusic = true;
    EXPECT_EQ(player->Play(Clip("a"), ZqAudioPlayManagerType::ONCE, false, {}), 1u);
    // Music draws from the same counter and takes id 2, so the next effect gets 3. That one is
    // played by address and has its id although its load is never completed here.
    player->PlayBackMusic(Clip("m"), ZqAudioPlayManagerType::LOOP);
    EXPECT_EQ(player->Play("sfx|b", ZqAudioPlayManagerType::ONCE, false, {}), 3u);
    EXPECT_EQ(ZqAudioPlayManager::instance().Get(), player.Get());
}

TEST_F(SoundPlayerTest, AOneShotReportsItsEndOnceAndAStoppedOneNever) {
    std::vector<std::string> ended;
    // The name is captured by copy because the parameter is gone once this lambda returns; the
    // list outlives every callback and is captured by reference.
    const auto note = [&](const std::string& name) {
        return AudioFinishCallback([&ended, name](Ref<AudioSource> source) {
            EXPECT_TRUE(source);
            ended.push_back(name);
        });
    };
    const Ref<AudioClip> shared = Clip("shared", 0.2f);
    player->Play(shared, ZqAudioPlayManagerType::ONCE, false, note("first"));
    player->Play(shared, ZqAudioPlayManagerType::ONCE, false, note("second"));
    player->Play(Clip("loop", 0.2f), ZqAudioPlayManagerType::LOOP, false, note("loop"));
    // Two items hold this clip. The call ends the one played first, and its callback must not come
    // even though 30 frames outlast the 0.2 s clip.
    player->Stop(shared);
    RunFrames(30);
    EXPECT_EQ(ended, std::vector<std::string>{"second"}) << "only the first sound of a clip stops";
    EXPECT_EQ(player->Items().size(), 1u) << "a loop ends only when it is stopped";
}

TEST_F(SoundPlayerTest, AOneShotWhoseClipFailsGivesItsSourceBack) {
    int ended = 0;
    player->Play("sfx|gone", ZqAudioPlayManagerType::ONCE, false, [&](Ref<AudioSource>) { ++ended; });
    // The address has no bar to split at, so the line checked below is logged. Its item and its
    // source are the ones still counted at the end, after those of the failed load have gone.
    player->Play("no address", ZqAudioPlayManagerType::ONCE, false, {});
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                testing::HasSubstr("audio path is not valid!no address"));
    // A load that completes with null counts as the end of the sound: the callback runs once, and
    // 40 frames leave time for the source, which goes about a second later.
    assets->Complete("gone", nullptr);
    RunFrames(40);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player->Items().size(), 1u) << "a refused address stays registered, silent";
    EXPECT_EQ(player->sceneObject().GetComponents<AudioSource>().size(), 1u);
}

TEST_F(SoundPlayerTest, AFinishCallbackThatThrowsIsLoggedAndItsSoundStillGoes) {
    std::vector<std::string> heard;
    // Both clips last 0.1 s and end together, so an exception that escaped from the first callback
    // would keep the second from being heard or its item from being removed.
    player->Play(Clip("first", 0.1f), ZqAudioPlayManagerType::ONCE, false,
                 [](Ref<AudioSource>) -> void { throw std::out_of_range("no such slot"); });
    player->Play(Clip("second", 0.1f), ZqAudioPlayManagerType::ONCE, false,
                 [&](Ref<AudioSource>) { heard.push_back("second"); });
    ASSERT_TRUE(RunUntil([&] { return player->Items().empty(); }, 5));
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
    ASSERT_TRUE(RunUntil([&] { return player->sceneObject().GetComponents<AudioSource>().empty(); }, 5))
        << "each sound's source goes a second after it ended";
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()), testing::HasSubstr("no such slot"));
}

TEST_F(SoundPlayerTest, TheLatestMusicRequestWinsAndEveryReplacedClipIsReleasedOnce) {
    player->PlayBackMusic("music|calm", ZqAudioPlayManagerType::LOOP);
    // The handle is taken right after each request, while that request is still the last one
    // pending.
    const Ref<LoadedAsset> calm = assets->pending.back().handle;
    assets->Complete("calm", Clip("calm", 30));
    EXPECT_EQ(MusicSource()->Clip()->Name(), "calm");

    player->PlayBackMusic("music|battle", ZqAudioPlayManagerType::LOOP);
    const Ref<LoadedAsset> battle = assets->pending.back().handle;
    player->PlayBackMusic("music|victory", ZqAudioPlayManagerType::LOOP);
    const Ref<LoadedAsset> victory = assets->pending.back().handle;
    // With both new loads still open, the music that plays keeps its handle and each request holds
    // one of its own.
    EXPECT_EQ(std::tuple(calm->RefCount(), battle->RefCount(), victory->RefCount()), std::tuple(1, 1, 1));

    // The loads finish in the reverse of the order they were asked for. Victory replaces calm,
    // whose handle drops to 0, and the late battle clip is released without being played, leaving
    // only victory held.
    assets->Complete("victory", Clip("victory", 30));
    assets->Complete("battle", Clip("battle", 30));
    EXPECT_EQ(MusicSource()->Clip()->Name(), "victory") << "an older request arriving late does not win";
    EXPECT_EQ(player->backMusic->Name(), "victory");
    EXPECT_EQ(std::tuple(calm->RefCount(), battle->RefCount(), victory->RefCount()), std::tuple(0, 0, 1));
    EXPECT_TRUE(calm->IsDisposed());
    EXPECT_FLOAT_EQ(MusicSource()->Volume(), 1);
}

TEST_F(SoundPlayerTest, MusicThatIsAlreadyPlayingPlaysOnAndSilentMusicStaysSilent) {
    const Ref<AudioClip> calm = Clip("calm", 30);
    player->PlayBackMusic(calm, ZqAudioPlayManagerType::LOOP);
    RunFrames(15);
    const float playedFor = MusicSource()->Time();
    EXPECT_GT(playedFor, 0);
    // This is another clip object with the same name, so the music is matched by name. A restart
    // would put the time back to 0; no frame runs in between, so an equal time is allowed.
    player->PlayBackMusic(Clip("calm", 30), ZqAudioPlayManagerType::LOOP);
    EXPECT_GE(MusicSource()->Time(), playedFor);
    player->PlayBackMusic("music|calm", ZqAudioPlayManagerType::LOOP);
    EXPECT_TRUE(assets->pending.empty()) << "the address names the music that plays";

    player->StopBackMusic();
    // With music disallowed the request may still reach the existing item, but its source must not
    // start.
    player->canPlayBackMusic = false;
    player->PlayBackMusic(Clip("storm"), ZqAudioPlayManagerType::ONCE);
    EXPECT_FALSE(MusicSource()->IsPlaying());
    EXPECT_EQ(player->Items().size(), 1u) << "the music item is made once";
}

TEST_F(SoundPlayerTest, AFadeOfNoLengthSilencesAtOnceEvenWhileTimeStands) {
    // Each pass adds its own source at volume 0.8, so the negative length is tested from an
    // audible start as well.
    for (const float seconds : {0.0f, -1.0f}) {
        const Ref<AudioSource> source = player->sceneObject().AddComponent<AudioSource>();
        source->SetClip(Clip("old"));
        source->SetVolume(0.8f);
        source->Play();
        // Game time stands still here, so a fade that waited for it to advance would never reach
        // 0.
        Time::SetTimeScale(0);
        player->StartRoutine(ZqAudioPlayManager::FadeOut(source, seconds));
        RunFrames(3);
        Time::SetTimeScale(1);
        EXPECT_EQ(source->Volume(), 0) << "a fade of " << seconds << " s";
    }
}

TEST_F(SoundPlayerTest, AddressesSplitAtExactlyOneBar) {
    struct Case {
        std::string path;
        bool valid;
        std::string bundle;
        std::string asset;
    };
    const Case cases[] = {{"sfx|click", true, "sfx", "click"},
                          {"|click", true, "", "click"},
                          {"click", false, "", ""},
                          {"a|b|c", false, "", ""},
                          {"", false, "", ""}};
    for (const Case& c : cases) {
        // Both outputs start as "x", which no case expects, so a split that left them unwritten
        // would fail even where the address is refused.
        std::string bundle = "x";
        std::string asset = "x";
        EXPECT_EQ(ZqAudioPlayManager::SplitPath(c.path, bundle, asset), c.valid) << c.path;
        EXPECT_EQ(std::pair(bundle, asset), std::pair(c.bundle, c.asset)) << c.path;
    }
}

TEST_F(SoundPlayerTest, AnAudioPlayAsksTheHooksOnceAfterItsDelay) {
    std::vector<std::string> calls;
    ZqPlugins::ZqPluginAudioPlayDelegate::StopAudioFuncByName = [&](std::string address) {
        calls.push_back("stop " + address);
    };
    ZqPlugins::ZqPluginAudioPlayDelegate::PlayAssetAudioFunc =
        [&](std::string address, ZqAudioPlayManagerType, bool, AudioFinishCallback) -> std::uint32_t {
        calls.push_back("play " + address);
        return 1;
    };
    const auto object = New<SceneObject>("Chime");
    // The object stays inactive while the fields are filled in, so the delay begins with the
    // address and its length already set.
    object->SetActive(false);
    const Ref<ZqPlugins::AudioPlay> play = object->AddComponent<ZqPlugins::AudioPlay>();
    play->audioAssetBundlePath = "sfx|chime";
    play->delayTime = 0.5f;
    object->SetActive(true);
    // Ten frames fall short of the half second and twenty go past it. The stop hook is called
    // before the play hook, so the address is silenced before it starts again.
    RunFrames(10);
    EXPECT_TRUE(calls.empty());
    RunFrames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop sfx|chime", "play sfx|chime"}));
    RunFrames(30);
    EXPECT_EQ(calls.size(), 2u);
    // The replay waits out its delay again. Switching the object off drops it, and switching it
    // back on does not start another.
    play->ReplayAudio();
    object->SetActive(false);
    object->SetActive(true);
    RunFrames(30);
    EXPECT_EQ(calls.size(), 2u) << "deactivating cancels the play";
    ZqPlugins::ZqPluginAudioPlayDelegate::StopAudioFuncByName = nullptr;
    ZqPlugins::ZqPluginAudioPlayDelegate::PlayAssetAudioFunc = nullptr;
}

TEST_F(SoundPlayerTest, BankEventsGoToTheInstalledPlayerAndOneWithoutAnEventWaits) {
    std::vector<Ref<ZqPlugins::WwisePlayBankData>> requests;
    ZqPlugins::ZqPluginAudioPlayDelegate::PlayWwiseBankFunc = [&](Ref<ZqPlugins::WwisePlayBankData> request) {
        requests.push_back(request);
    };
    const auto object = New<SceneObject>("Horn");
    const Ref<ZqPlugins::AudioPlay> play = object->AddComponent<ZqPlugins::AudioPlay>();
    play->bankName = "SFX.bnk";
    play->isBackMusic = true;
    // The bank is named but the event is not, so the component keeps waiting and sends nothing.
    // Once the fields below are filled in, it sends its request within the next three frames.
    RunFrames(3);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(play->Ended) << "without an event it waits on";
    play->str_wise_eventName = "horn";
    play->str_wwise_stateGroup = "Mood";
    play->str_wwise_state = "Calm";
    RunFrames(3);
    const Ref<ZqPlugins::ClickAudioPlay> click = object->AddComponent<ZqPlugins::ClickAudioPlay>();
    click->bankName = "SFX.bnk";
    click->str_wise_eventName = "click";
    // The click sends its request from within the call, as no frame runs between it and the
    // checks.
    click->ClickPlayAudioSource();
    // Cleared before the assertion below, which leaves the test when it fails and would otherwise
    // leave the static hook referring to a dead vector.
    ZqPlugins::ZqPluginAudioPlayDelegate::PlayWwiseBankFunc = nullptr;

    ASSERT_EQ(requests.size(), 2u) << "the delayed one plays once";
    EXPECT_TRUE(play->Ended);
    const struct {
        std::string event;
        std::string stateGroup;
        std::string state;
        bool isBackGround;
    } expected[] = {{"horn", "Mood", "Calm", true}, {"click", "", "", false}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i]->gameObject.Lock().Get(), object.Get());
        EXPECT_EQ(requests[i]->wwise_bankName, "SFX.bnk");
        EXPECT_EQ(requests[i]->wwise_eventName, expected[i].event);
        EXPECT_EQ(requests[i]->wwise_stateGroup, expected[i].stateGroup);
        EXPECT_EQ(requests[i]->wwise_state, expected[i].state);
        EXPECT_EQ(requests[i]->isBackGround, expected[i].isBackGround);
    }
}

} // namespace
} // namespace Testing
