/*
 * Checks how a device is graded from its hardware facts and chip table, and how that grade becomes
 * a graphics level, a shader limit and a screen size. DeviceAssessment reads the simulated
 * SystemInfo, and GraphicsSettingPerformer::Init turns the result into settings kept in
 * KeyValueStore. SystemInfo, Screen, GraphicsSetting and the store are static state, so a test
 * that imitates a new start must call GraphicsSetting::Forget before Init; Start does this. A
 * change of resolution takes several frames, which is why sizes are read after RunFrames.
 */
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/system/system_manager.h"
#include "host/key_value_store.h"
#include "host/screen.h"
#include "host/system_info.h"
#include "media/graphics_level/device_assessment.h"
#include "media/graphics_level/graphic_level_behaviour.h"
#include "media/graphics_level/graphics_setting.h"
#include "media/graphics_level/graphics_setting_performer.h"
#include "media/graphics_level/high_quality_tag.h"
#include "media/graphics_level/lua_devices_info_provider.h"
#include "render/camera.h"
#include "render/shader.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::Contains;
using testing::HasSubstr;

/// A device with every fact that grades it high, and an empty chip table.
class GraphicsLevelTest : public EngineTest {
protected:
    GraphicsLevelTest() {
        SystemInfo::SetGraphicsDeviceName("Mali-G78 MP20");
        SystemInfo::SetOperatingSystem("Android OS 12 / API-31");
        SystemInfo::SetSupportsAstc4x4(true);
        SystemInfo::SetSystemMemorySize(8000);
        SystemInfo::SetMaxTextureSize(16384);
        SystemInfo::SetSupportedRenderTargetCount(8);
        DeviceAssessment::SetDevicesInfoProvider(Table(""));
        Spawn<SystemManager>("SystemManager")->SetEnabled(false);
    }

    static Ref<IDevicesInfoProvider> Table(std::string text) {
        return New<LuaDevicesInfoProvider>(std::move(text));
    }

    /// A start of the game on a phone of that screen: the stored settings are read afresh.
    static Ref<GraphicsSettingPerformer> Start(int width, int height) {
        Screen::SetResolution(width, height);
        // Drops the values held in memory but not the store, so Init has to read back what an
        // earlier start saved.
        GraphicsSetting::Forget();
        auto performer = New<GraphicsSettingPerformer>();
        // The row matches the fixture's chip and rates it 3, so the grade is high unless a test
        // lowers one of the other facts.
        performer->Init(Table("Mali|G78\t3"));
        RunFrames(3);
        return performer;
    }
};

TEST_F(GraphicsLevelTest, EachFactCapsTheGradeAtItsThresholds) {
    // Each case changes one fact of a device that is otherwise graded high, and the lowest cap
    // decides. Memory below 1700 MB grades low and below 2500 MB middle; textures grade low below
    // 4096 and targets are low at 3 and middle at 7. An operating system without an API number is
    // not capped, although its level reads as -1, which is below 24.
    const struct {
        const char* name;
        std::function<void()> set;
        EDevicePower grade;
    } cases[] = {
        {"nothing capping", [] {}, EDevicePower::EDP_High},
        {"no ASTC", [] { SystemInfo::SetSupportsAstc4x4(false); }, EDevicePower::EDP_low},
        {"API 23", [] { SystemInfo::SetOperatingSystem("Android OS 6.0 / API-23 (MRA58K)"); },
         EDevicePower::EDP_low},
        {"API 24", [] { SystemInfo::SetOperatingSystem("Android OS 7.0 / API-24"); }, EDevicePower::EDP_High},
        {"no API number", [] { SystemInfo::SetOperatingSystem("HarmonyOS"); }, EDevicePower::EDP_High},
        {"1699 MB", [] { SystemInfo::SetSystemMemorySize(1699); }, EDevicePower::EDP_low},
        {"1700 MB", [] { SystemInfo::SetSystemMemorySize(1700); }, EDevicePower::EDP_Middle},
        {"2500 MB", [] { SystemInfo::SetSystemMemorySize(2500); }, EDevicePower::EDP_High},
        {"textures 4095", [] { SystemInfo::SetMaxTextureSize(4095); }, EDevicePower::EDP_low},
        {"textures 4096", [] { SystemInfo::SetMaxTextureSize(4096); }, EDevicePower::EDP_Middle},
        {"3 targets", [] { SystemInfo::SetSupportedRenderTargetCount(3); }, EDevicePower::EDP_low},
        {"7 targets", [] { SystemInfo::SetSupportedRenderTargetCount(7); }, EDevicePower::EDP_Middle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the facts first, so that the change made by the previous case cannot cap this
        // one.
        SystemInfo::Reset();
        SystemInfo::SetGraphicsDeviceName("Mali-G78 MP20");
        SystemInfo::SetOperatingSystem("Android OS 12 / API-31");
        SystemInfo::SetSupportsAstc4x4(true);
        SystemInfo::SetSystemMemorySize(8000);
        SystemInfo::SetMaxTextureSize(16384);
        SystemInfo::SetSupportedRenderTargetCount(8);
        DeviceAssessment::SetDevicesInfoProvider(Table("G78|Mali\t3"));
        c.set();
        EXPECT_EQ(DeviceAssessment::CheckPerformancePower(), c.grade);
    }
    DeviceAssessment::SetDevicesInfoProvider(Table(""));
    EXPECT_EQ(DeviceAssessment::CheckPerformancePower(), EDevicePower::EDP_Middle) << "an unknown chip";
    const std::string log = ReadFile(Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("设备信息 graphicsDeviceName: Mali-G78 MP20"));
    EXPECT_THAT(log, HasSubstr("设备信息 Astc4x4 ：False"));
    EXPECT_THAT(messages, Contains(HasSubstr("android sdk level 23 < 24"))) << "on the console";
    EXPECT_THAT(messages, Contains(HasSubstr("匹配到设备信息  设置3, ")));
}

TEST_F(GraphicsLevelTest, TheChipTableMatchesBothNamesInAnyOrderAndSkipsBadLines) {
    // Two of the six lines are valid. The others have a name without a second part, a level that
    // is no number, three fields instead of two, or no text at all; each is skipped without losing
    // the lines after it.
    DeviceAssessment::SetDevicesInfoProvider(
        Table("Adreno\t1\r\nAdreno|610\tlow\nAdreno 6\t1\tx\n\nAdreno|640\t1\n610|Adreno\t3\n"));
    EXPECT_EQ(DeviceAssessment::AllDevices().size(), 2u);
    // Both names of a row must occur somewhere in the chip's name, in either order and with
    // matching case. "Adreno" alone has no number to match, and "adreno 610" fails on its first
    // letter.
    const struct {
        const char* chip;
        bool found;
        int level;
    } cases[] = {{"Adreno (TM) 640", true, 1},
                 {"Adreno (TM) 610", true, 3},
                 {"adreno 610", false, 2},
                 {"Adreno", false, 2}};
    for (const auto& c : cases) {
        // Starts at 0 to show that a miss writes the output too: it becomes 2, the middle level.
        int level = 0;
        EXPECT_EQ(DeviceAssessment::TryGetPrePerformancePowerByName(c.chip, level), c.found) << c.chip;
        EXPECT_EQ(level, c.level) << c.chip;
    }
    DeviceAssessment::SetDevicesInfoProvider(nullptr);
    EXPECT_EQ(DeviceAssessment::AllDevices().size(), 2u) << "no provider keeps the rows";

    const std::string log = ReadFile(Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("parser nameAndVersion error:Adreno\t1"));
    EXPECT_THAT(log, HasSubstr("parser level error:Adreno|610\tlow"));
    EXPECT_THAT(log, HasSubstr("parser error:Adreno 6\t1\tx"));
    EXPECT_THAT(log, HasSubstr("LuaDevicesInfoProvider.LoadStaticData devicesLst:2"));
}

TEST_F(GraphicsLevelTest, TheApiLevelIsTheNumberAfterItsPrefix) {
    EXPECT_EQ(DeviceAssessment::GetApiLvl("Android OS 10 / API-29 (QKQ1)"), 29);
    // The prefix is "API-" with its hyphen, so a space gives -1. A number too large for int gives
    // -1 as well, not a wrapped value.
    EXPECT_EQ(DeviceAssessment::GetApiLvl("Android OS 10 / API 29"), -1);
    EXPECT_EQ(DeviceAssessment::GetApiLvl("API-99999999999"), -1);
}

TEST_F(GraphicsLevelTest, AMiddleGradePhoneRendersSmallerAndTheStoredLevelHoldsAtTheNextStart) {
    // 2000 MB lies between the limits of 1700 and 2500 and caps the grade at middle.
    SystemInfo::SetSystemMemorySize(2000);
    const auto camera = Spawn<Camera>("Camera");
    Screen::SetResolution(1080, 2400);
    GraphicsSetting::Forget();
    const auto performer = New<GraphicsSettingPerformer>();
    performer->Init(Table(""));
    EXPECT_EQ(performer->DevicePower(), EDevicePower::EDP_Middle);
    EXPECT_EQ(Shader::GlobalMaximumLOD(), 500);
    // The default of -2 tells a stored 0, the reduced resolution, from a key that was never
    // written.
    EXPECT_EQ(KeyValueStore::GetInt("GraphicsSetting.RawResolution", -2), 0);
    EXPECT_EQ(KeyValueStore::GetInt("GraphicsSetting.Graphics"), 2);

    // The switch spans two frames: the first rests the cameras and sets 0.9 of 1080 x 2400, which
    // is 972 x 2160, and the second turns the cameras on again.
    RunFrames(1);
    EXPECT_FALSE(camera->Enabled()) << "the cameras rest over the switch";
    EXPECT_EQ(Screen::Width(), 972);
    EXPECT_EQ(Screen::Height(), 2160);
    RunFrames(1);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_FALSE(performer->RawResolution());
    EXPECT_THAT(messages, Contains(HasSubstr("SetResolution Width:972 Heigh2160，Scale 0.9")));

    performer->SetResolution(true);
    RunFrames(3);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2400);
    EXPECT_THAT(messages, Contains(HasSubstr("SetResolution Width:1080 Heigh2400")));
    // The size is changed behind the performer's back. Asking for the choice it already holds must
    // not touch the screen, so 800 stays.
    Screen::SetResolution(800, 600);
    performer->SetResolution(true);
    RunFrames(3);
    EXPECT_EQ(Screen::Width(), 800) << "no change, nothing done";

    GraphicsSetting::Graphics = 1;
    GraphicsSetting::Save();
    // The next start sees a better device, so the grade and the stored level disagree and the test
    // can tell which one is applied.
    SystemInfo::SetSystemMemorySize(8000);
    const auto next = Start(1080, 2400);
    EXPECT_EQ(next->DevicePower(), EDevicePower::EDP_High);
    EXPECT_EQ(GraphicsSetting::Graphics, 1);
    EXPECT_EQ(Shader::GlobalMaximumLOD(), ZqFrameConfig::Instance()->ShaderLOD_Low())
        << "the stored level, not the new grade";
    // The earlier SetResolution(true) did not replace the stored 0, so the new start reduces the
    // screen again.
    EXPECT_EQ(Screen::Width(), 972) << "the stored choice of the reduced resolution";
}

TEST_F(GraphicsLevelTest, AHighGradePhoneKeepsItsResolutionAndABadStoredScaleIsReplaced) {
    const auto high = Start(1440, 2960);
    EXPECT_EQ(KeyValueStore::GetInt("GraphicsSetting.RawResolution"), 1);
    EXPECT_EQ(KeyValueStore::GetInt("GraphicsSetting.Graphics"), 3);
    EXPECT_EQ(Shader::GlobalMaximumLOD(), 800);
    EXPECT_EQ(Screen::Height(), 2960);

    // A scale of 0.5 is not used: the setting ends at 0.9, which gives 1440 * 0.9 = 1296 and 2960
    // * 0.9 = 2664.
    KeyValueStore::SetFloat("GraphicsSetting.ResolutionScaleLow", 0.5f);
    high->SetResolution(false);
    RunFrames(3);
    EXPECT_EQ(GraphicsSetting::ResolutionScaleLow, 0.9f);
    EXPECT_EQ(Screen::Width(), 1296);
    EXPECT_EQ(Screen::Height(), 2664);

    // The stored 0 asks for the reduced size, which would be 648 x 1152, but a screen of this
    // height is left as it is.
    KeyValueStore::SetInt("GraphicsSetting.RawResolution", 0);
    Start(720, 1280);
    EXPECT_EQ(Screen::Height(), 1280) << "a screen up to the design height keeps its size";
}

TEST_F(GraphicsLevelTest, LevelAndQualityMarksHideTheirObjects) {
    const auto performer = Start(1080, 1920);
    const auto marked = New<SceneObject>("Marked");
    // Inactive until its level is set, because the mark hides its object when it becomes active.
    marked->SetActive(false);
    const auto behaviour = marked->AddComponent<ZqPlugins::GraphicLevelBehaviour>();
    // The start graded the phone 3. A mark shows its object up to the current level, so 2 is shown
    // and 4 is not.
    behaviour->glLevel = 2;
    EXPECT_TRUE(performer->QueryActivityByGraphicLevel(behaviour));
    behaviour->glLevel = 4;
    EXPECT_FALSE(performer->QueryActivityByGraphicLevel(behaviour));
    marked->SetActive(true);
    EXPECT_FALSE(marked->ActiveSelf());

    const auto tag = Spawn<HighQualityTag>("Fancy");
    EXPECT_FALSE(tag->sceneObject().ActiveSelf());
}

} // namespace
} // namespace Testing
