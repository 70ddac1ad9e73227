#include "core/config/build.h"
#include "core/config/game_environment.h"
#include "core/objects/zq_behaviour.h"
#include "net/version/version_info.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqPlugins::GameEnvironment;
using ZqPlugins::VersionInfo;

class VersionInfoTest : public EngineTest {
protected:
    VersionInfoTest() {
        Pack({{"streaming/Version.ini",
               "PackageVersionName = 2.1.0\nAssemblyVersionName=2.1.0.4\nIsPreview=True\n"
               "ChannelType = Google Play \r\n"}},
             {}, 2'010'003);
        root = GameEnvironment::AssetRootPath();
        WriteFile(root + "AssetBundles/Android/ui", "downloaded");
    }

    void Initialize() {
        const Ref<ZqFrame::ZqBehaviour> runner = Spawn<ZqFrame::ZqBehaviour>();
        const RoutineHandle routine = runner->StartRoutine(VersionInfo::Initialize());
        ASSERT_TRUE(RunUntil([&] { return routine->IsDone(); }));
    }

    bool DownloadsRemain() const { return std::filesystem::exists(root + "AssetBundles/Android/ui"); }

    std::string root;
};

TEST_F(VersionInfoTest, ReadsThePackagedFilesAndKeepsDownloadsMadeForThisPackage) {
    Initialize();
    EXPECT_EQ(VersionInfo::PackageVersionName(), "2.1.0");
    EXPECT_EQ(VersionInfo::PackageVersionCode(), 2'010'000);
    EXPECT_EQ(VersionInfo::AssemblyVersionCode(), 2'010'004);
    EXPECT_EQ(VersionInfo::ChannelType(), "Google Play");
    EXPECT_FALSE(VersionInfo::IsPreview());
    EXPECT_EQ(VersionInfo::ResourceVersionName(), "2.1.0.3");
    EXPECT_EQ(VersionInfo::ResourceVersionCode(), 2'010'003);
    EXPECT_EQ(VersionInfo::BuildMode(), "");
    EXPECT_TRUE(DownloadsRemain());
    EXPECT_THAT(messages, testing::Contains("VersionInfo:ChannelType----value:Google Play"));
}

TEST_F(VersionInfoTest, ADownloadedResourceFileHoldsOnlyForItsOwnPackage) {
    WriteFile(root + "Resource.ini_", "ResourceVersionName=2.1.0.9\nBaseVersionName=2.1.0\n");
    Initialize();
    EXPECT_EQ(VersionInfo::ResourceVersionCode(), 2'010'009);
    EXPECT_TRUE(DownloadsRemain());

    WriteFile(root + "Resource.ini_", "ResourceVersionName=2.0.0.9\nBaseVersionName=2.0.0\n");
    Initialize();
    EXPECT_EQ(VersionInfo::ResourceVersionName(), "2.1.0.3");
    EXPECT_FALSE(DownloadsRemain());
    EXPECT_FALSE(std::filesystem::exists(root + "Resource.ini_"));
    EXPECT_TRUE(std::filesystem::is_directory(root));
}

TEST_F(VersionInfoTest, WipesDownloadsWhenThePackagedFilesDisagreeOrCannotBeRead) {
    WriteFile(scratch / "package/assets/Resource.ini",
              "ResourceVersionName=1.0.0.1\nBaseVersionName=1.9.0\n");
    Initialize();
    EXPECT_FALSE(DownloadsRemain());
    EXPECT_EQ(VersionInfo::ResourceVersionName(), "1.0.0.1");

    WriteFile(root + "AssetBundles/Android/ui", "downloaded");
    std::filesystem::remove(scratch / "package/assets/Version.ini");
    Initialize();
    EXPECT_EQ(VersionInfo::PackageVersionName(), "2.1.0") << "An unreadable file leaves the table as it was.";
    EXPECT_FALSE(DownloadsRemain());
}

using PackedVersionFiles = EngineTest;

TEST_F(PackedVersionFiles, ThePackerWritesTheVersionFilesThatStartUpReads) {
    Pack({}, {}, 1'020'304);
    const auto version = VersionInfo::ParsePairs(ReadFile(scratch / "package/assets/Version.ini"));
    const auto resource = VersionInfo::ParsePairs(ReadFile(scratch / "package/assets/Resource.ini"));
    EXPECT_EQ(version.find("BuildMode")->second, ZqFrame::Build::BuildName());
    EXPECT_EQ(version.find("PackageVersionName")->second, resource.find("BaseVersionName")->second);
    EXPECT_EQ(resource.find("ResourceVersionName")->second, "1.2.3.4");
}

TEST(VersionFiles, ReadLineByLine) {
    const auto pairs = VersionInfo::ParsePairs("  Key One =  a value with spaces \r\nEmpty=\nNext=1\n"
                                               "no equals here\nKey One=later\nx=y=z\n");
    std::vector<std::pair<std::string, std::string>> read(pairs.begin(), pairs.end());
    EXPECT_THAT(read, testing::ElementsAre(std::pair<std::string, std::string>{"Key One", "later"},
                                           std::pair<std::string, std::string>{"Next", "1"},
                                           std::pair<std::string, std::string>{"x", "y=z"}));

    struct Case {
        std::string name;
        int code;
    };
    for (const Case& expected :
         {Case{"", 0}, Case{"abc", 0}, Case{"1.x.3", 1'000'300}, Case{"1.2.3", 1'020'300},
          Case{"2.10.5.7", 2'100'507}, Case{"1.0.0.1.1", 1'000'002}, Case{" 1 . -1", 990'000},
          Case{"1.0.0.0.0.9", 1'000'000}}) {
        EXPECT_EQ(VersionInfo::ParseVersion(expected.name), expected.code) << expected.name;
    }
}

} // namespace
} // namespace Testing
