/*
 * Exercises the JSON loaders of FileUtils against a local nginx and checks what reaches their
 * callbacks, the disk and the log. A test puts files under the server's root, starts a load and
 * then runs frames with RunUntil, because the result arrives later and not from the call itself.
 * Record gathers the results in one list whose length tells the test which load has finished, so
 * loads run one after another. The last test uses its own throwing callback and watches the script
 * error hook instead.
 */
#include "bundle/zip_archive.h"
#include "client/client_application.h"
#include "core/log/lua_exception_report.h"
#include "core/system_package.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/text/text_hash.h"
#include "net/net_test.h"
#include "runtime/boxes.h"
#include "runtime/errors.h"

namespace Testing {
namespace {

using namespace ZqFrame;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// nginx beside the system object, whose main-thread batch the workers answer through.
class JsonDownloadThreads : public NetTest {
protected:
    JsonDownloadThreads() {
        // The system object starts the services, which read the package.
        Pack(SystemPackage());
        Spawn<ClientApplication>("System");
    }

    /// The answers that callbacks got, in order.
    FileUtils::JsonCallback Record() {
        // The lambda holds the fixture's address, so a load must have answered before its test
        // ends.
        return [this](const Engine::Value& value) { answers.push_back(value); };
    }

    // Expects a parsed object; answers of failed loads are tested with IsNil and not passed here.
    static int Faces(const Engine::Value& value) {
        return value.AsObject<Engine::Map>()->GetItem("faces").As<int>();
    }

    std::vector<Engine::Value> answers;
};

TEST_F(JsonDownloadThreads, AFetchedTextArrivesParsedOrAsNothingWhenTheRequestFails) {
    WriteFile(nginx.Root() / "dice.json", R"({"faces": 6})");
    WriteFile(nginx.Root() / "broken.json", "{");
    FileUtils::GetJsonFromWebRequest(nginx.HttpUrl("/dice.json"), Record());
    // The fatal assertion leaves the test when no answer came, so the index below cannot run past
    // the list.
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(Faces(answers[0]), 6);

    FileUtils::GetJsonFromWebRequest(nginx.HttpUrl("/missing.json"), Record());
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1].IsNil());

    // An answer that is not JSON is reported with its address, on the console and in the log.
    FileUtils::GetJsonFromWebRequest(nginx.HttpUrl("/broken.json"), Record());
    // A body that fails to parse gives no callback, so the wait watches the log instead of the
    // list.
    ASSERT_TRUE(RunUntil([&] { return FrameworkLog().find("parse error") != std::string::npos; }));
    // The extra frames give a late callback time to show up before the count is checked to be
    // still 2.
    RunFrames(10);
    EXPECT_EQ(answers.size(), 2u);
    const std::string report =
        "GetJsonFromWebRequest: the answer from " + nginx.HttpUrl("/broken.json") + " is not JSON: ";
    EXPECT_THAT(FrameworkLog(), HasSubstr(report));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith(report)));
}

TEST_F(JsonDownloadThreads, ASecondLoadReadsTheCopyCachedUnderTheSameName) {
    WriteFile(nginx.Root() / "dice.json", R"({"faces": 6})");
    const std::string url = nginx.HttpUrl("/dice.json");
    const std::string cachePath = (scratch / "cache/dice.json").string();
    FileUtils::loadJsonFromHttpOrCache(url, cachePath, Record(), false);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(Faces(answers[0]), 6);
    // The cache name is the path followed by the URL's hash as a signed decimal. The cast matters
    // for hashes with the top bit set: 0xFFFFFFFF would end the name in "-1", not "4294967295".
    const std::string cached = cachePath + std::to_string(static_cast<std::int32_t>(TextHash(url)));
    EXPECT_EQ(ReadFile(cached), R"({"faces": 6})");

    // With the served file gone, a second answer of 6 can only come from the cached copy.
    fs::remove(nginx.Root() / "dice.json");
    FileUtils::loadJsonFromHttpOrCache(url, cachePath, Record(), false);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(Faces(answers[1]), 6);

    // The cache path is the same but the URL differs, so the hash suffix differs too and the dice
    // copy is not picked up; the failed request then answers nil.
    FileUtils::loadJsonFromHttpOrCache(nginx.HttpUrl("/gone.json"), cachePath, Record(), false);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }));
    EXPECT_TRUE(answers[2].IsNil());
}

TEST_F(JsonDownloadThreads, AZippedDownloadIsUnpackedBesideItsCacheAndMoved) {
    const Engine::Bytes archive =
        Engine::ZipArchive::Write({{"table.json", Engine::ToBytes(R"({"faces": 20})")}});
    WriteFile(nginx.Root() / "table.zip", Engine::AsText(archive));
    const std::string cachePath = (scratch / "cache/table.json").string();
    const std::string savePath = cachePath + "-saved";
    FileUtils::loadJsonFromHttpAnsyn(nginx.HttpUrl("/table.zip"), cachePath, savePath, Record(), true);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(Faces(answers[0]), 20);
    // The unpacked JSON ends up at the save path and nothing stays at the cache path, so it was
    // moved, not copied.
    EXPECT_TRUE(FileUtils::Exists(savePath));
    EXPECT_FALSE(FileUtils::Exists(cachePath));

    WriteFile(nginx.Root() / "plain.txt", "not json");
    // Unlike GetJsonFromWebRequest, this loader does call back when the text is not JSON, with
    // nil, and it logs the URL.
    FileUtils::loadJsonFromHttpAnsyn(nginx.HttpUrl("/plain.txt"), cachePath, cachePath + "-plain", Record(),
                                     false);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1].IsNil());
    EXPECT_THAT(FrameworkLog(),
                HasSubstr("loadJsonFromHttpAnsyn GetJsonFromFile: url:" + nginx.HttpUrl("/plain.txt")));
}

TEST_F(JsonDownloadThreads, ACallbackThatThrowsIsLoggedAndReportedToTheScripts) {
    WriteFile(nginx.Root() / "dice.json", R"({"faces": 6})");
    std::vector<std::string> reported;
    // This is a reference to a static hook, so the assignment below stays in force after the test
    // unless it is undone.
    auto& report = LuaFramework::LuaExceptionReport::LuaExceptionCallback;
    report = [&](const std::string& message) { reported.push_back(message); };
    const std::string cachePath = (scratch / "cache/dice.json").string();
    FileUtils::loadJsonFromHttpAnsyn(
        nginx.HttpUrl("/dice.json"), cachePath, cachePath + "-saved",
        [](const Engine::Value&) { throw Engine::FormatError("no table"); }, false);
    // The outcome is kept in a variable so that the hook can be cleared before the assertion. A
    // failing ASSERT_TRUE returns at once and would leave the hook pointing at the destroyed local
    // list.
    const bool arrived = RunUntil([&] { return !reported.empty(); });
    report = nullptr;
    ASSERT_TRUE(arrived);
    EXPECT_EQ(reported, std::vector<std::string>{"loadJsonFromHttpAnsyn: no table"});
    EXPECT_THAT(FrameworkLog(), HasSubstr("loadJsonFromHttpAnsyn callback: url:" +
                                          nginx.HttpUrl("/dice.json") + "  no table"));
}

} // namespace
} // namespace Testing
