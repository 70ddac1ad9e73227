#include "audio/audio_source.h"
#include "bundle/resources.h"
#include "canvas/image.h"
#include "core/config/game_environment.h"
#include "core/launched_app.h"
#include "core/utils/text/pattern.h"
#include "host/key_value_store.h"
#include "runtime/text.h"
#include "scene/time.h"
#include "shell/launch/game_lancher.h"
#include "shell/launch/gl_logger.h"
#include "shell/launch/splash_behaviour.h"
#include "support/engine_test.h"

#include <fstream>

namespace Testing {
namespace {

using namespace Engine;
using ZqFrame::SplashBehaviour;
using ZqPlugins::GameLancher;
using ZqPlugins::GLLogger;

constexpr std::string_view SplashTemplate = R"({"name": "Splash", "tag": "SplashTag",
    "components": {"AudioSource": {},
                   "SplashBehaviour": {"CompanyLogo": "Company", "AppLogo": "App", "audioSource": ".:AudioSource"}},
    "children": [{"name": "Company"},
                 {"name": "App", "components": {"RectTransform": {}, "Image": {}}}]})";

class SplashTest : public EngineTest {
protected:
    SplashTest() { Pack({{"resources/Splash.template", std::string(SplashTemplate)}}); }

    static Ref<SplashBehaviour> MakeSplash() {
        const Ref<SceneObject> original = Resources::Load<SceneObject>("Splash");
        return EngineObject::Instantiate(*original).As<SceneObject>()->GetComponent<SplashBehaviour>();
    }

    static bool IsActive(const Weak<SceneObject>& object) { return object && object->ActiveSelf(); }
};

TEST_F(SplashTest, TheSoundPlaysOnlyWhileEffectSoundsAreOn) {
    EXPECT_TRUE(MakeSplash()->audioSource->Enabled());
    KeyValueStore::SetInt("IS_PLAY_EFFECT_SOUND", 0);
    EXPECT_FALSE(MakeSplash()->audioSource->Enabled());
    KeyValueStore::DeleteKey("IS_PLAY_EFFECT_SOUND");
}

TEST_F(SplashTest, TheLogosFollowInTurnAndTheSplashGoesWhenAsked) {
    const Ref<SplashBehaviour> splash = MakeSplash();
    const Weak<SceneObject> object(&splash->sceneObject());
    int disposals = 0;
    SplashBehaviour::RequestDispose([&] { ++disposals; });
    RunFrames();
    EXPECT_TRUE(IsActive(splash->CompanyLogo));
    EXPECT_FALSE(IsActive(splash->AppLogo));

    ASSERT_TRUE(RunUntil([&] { return IsActive(splash->AppLogo); }));
    const float appLogoShown = Time::RealtimeSinceStartup();
    EXPECT_FALSE(IsActive(splash->CompanyLogo));
    EXPECT_GT(appLogoShown, 3.5f);
    EXPECT_LT(appLogoShown, 3.5f + 2 * FrameLength);

    // The request came early, so it is met half a second after the application logo appeared.
    ASSERT_TRUE(RunUntil([&] { return !object; }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - appLogoShown, 0.5f, 2 * FrameLength);
    EXPECT_EQ(disposals, 1);
    RunFrames(3);
    EXPECT_EQ(disposals, 1);
}

TEST_F(SplashTest, TheCompanyLogoStaysForTwoFramesHoweverShortItsTime) {
    const Ref<SplashBehaviour> splash = MakeSplash();
    splash->Duration_ShownCompanyLogo = 0;
    while (Time::FrameCount() <= 2) {
        RunFrames();
        EXPECT_FALSE(IsActive(splash->AppLogo) && Time::FrameCount() <= 2);
    }
    RunFrames();
    EXPECT_TRUE(IsActive(splash->AppLogo));
}

TEST_F(SplashTest, DisposingWithoutASplashStillCallsBackOnce) {
    int disposals = 0;
    SplashBehaviour::RequestDispose([&] { ++disposals; });
    SplashBehaviour::Dispose();
    SplashBehaviour::Dispose();
    EXPECT_EQ(disposals, 1);
}

class LauncherLogTest : public EngineTest {
protected:
    std::filesystem::path path = scratch / "GameLancherLog.txt";

    void Fill(std::uintmax_t size) const { std::ofstream(path) << std::string(size, 'x'); }
};

TEST_F(LauncherLogTest, AFileUpToFiveMebibytesIsAppendedToAndALargerOneStartsOver) {
    const std::pair<std::uintmax_t, std::uintmax_t> cases[] = {
        {GLLogger::MaxFileSize, GLLogger::MaxFileSize},
        {GLLogger::MaxFileSize + 1, 0},
    };
    for (const auto& [size, kept] : cases) {
        Fill(size);
        GLLogger logger(path.string());
        logger.WriteLog("started");
        logger.Shutdown();
        logger.WriteLog("after the end");
        logger.Shutdown();
        const std::string text = ReadFile(path);
        ASSERT_GE(text.size(), kept) << size;
        EXPECT_EQ(text.substr(0, kept), std::string(kept, 'x')) << size;
        EXPECT_TRUE(
            ZqFrame::Pattern(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d started\n\n\z)").Search(text.substr(kept)))
            << size;
    }
}

class LauncherTest : public EngineTest {
protected:
    static std::string LauncherLog() {
        return ReadFile(ZqPlugins::GameEnvironment::StoragePath() + std::string(GameLancher::LogFileName));
    }
};

TEST_F(LauncherTest, WithoutLoadableCodeThePackagedApplicationStarts) {
    Pack({{"resources/Prefabs/AppScript.template",
           R"({"name": "AppScript", "components": {"LaunchedApp": {"firstStage": "Ignored"}}})"}});
    const Ref<GameLancher> launcher = Spawn<GameLancher>("Launcher");
    const Ref<SceneObject> object(&launcher->sceneObject());
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(object->GetComponent<LaunchedApp>()); }));
    RunFrames();
    EXPECT_FALSE(object->GetComponent<GameLancher>());
    // Only the class is taken: the application starts without a first stage, which its scripts name.
    EXPECT_EQ(object->GetComponent<LaunchedApp>()->firstStage, "");
    // The loader's error reaches the engine's log and the launcher's own.
    EXPECT_THAT(TakeErrors(), testing::Contains("Assembly file not exist"));
    EXPECT_THAT(LauncherLog(), testing::HasSubstr("Assembly file not exist\n\n"));
}

TEST_F(LauncherTest, WithoutAnApplicationTemplateTheLauncherStaysAndSaysSo) {
    Pack({});
    const Ref<GameLancher> launcher = Spawn<GameLancher>("Launcher");
    ASSERT_TRUE(
        RunUntil([&] { return LauncherLog().find(" load application object error ") != std::string::npos; }));
    RunFrames();
    EXPECT_TRUE(launcher);
    EXPECT_THAT(TakeErrors(), testing::Contains(" load application object error "));
}

} // namespace
} // namespace Testing
