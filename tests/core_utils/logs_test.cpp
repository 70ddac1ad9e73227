/*
 * Tests the zip writing under the log reports from the bottom up: ZipWriter alone, then ZipHelper
 * packing whole day folders, then LogReportMgr building an archive in steps spread over frames.
 * Archives are mostly judged by the unzip command line tool, so that reader and writer do not
 * share code, and otherwise by ZipArchive. The ZipHelper fixture makes day folders with chosen
 * ages inside the real log folder, where the running log also writes, so tests either name a start
 * day or allow for today's file. Stepped archives are driven by Build, or by a spawned behaviour
 * where the screen is captured.
 */
#include "bundle/zip_archive.h"
#include "core/log/diagnostic.h"
#include "core/objects/zq_behaviour.h"
#include "core/routines/routine.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/logs/log_report_mgr.h"
#include "core/utils/logs/zip_helper.h"
#include "core/utils/logs/zip_writer.h"
#include "host/application.h"
#include "host/window.h"
#include "runtime/text.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// Defined only for builds with AddressSanitizer. The conditions are nested because a compiler
// without __has_feature could not parse a single line that both tests for it and calls it.
#define PELINDRA_LEAK_CHECKS 1
#endif
#endif

namespace Testing {
namespace {

using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
namespace fs = std::filesystem;

// A non-zero exit code marks the test as failed but does not stop it, and the output is still
// returned. Callers put paths in single quotes, so a path must not contain one.
std::string Shell(const std::string& command) {
    const CommandResult result = RunCommand(command);
    EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.output;
    return result.output;
}

/// The entry names that unzip lists, after it has tested every entry.
std::vector<std::string> UnzipNames(const fs::path& archive) {
    EXPECT_THAT(Shell("unzip -t '" + archive.string() + "'"), HasSubstr("No errors detected"));
    std::vector<std::string> names = Engine::Split(Shell("unzip -Z1 '" + archive.string() + "'"), "\n");
    // The listing ends with a newline, so the split leaves an empty last piece: "a\nb\n" gives
    // "a", "b" and "".
    names.pop_back();
    return names;
}

// Random lowercase letters compress only moderately, to somewhat under two thirds, since one of 26
// letters needs about 4.7 of its 8 bits. The size therefore shrinks but stays large, and a fixed
// seed repeats the same text on each run.
Engine::Bytes RandomText(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Engine::Bytes bytes(count);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>('a' + random() % 26);
    }
    return bytes;
}

TEST(ZipWriter, WritesArchivesThatUnzipReadsBack) {
    const ScratchFolder folder;
    const Engine::Bytes text = RandomText(100'000, 4);
    ZipWriter writer = ZipWriter::ToFile((folder / "out.zip").string());
    writer.AddEntry("day/骰子.txt", Engine::AsBytes("dice"), Engine::DateTime(2024, 3, 9, 14, 5, 58), 9);
    // Level 0 stores the bytes uncompressed, which is why the count checked below must exceed
    // 100,000.
    writer.AddEntry("stored.bin", text, Engine::DateTime(2024, 3, 9, 14, 6, 0), 0);
    // Covers two edges at once: an entry without content, and a date before 1980, where the zip
    // format's own dates begin.
    writer.AddEntry("empty", {}, Engine::DateTime(1970, 1, 1), 5);
    const std::int64_t beforeDirectory = writer.BytesWritten();
    EXPECT_GT(beforeDirectory, 100'000);
    // Finish adds the archive's directory, without which readers cannot list the entries; the file
    // therefore grows past the count taken before.
    writer.Finish();
    EXPECT_GT(static_cast<std::int64_t>(fs::file_size(folder / "out.zip")), beforeDirectory);

    EXPECT_THAT(UnzipNames(folder / "out.zip"), ElementsAre("day/骰子.txt", "stored.bin", "empty"));
    EXPECT_EQ(Shell("unzip -p '" + (folder / "out.zip").string() + "' 'day/骰子.txt'"), "dice");
    EXPECT_THAT(Shell("unzip -l '" + (folder / "out.zip").string() + "'"), HasSubstr("2024-03-09 14:05"));
    Shell("unzip -q '" + (folder / "out.zip").string() + "' stored.bin -d '" + (folder / "out").string() +
          "'");
    EXPECT_EQ(ReadFile(folder / "out/stored.bin"), Engine::AsText(text));

    ZipWriter memory = ZipWriter::ToMemory();
    memory.AddEntry("a", text, Engine::DateTime::Now(), 9);
    memory.Finish();
    const Engine::ZipArchive archive(memory.Content());
    EXPECT_EQ(archive.Read(0), text);
    EXPECT_LT(memory.Content().size(), text.size());
}

class ZipHelperTest : public EngineTest {
protected:
    static fs::path LogFolder() { return Diagnostic::LogFileName(); }

    /// A day folder with the given age in days and its files.
    static void MakeDay(const std::string& name, int daysOld, const Files& files) {
        WriteFiles(LogFolder() / name, files);
        // The time is set after the files are written, because creating files in a folder renews
        // its modification time.
        fs::last_write_time(LogFolder() / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(24 * daysOld));
    }
};

TEST_F(ZipHelperTest, PacksTheNewestDayFoldersWithoutMetaFiles) {
    Diagnostic::Log("a line of today", true);
    const std::string today = Diagnostic::CurrentFilePath();
    MakeDay("2024_03_07", 5, {{"10_00_00", "oldest"}});
    MakeDay("2024_03_08", 4, {{"11_00_00", "older"}, {"x.meta", "meta"}, {"sub/12_00_00", "nested"}});
    const std::string zip = (scratch / "logs.zip").string();

    // Asks for two folders, starting at the named day and going back in time. Today's newer folder
    // is passed over, files in subfolders are included and x.meta is left out.
    ZipHelper::ZipLogFolder(zip, 2, 0, "2024_03_08");
    EXPECT_THAT(UnzipNames(zip), UnorderedElementsAre("2024_03_08/11_00_00", "2024_03_08/sub/12_00_00",
                                                      "2024_03_07/10_00_00"));
    EXPECT_EQ(Shell("unzip -p '" + zip + "' 2024_03_08/sub/12_00_00"), "nested");

    // An empty start day begins with the newest folder, so three folders now include today's.
    ZipHelper::ZipLogFolder(zip, 3, 0, "");
    // Entry names are relative to the log folder, so its length is cut from the front of the full
    // path.
    const std::string todayEntry = today.substr(LogFolder().string().size());
    EXPECT_THAT(UnzipNames(zip), testing::Contains(todayEntry));
    // The line logged at the start of packing is already inside the packed copy of today's log.
    EXPECT_THAT(Shell("unzip -p '" + zip + "' '" + todayEntry + "'"),
                HasSubstr("ZipLogFolder CreateZip zipFileName:" + zip + " maxSize:0"));

    // Logging must go on after the current file has been packed, and the closing message must have
    // reached the log too.
    Diagnostic::Log("after zipping", true);
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()), HasSubstr("ZipLogFolder CreateZip end"));
}

TEST_F(ZipHelperTest, AStartDateThatNoFolderNamesLeavesTheOldArchive) {
    MakeDay("2024_03_08", 1, {{"11_00_00", "line"}});
    const std::string zip = (scratch / "logs.zip").string();
    WriteFile(zip, "old archive");
    // With no folder to start from, nothing is written, so an existing file at the target path
    // keeps its content.
    ZipHelper::ZipLogFolder(zip, 3, 0, "1999_01_01");
    EXPECT_EQ(ReadFile(zip), "old archive");
}

TEST_F(ZipHelperTest, EachFolderStopsOnceTheArchiveReachesItsCap) {
    const auto random = [](unsigned seed) { return std::string(Engine::AsText(RandomText(40'000, seed))); };
    MakeDay("2024_03_07", 3, {{"a", random(1)}, {"b", random(2)}});
    MakeDay("2024_03_08", 2, {{"c", random(3)}, {"d", random(4)}});
    const std::string zip = (scratch / "capped.zip").string();
    // The cap is 1000 bytes. The archive starts empty, so one file of the first folder goes in; at
    // well over 1000 bytes it then keeps out that folder's second file and both files of the older
    // one.
    ZipHelper::ZipLogFolder(zip, 2, 1000, "2024_03_08");
    // A folder adds files while the archive is below the cap: the first gives one, the second none.
    EXPECT_EQ(UnzipNames(zip).size(), 1u);

    // A cap of 0 means no limit: two folders with two files each give four entries.
    ZipHelper::ZipLogFolder(zip, 2, 0, "2024_03_08");
    EXPECT_EQ(UnzipNames(zip).size(), 4u);
}

/// The archive that the steps build, with the number of frames that they took.
std::pair<Engine::Bytes, int> Build(Engine::Steps steps, const Engine::Ref<LogArchive>& archive) {
    const auto routine = Routine::StartRoutine(std::move(steps));
    int frames = 0;
    // Runs the steps by hand, without engine frames between them, and counts each Run as one
    // frame, the last one included.
    while (!routine->IsFinished()) {
        routine->Run();
        ++frames;
    }
    return {archive->Content(), frames};
}

TEST_F(ZipHelperTest, AReportTakesTheNewestFilesOneAFrameWithinItsSizeLimit) {
    MakeDay("2024_03_08", 2,
            {{"a", std::string(8'000'000, 'a')},
             {"b", std::string(8'000'000, 'b')},
             {"c", std::string(6'000'000, 'c')},
             {"d", "small"}});
    const fs::path day = LogFolder() / "2024_03_08";
    const std::vector<std::string> files = {(day / "a").string(), (day / "missing").string(),
                                            (day / "b").string(), (day / "c").string(), (day / "d").string()};
    // Ages only this file, so that the date listed for its entry can be told from the time of
    // packing.
    fs::last_write_time(day / "a", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    const auto manager = LogReportMgr::instance();
    const auto archive = Engine::New<LogArchive>();
    auto [content, frames] = Build(manager->GetUploadLogFileBytes(files, archive), archive);
    // GetUploadLogFileBytes leaves the archive open, so it must be finished before unzip can read
    // it. ZipLogFile, used in the tests below, needs no such call.
    archive->Writer().Finish();
    WriteFile(scratch / "report.zip", Engine::AsText(archive->Content()));
    // The files a and b total 16,000,000 bytes and fit; c would bring 22,000,000 and does not.
    // These runs of one letter compress to very little, so the limit counts the original sizes.
    // The small d is absent as well, because packing ends at c and does not look for smaller
    // files. The missing file is only logged.
    EXPECT_THAT(UnzipNames(scratch / "report.zip"), ElementsAre("2024_03_08/a", "2024_03_08/b"));
    EXPECT_EQ(frames, 4);
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()), HasSubstr("log file not Exists" + files[1]));
    const std::string oldDate = Engine::DateTime::Now().AddDays(-400).ToString("yyyy-MM-dd");
    EXPECT_THAT(Shell("unzip -l '" + (scratch / "report.zip").string() + "'"), HasSubstr(oldDate));
}

TEST_F(ZipHelperTest, AReportOfTheCurrentFileClosesItFirst) {
    Diagnostic::Log("the line to report", true);
    const std::string current = Diagnostic::CurrentFilePath();
    const auto archive = Engine::New<LogArchive>();
    // Without a list of files, the current log is taken. It is closed first, so the closing
    // message is part of the packed text.
    Build(LogReportMgr::instance()->ZipLogFile(archive), archive);
    const Engine::ZipArchive zip(archive->Content());
    ASSERT_EQ(zip.EntryNames().size(), 1u);
    EXPECT_EQ(zip.EntryNames()[0], current.substr(LogFolder().string().size()));
    EXPECT_THAT(Engine::AsText(zip.Read(0)), HasSubstr("the line to report"));
    EXPECT_THAT(Engine::AsText(zip.Read(0)), HasSubstr("close log file"));

    // The next logged line opens a log again, in the same day's folder; the test does not demand
    // the same file name.
    Diagnostic::Log("the next line", true);
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()), HasSubstr("the next line"));
    EXPECT_EQ(fs::path(Diagnostic::CurrentFilePath()).parent_path(), fs::path(current).parent_path());

    EXPECT_EQ(LogReportMgr::GenerateUploadName("pelindra_error", "1001", "abc"), "pelindra_error_1001_abc");
    EXPECT_EQ(LogReportMgr::Combine({1}, {2, 3}), (Engine::Bytes{1, 2, 3}));
    EXPECT_EQ(LogReportMgr::instance()->tempZipFile,
              Engine::Application::TemporaryCachePath() + "/ZippedLogFolder.zip");
}

TEST_F(ZipHelperTest, AReportCanEndWithTheScreenAsJpegDataNamedPng) {
    {
        // The graphics driver keeps what it allocates at start for the life of the process.
#ifdef PELINDRA_LEAK_CHECKS
        __lsan_disable();
#endif
        // The capture needs an open window. Leak checking is switched off around this call alone,
        // so leaks in the rest of the test are still found.
        Engine::Window::EnsureOpen(64, 48);
#ifdef PELINDRA_LEAK_CHECKS
        __lsan_enable();
#endif
    }
    Diagnostic::Log("before the screenshot", true);
    const auto host = Spawn<ZqBehaviour>("Host");
    const auto archive = Engine::New<LogArchive>();
    // Runs on a spawned behaviour with real engine frames, unlike Build, and the final true asks
    // for the screen as an extra entry after the log.
    const auto routine = OvaneRoutine::StartRoutine(
        *host, LogReportMgr::instance()->ZipLogFile(archive, {Diagnostic::CurrentFilePath()}, true));
    ASSERT_TRUE(RunUntil([&] { return routine->IsFinished(); }));
    const Engine::ZipArchive zip(archive->Content());
    ASSERT_EQ(zip.EntryNames().size(), 2u);
    EXPECT_EQ(zip.EntryNames()[1], "screenshot.png");
    const Engine::Bytes jpeg = zip.Read(1);
    ASSERT_GT(jpeg.size(), 3u);
    // FF D8 opens every JPEG file, so the data is JPEG in spite of the entry's .png name.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    WriteFile(scratch / "report.zip", Engine::AsText(archive->Content()));
    EXPECT_THAT(UnzipNames(scratch / "report.zip"), testing::Contains("screenshot.png"));
    Engine::Window::Close();
}

} // namespace
} // namespace Testing
