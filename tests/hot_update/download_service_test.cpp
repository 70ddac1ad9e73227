/*
 * Tests a download service against local servers, with real files in a scratch folder, and checks
 * its size planning by itself. The fixture's Start passes callbacks that append to starts, ends
 * and errors; the tests run frames until an answer is in one of those lists and then compare the
 * lists, the files and the ranges that the server was asked for. Beside the destination the
 * service keeps a .ctmp file with the data and a .ccfg file with the progress. Some tests write
 * these two by hand to stage an interrupted download, and others check that they are gone.
 */
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "client/client_application.h"
#include "core/system_package.h"
#include "core/utils/files/file_utils.h"
#include "hot_update/update_fixtures.h"
#include "net/download/http_download_service.h"
#include "net/local_servers.h"
#include "platform_bridge/native/native.h"
#include "runtime/lifetime.h"
#include "support/engine_test.h"
#include "ui/popups/dialog.h"
#include "ui/popups/pop_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr int MiB = 1'048'576;

TEST(DownloadPlanning, FragmentSizesAndWorkerCountsFollowTheFileSize) {
    EXPECT_EQ(HttpDownloadService::FlagmentSizeFor(30 * MiB), 2 * MiB);
    // Files of up to 524,288 bytes stay in one piece. The value 4,194,305 is one byte past 4 MiB
    // and holds the step to 1 MiB fragments in place.
    EXPECT_EQ(HttpDownloadService::FlagmentSizeFor(300'000), 300'000);
    EXPECT_EQ(HttpDownloadService::FlagmentSizeFor(524'288), 524'288);
    EXPECT_EQ(HttpDownloadService::FlagmentSizeFor(4'194'305), MiB);
    EXPECT_EQ(HttpDownloadService::FlagmentSizeFor(200 * MiB), 8 * MiB);
    // The 15 matches the 30 MiB file above cut into 2 MiB fragments. A request for 0 leaves the
    // choice to the service, which takes 5 workers for 15 and 1 for 2. A request for 20 is held to
    // 8, and to 1 when there is one fragment.
    EXPECT_EQ(HttpDownloadService::WorkerCountFor(4, 15), 4);
    EXPECT_EQ(HttpDownloadService::WorkerCountFor(0, 15), 5);
    EXPECT_EQ(HttpDownloadService::WorkerCountFor(20, 15), 8);
    EXPECT_EQ(HttpDownloadService::WorkerCountFor(20, 1), 1);
    EXPECT_EQ(HttpDownloadService::WorkerCountFor(0, 2), 1);
}

TEST(DownloadPlanning, ParentFoldersAreMadeForRelativeAndAbsolutePaths) {
    ScratchFolder scratch;
    const fs::path before = fs::current_path();
    fs::current_path(scratch.Path());
    HttpDownloadService::CreateAllParentDirs("a/b/c.bin");
    // The working directory belongs to the whole process, so it is put back before the checks,
    // which use full paths.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_directory(scratch / "a" / "b"));
    // The last part of the path is the file's name. A folder made under that name would stand in
    // the way of the file.
    EXPECT_FALSE(fs::exists(scratch / "a" / "b" / "c.bin"));
    HttpDownloadService::CreateAllParentDirs((scratch / "x" / "y" / "z.bin").string());
    EXPECT_TRUE(fs::is_directory(scratch / "x" / "y"));
}

/// The retry dialog's template: its text and a confirm button.
const char* const DialogTemplatePath =
    "bundles/prefab/common/dialog_confirm_cancel_ui.vexpak/Dialog_Confirm_Cancel_UI.template";
// The names in GameObjectLst must match those of the children below, so rename them together.
const char* const DialogTemplate = R"({
    "name": "Dialog_Confirm_Cancel_UI",
    "components": {"RectTransform": {}, "GameObjectList": {"GameObjectLst": ["content", "confirm", "cancel"]}},
    "children": [
        {"name": "content", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "confirm", "components": {"RectTransform": {}},
         "children": [{"name": "Label", "components": {"RectTransform": {}, "Text": {}}}]},
        {"name": "cancel", "components": {"RectTransform": {}},
         "children": [{"name": "Label", "components": {"RectTransform": {}, "Text": {}}}]}
    ]
})";

class DownloadServiceThreads : public EngineTest {
protected:
    DownloadServiceThreads() {
        // The package with the dialog is in place before the application is spawned.
        Pack(SystemPackage({{DialogTemplatePath, DialogTemplate}}));
        Spawn<ClientApplication>("System");
        // The device's answer stands in for Java's, which these tests do not start.
        Native::SetReportedAvailableSize(std::int64_t{1} << 40);
        // While this callback is set, failures land in the list; the dialog test clears it to get
        // the retry dialog instead.
        service->errorCall = [this](const std::string& des) { errors.push_back(des); };
    }

    ~DownloadServiceThreads() override {
        // The callbacks capture this fixture, and the lists they fill are destroyed before the
        // service, being declared after it. Closing here stops the service while the lists still
        // exist.
        service->close();
        Native::SetReportedAvailableSize(std::nullopt);
    }

    // A totalSize of 0 leaves the service to learn the length from the server. Tests whose server
    // never gives one, or that depend on the size being known beforehand, pass it. With a crc of 0
    // the tests expect no checksum failure.
    void Start(const std::string& url, std::uint32_t crc, int totalSize = 0) {
        service->startDownloadService(
            url, dest.string(), totalSize, 4,
            [this](int fragments, int, const std::string&) { starts.push_back(fragments); }, {},
            [this](int downloaded, int total, const std::string& des) {
                ends.push_back(des + " " + std::to_string(downloaded) + "/" + std::to_string(total));
            },
            nullptr, 0.1f, crc);
    }

    [[nodiscard]] bool RunToAnAnswer() {
        // The lists are never cleared, so after a restart an old error would end this wait at
        // once. Tests that restart after a recorded error therefore wait for a second one by
        // count.
        return RunUntil([this] { return !ends.empty() || !errors.empty(); });
    }

    /// The bytes of a run of the file that a progress file says are present.
    static std::string Record(int index, int size, int start, int downloaded) {
        std::string record;
        // Five 32-bit fields, lowest byte first, make 20 bytes. The fourth is the last byte of the
        // run, inclusive: Record(2, 524'288, 1'048'576, 1000) ends at 1,572,863 and says that its
        // first 1000 bytes are present.
        for (int field : {index, size, start, start + size - 1, downloaded}) {
            for (int shift = 0; shift < 32; shift += 8) {
                record.push_back(static_cast<char>(static_cast<std::uint32_t>(field) >> shift));
            }
        }
        return record;
    }

    static std::string ProgressHeader(const std::string& url, int count) {
        std::string header;
        // Twelve bytes in the same byte order, with the records directly after them. The second
        // field is derived from the address, so a test must build the header from the same URL
        // that it passes to Start. The cast to unsigned gives plain bits even if that value is
        // negative.
        for (int field : {2, FlagmentManager::GuidOf(url), count}) {
            for (int shift = 0; shift < 32; shift += 8) {
                header.push_back(static_cast<char>(static_cast<std::uint32_t>(field) >> shift));
            }
        }
        return header;
    }

    Ref<HttpDownloadService> service = New<HttpDownloadService>();
    fs::path dest = scratch / "out" / "package.zip";
    std::vector<int> starts;
    std::vector<std::string> ends;
    std::vector<std::string> errors;
};

TEST_F(DownloadServiceThreads, AFileIsFetchedInRangesCheckedAndPutInPlace) {
    NginxServer nginx;
    // At 512 KiB a fragment, this length makes six whole fragments and a seventh of 12,345 bytes,
    // hence the 7 expected in starts.
    const std::string content = RandomText(3 * MiB + 12'345, 1);
    WriteFile(nginx.Root() / "package.zip", content);
    WriteFile(dest, "the old package");
    Start(nginx.HttpUrl("/package.zip"), Crc32(AsBytes(content)));
    ASSERT_TRUE(RunToAnAnswer());
    EXPECT_TRUE(errors.empty());
    EXPECT_THAT(starts, ElementsAre(7));
    EXPECT_THAT(ends, ElementsAre("Download Finish " + std::to_string(content.size()) + "/" +
                                  std::to_string(content.size())));
    EXPECT_EQ(ReadFile(dest), content);
    EXPECT_FALSE(fs::exists(dest.string() + ".ccfg"));
    EXPECT_FALSE(fs::exists(dest.string() + ".ctmp"));
    // A late tick writes no progress file after the end.
    RunFrames(10);
    EXPECT_FALSE(fs::exists(dest.string() + ".ccfg"));
}

TEST_F(DownloadServiceThreads, ARunResumesFromTheProgressFileAndAsksForNoRecordedByte) {
    const std::string content = RandomText(2 * MiB, 2);
    RangeServer server(content);
    // Four fragments of 512 KiB; the first whole and 1000 bytes of the third are recorded.
    std::string data(content.size(), '\0');
    data.replace(0, 524'288, content.substr(0, 524'288));
    data.replace(1'048'576, 1000, content.substr(1'048'576, 1000));
    fs::create_directories(dest.parent_path());
    WriteFile(dest.string() + ".ctmp", data);
    WriteFile(dest.string() + ".ccfg", ProgressHeader(server.Url(), 4) + Record(0, 524'288, 0, 524'288) +
                                           Record(1, 524'288, 524'288, 0) +
                                           Record(2, 524'288, 1'048'576, 1000) +
                                           Record(3, 524'288, 1'572'864, 0));
    // The checksum covers the recorded bytes as well, so it would expose a resume that damaged
    // them.
    Start(server.Url(), Crc32(AsBytes(content)));
    ASSERT_TRUE(RunToAnAnswer());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReadFile(dest), content);
    auto ranges = server.TakeRanges();
    // Several workers ask at once and in no fixed order, so the ranges are sorted first. The first
    // fragment must not appear, and the third must begin at 1,048,576 + 1000 = 1,049,576.
    std::sort(ranges.begin(), ranges.end());
    EXPECT_THAT(ranges, ElementsAre(ByteSpan{524'288, 1'048'575}, ByteSpan{1'049'576, 1'572'863},
                                    ByteSpan{1'572'864, 2'097'151}));
}

TEST_F(DownloadServiceThreads, ACutConnectionKeepsWhatItReadAndTheNextAttemptAsksForTheRest) {
    const std::string content = RandomText(300'000, 7);
    // The server cuts each answer after 50,000 bytes. The file is small enough for one fragment,
    // so the requests come one after another and can be compared unsorted. A run makes three
    // attempts, from 0, 50,000 and 100,000, before it reports the error.
    RangeServer server(content, 0, std::chrono::milliseconds(0), 50'000);
    WriteFile(dest, "the old package");
    Start(server.Url(), Crc32(AsBytes(content)), static_cast<int>(content.size()));
    ASSERT_TRUE(RunToAnAnswer());
    EXPECT_THAT(errors, ElementsAre("Network exception, please try again!"));
    EXPECT_EQ(ReadFile(dest), "the old package");
    EXPECT_THAT(server.TakeRanges(),
                ElementsAre(ByteSpan{0, 299'999}, ByteSpan{50'000, 299'999}, ByteSpan{100'000, 299'999}));

    // The retry dialog's restart goes on from there.
    service->restartDownloadService(false);
    // The restart goes on from 150,000, and its third attempt gets the last 50,000 bytes, so the
    // file completes just before the run would fail. Waiting for a second error too ends the wait
    // early if it does fail.
    ASSERT_TRUE(RunUntil([this] { return !ends.empty() || errors.size() == 2; }));
    EXPECT_THAT(server.TakeRanges(), ElementsAre(ByteSpan{150'000, 299'999}, ByteSpan{200'000, 299'999},
                                                 ByteSpan{250'000, 299'999}));
    EXPECT_THAT(ends, ElementsAre("Download Finish 300000/300000"));
    EXPECT_EQ(ReadFile(dest), content);
    TakeErrors();
}

TEST_F(DownloadServiceThreads, ProgressThatDoesNotFitTheDataFileStartsAfresh) {
    const std::string content = RandomText(600'000, 3);
    RangeServer server(content);
    fs::create_directories(dest.parent_path());
    // A longer stale data file, and a record of another length claiming it complete.
    WriteFile(dest.string() + ".ctmp", std::string(900'000, 'x'));
    // The URL matches, so the lengths alone give the record away: it claims 800,000 bytes, the
    // data file holds 900,000 and the server has 600,000. No checksum is given, so the comparison
    // of the content below must catch stale bytes, including a tail left past 600,000.
    WriteFile(dest.string() + ".ccfg", ProgressHeader(server.Url(), 1) + Record(0, 800'000, 0, 800'000));
    Start(server.Url(), 0);
    ASSERT_TRUE(RunToAnAnswer());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReadFile(dest), content);
    TakeErrors();
}

TEST_F(DownloadServiceThreads, ACrcMismatchLeavesNeitherFileAndTheOldOneIntact) {
    NginxServer nginx;
    WriteFile(nginx.Root() / "package.zip", RandomText(100'000, 4));
    WriteFile(dest, "the old package");
    Start(nginx.HttpUrl("/package.zip"), 0x12345678);
    ASSERT_TRUE(RunToAnAnswer());
    // The extra frames give a late success or a second error the chance to show itself.
    RunFrames(5);
    EXPECT_THAT(errors, ElementsAre("Failed to verify CRC, please try again!"));
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(ReadFile(dest), "the old package");
    // Both working files must go after a mismatch; otherwise the next attempt would resume from
    // complete but wrong data and fail again.
    EXPECT_FALSE(fs::exists(dest.string() + ".ccfg"));
    EXPECT_FALSE(fs::exists(dest.string() + ".ctmp"));
    // The console names the file, the CRC expected and the CRC found.
    const std::string crc = FileUtils::getCRCString((nginx.Root() / "package.zip").string());
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("12345678"), HasSubstr(crc),
                                                HasSubstr(dest.string() + ".ctmp"))));
}

TEST_F(DownloadServiceThreads, AFailureIsAnsweredOnceUntilARestart) {
    ScriptedServer missing([](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (connection.ReadRequest(request)) {
            connection.Respond(404, "");
        }
    });
    // Two fragments, so that two workers fail together.
    Start(missing.Url("/package.zip"), 0, 2 * MiB);
    ASSERT_TRUE(RunToAnAnswer());
    // These frames leave time for the other worker's failure, which must not add a second entry.
    RunFrames(20);
    EXPECT_THAT(errors, ElementsAre("Network request exception, please try again!"));
    EXPECT_TRUE(service->isError());
    service->restartDownloadService(false);
    // The restart clears the error state at once, before the new run has an answer. That run's
    // failure is then reported as a new one.
    EXPECT_FALSE(service->isError());
    ASSERT_TRUE(RunUntil([this] { return errors.size() == 2; }));
    TakeErrors();
}

TEST_F(DownloadServiceThreads, ARestartFromInsideTheErrorCallbackStillHearsTheRestartedRunFail) {
    ScriptedServer missing([](ScriptedConnection& connection) {
        ReceivedRequest request;
        if (connection.ReadRequest(request)) {
            connection.Respond(404, "");
        }
    });
    service->errorCall = [this](const std::string& des) {
        errors.push_back(des);
        // Only the first failure restarts. The server refuses every request, so restarting each
        // time would never end.
        if (errors.size() == 1) {
            service->restartDownloadService(false);
        }
    };
    Start(missing.Url("/package.zip"), 0, 1000);
    // The restart happens while the service is still inside its own error call. If the service
    // marked the failure as answered after the callback returned, it would silence the new run,
    // and this wait would not see a second error.
    ASSERT_TRUE(RunUntil([this] { return errors.size() == 2; })) << errors.size();
    RunFrames(10);
    EXPECT_EQ(errors.size(), 2U);
    EXPECT_TRUE(service->isError());
    TakeErrors();
}

TEST_F(DownloadServiceThreads, WithoutAnErrorCallbackOneRetryDialogAsksAndItsConfirmResumes) {
    const auto root = New<SceneObject>("SystemPopList");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    const auto stack = New<PopManager>();
    stack->Initialize(Ref<Transform>(root->transform()));
    stack->isOpenBlur = false;
    PopLayout::StackFor = [stack](bool isSystemDialog) { return isSystemDialog ? stack : nullptr; };
    // The hook is shared beyond this test and holds the stack. Clearing it through a scope guard
    // also covers an ASSERT that returns early.
    const ScopeExit noStack([] { PopLayout::StackFor = nullptr; });
    service->errorCall = nullptr;
    NginxServer nginx;
    const std::string content = RandomText(2 * MiB, 6);

    // Two fragments of a file that is not there yet fail together.
    Start(nginx.HttpUrl("/package.zip"), Crc32(AsBytes(content)), 2 * MiB);
    ASSERT_TRUE(RunUntil([&] { return stack->getPopCount() == 1 && service->isError(); }));
    // The second worker's failure has time to arrive here, and it must not open another dialog.
    RunFrames(20);
    ASSERT_EQ(stack->getPopCount(), 1);
    const Ref<Dialog> dialog = stack->GetTopPopLayout().As<Dialog>();
    ASSERT_TRUE(dialog);
    // The name carries the service's own ID_HASH, which ties the dialog to the service that asked
    // for it.
    EXPECT_EQ(dialog->Name(), service->IDFlag_NotifyRetryDialog());
    EXPECT_EQ(dialog->Name(),
              "NotifyRetryDialog@HttpDownloadService ID_HASH:" + std::to_string(service->ID_HASH()));

    // The file appears only now, so the failures before were real and the confirm button alone
    // starts the run that succeeds.
    WriteFile(nginx.Root() / "package.zip", content);
    dialog->confirm();
    ASSERT_TRUE(RunToAnAnswer());
    EXPECT_THAT(ends, ElementsAre("Download Finish " + std::to_string(content.size()) + "/" +
                                  std::to_string(content.size())));
    EXPECT_EQ(ReadFile(dest), content);
    EXPECT_FALSE(service->isError());
    EXPECT_EQ(stack->getPopCount(), 0);
    TakeErrors();
}

TEST_F(DownloadServiceThreads, TooLittleSpaceIsReportedWithTheMissingMegabytes) {
    Native::SetReportedAvailableSize(40'000);
    // The server is never needed: the size is known beforehand, and the shortage has to be
    // reported before any connection matters.
    Start("http://127.0.0.1:9/package.zip", 0, 3'500'000);
    ASSERT_TRUE(RunToAnAnswer());
    // With 1,000,000 usable bytes beyond the reserve, a file of 3,500,000 lacks 2,500,000, which
    // rounds up to the 3M in the second message. The first message, for 40,000 bytes of space,
    // names no amount.
    Native::SetReportedAvailableSize(1'000'000 + HttpDownloadService::ReservedSpace);
    service->restartDownloadService(false);
    ASSERT_TRUE(RunUntil([this] { return errors.size() == 2; }));
    EXPECT_THAT(errors,
                ElementsAre("Storage space is seriously insufficient. Please clean it up and try again!",
                            "Storage space is seriously insufficient. Please clean it up 3M and try again "));
    // The missing data file shows that the space is checked before anything is created.
    EXPECT_FALSE(fs::exists(dest.string() + ".ctmp"));
}

TEST_F(DownloadServiceThreads, AFileThatCannotBePutInPlaceIsAFailure) {
    NginxServer nginx;
    WriteFile(nginx.Root() / "package.zip", RandomText(1000, 5));
    // The destination is a folder with a file in it, which no rename replaces.
    WriteFile(dest / "inside.txt", "kept");
    Start(nginx.HttpUrl("/package.zip"), 0);
    ASSERT_TRUE(RunToAnAnswer());
    RunFrames(5);
    EXPECT_THAT(errors, ElementsAre("Failed to save the downloaded file, please try again!"));
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(ReadFile(dest / "inside.txt"), "kept");
}

} // namespace
} // namespace Testing
