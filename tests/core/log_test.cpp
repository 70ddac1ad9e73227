/*
 * Checks the log from the calls that write it to the files on disk: which calls write at all, the
 * form of a line, the limit on errors, the clearing of old day folders, reopening and shutdown,
 * the search for files to zip, and the text helpers. A first write makes the day folder and file,
 * and later writes go to the same open file until it is closed. Much of this state is static, such
 * as the error count, the flag for clearing and the current path, so the order of calls within a
 * test matters.
 */
#include "bundle/zip_archive.h"
#include "core/config/build.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/utils/text/pattern.h"
#include "host/application.h"
#include "host/files.h"
#include "runtime/date_time.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "support/engine_test.h"

#include <set>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::PrintToString;
using testing::SizeIs;
namespace fs = std::filesystem;

class LogTest : public EngineTest {
protected:
    // Despite its name, the call gives the folder that holds the day folders, not a file.
    static fs::path LogFolder() { return Diagnostic::LogFileName(); }

    /// Every line of every log file.
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        // Before the first write there is no folder, and the iterator below would throw on a
        // missing one.
        if (!fs::exists(LogFolder())) {
            return lines;
        }
        // The files lie one level down in day folders, so the walk is recursive. The order of
        // files is unspecified, so checks by position need all the lines to be in one file.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(LogFolder())) {
            if (entry.is_regular_file()) {
                for (std::string& line : Split(ReadFile(entry.path()), "\n")) {
                    // Text that ends in a line break splits into a last empty piece, which is not
                    // a line.
                    if (!line.empty()) {
                        lines.push_back(std::move(line));
                    }
                }
            }
        }
        return lines;
    }

    /// Folders are as old as the order in which they are made.
    static void MakeFolder(const fs::path& path) { fs::create_directories(path); }
};

TEST_F(LogTest, TheLogFolderIsInTheStorageFolder) {
    EXPECT_EQ(LogFolder(), ZqFrameConfig::Instance()->AppStoragePath() + "log/");
    // A release build uses the bare name; other builds add an underscore and the build's name.
    const std::string expected = Application::PersistentDataPath() + "/pelindra" +
                                 (Build::mode() == BuildMode::Release ? "" : "_" + Build::BuildName()) + "/";
    EXPECT_EQ(ZqFrameConfig::Instance()->AppStoragePath(), expected);
}

TEST_F(LogTest, OnlyTheWritingCallsReachTheFile) {
    Log::Info("info");
    Log::Debug("debug {0}", {1});
    Log::ColorInfo("colour", LogColor::Red);
    Log::ColorSizeInfo("sized", LogColor::Blue, 3);
    Log::Msg("message {0}");
    Diagnostic::Log("unwritten", false);
    // The missing folder proves more than an empty file would: none of the calls above even opened
    // the log.
    EXPECT_FALSE(fs::exists(LogFolder()));

    Log::Warning("warned {0}", {7});
    Log::LogFile("file line", LogColor::Green);
    // 2.25 with one decimal becomes 2.3, as the half is rounded away from zero. The C library's
    // printf would give 2.2 here.
    Diagnostic::Level_Log("level {0:0.0}", {2.25});
    Log::Error(ExceptionInfo(InvalidOperationError("broken")));
    // A line holds the time in brackets, a number with two decimals, the thread and then the text,
    // which is the part captured.
    const ZqFrame::Pattern form(R"(^\[\d\d:\d\d:\d\d\]\(\d+\.\d\d\)Thread<\d+>: (.*)$)");
    std::vector<std::string> texts;
    for (const std::string& line : LogLines()) {
        const auto match = form.Search(line);
        ASSERT_TRUE(match) << line;
        texts.push_back((*match)[1]);
    }
    EXPECT_THAT(texts, ElementsAre("warned 7", "file line", "level 2.3", "broken"));
    // One argument is index 0, so "{1}" is out of range. Info formats its text, and so throws,
    // although it writes nothing to the file.
    EXPECT_THROW(Log::Info("{1}", {1}), FormatError);
}

using LogThreads = LogTest;

TEST_F(LogThreads, EightThreadsLoggingAtOnceGiveWholeLines) {
    constexpr int Threads = 8;
    constexpr int Lines = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < Lines; ++i) {
                // The long run of x makes a line that was torn or mixed with another fail the
                // pattern below.
                Log::Warning(Format("worker {0} line {1} {2}", t, i, std::string(100, 'x')));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const ZqFrame::Pattern form(
        R"(^\[\d\d:\d\d:\d\d\]\(\d+\.\d\d\)Thread<\d+>: worker (\d) line (\d+) x{100}$)");
    // Holds the line number expected next from each worker. Workers may be mixed in the file, but
    // the lines of one worker have to stay in order.
    std::vector<int> next(Threads, 0);
    const std::vector<std::string> lines = LogLines();
    EXPECT_THAT(lines, SizeIs(Threads * Lines));
    for (const std::string& line : lines) {
        const auto match = form.Search(line);
        ASSERT_TRUE(match) << line;
        EXPECT_EQ(std::stoi((*match)[2]), next[std::stoi((*match)[1])]++);
    }
}

TEST_F(LogTest, TheThousandAndFirstErrorIsDropped) {
    for (int i = 1; i <= 1001; ++i) {
        Diagnostic::Error("error " + std::to_string(i), true);
    }
    Diagnostic::Error("unwritten error", false);
    Log::Warning("still warning");
    const std::vector<std::string> lines = LogLines();
    // The 1000 errors that were kept and the one warning make 1001 lines. The size is asserted
    // before the last two are indexed.
    ASSERT_THAT(lines, SizeIs(1001));
    EXPECT_THAT(lines[999], HasSubstr(": error 1000"));
    EXPECT_THAT(lines[1000], HasSubstr(": still warning"));
    // The count runs down from 1000 and also drops for the error that was refused, giving 1000 -
    // 1001 = -1. The error sent with false does not lower it.
    EXPECT_EQ(Diagnostic::MaxErrorCount(), -1);
}

TEST_F(LogTest, TheFirstWriteKeepsTheThreeNewestDayFolders) {
    for (int day = 1; day <= 5; ++day) {
        MakeFolder(LogFolder() / ("2000_01_0" + std::to_string(day)));
    }
    // Clearing happens on this first write. Of the five old folders the three newest stay, and
    // today's folder comes on top of them.
    Log::Warning("first");
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(LogFolder())) {
        folders.insert(entry.path().filename().string());
    }
    const std::string today = DateTime::Now().ToString("yyyy_MM_dd");
    EXPECT_EQ(folders, (std::set<std::string>{"2000_01_03", "2000_01_04", "2000_01_05", today}));
    const fs::path file = Diagnostic::CurrentFilePath();
    EXPECT_EQ(file.parent_path().filename(), today);
    EXPECT_TRUE(ZqFrame::Pattern(R"(^\d\d_\d\d_\d\d$)").Search(file.filename().string()));

    // Clearing has been done once, so the next write leaves one more old folder alone.
    MakeFolder(LogFolder() / "2000_01_06");
    Log::Warning("second");
    EXPECT_TRUE(fs::exists(LogFolder() / "2000_01_06"));
    // Taking back the flag makes the next write clear again, and 2000_01_03 is now the oldest
    // folder left.
    Diagnostic::SethasClearOutDateLog(false);
    Log::Warning("third");
    EXPECT_FALSE(fs::exists(LogFolder() / "2000_01_03"));
}

TEST_F(LogTest, TheFileStaysOpenUntilItIsClosed) {
    Log::Warning("one");
    const std::string first = Diagnostic::CurrentFilePath();
    Log::Warning("two");
    // Two lines and the empty piece after the last break make three. The text can be read although
    // the file is still open, so a line does not wait for the close.
    EXPECT_THAT(Split(ReadFile(first), "\n"), SizeIs(3));

    // The file must be closed before it is renamed, as an open handle would follow it and put
    // "three" into the old file.
    Diagnostic::CloseLogFile();
    fs::rename(first, first + ".old");
    Log::Warning("three");
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()), HasSubstr("three"));

    Diagnostic::Shutdown();
    Log::Warning("four");
    Diagnostic::CloseLogFile();
    EXPECT_THAT(messages, Contains("WriteLog error shutdowned"));
    // "four" came after the shutdown and left just a console message. The renamed file is still in
    // the folder, so its two lines count along with "three".
    EXPECT_THAT(LogLines(), SizeIs(3));
}

TEST_F(LogTest, AReopenedFileOverTheLimitGivesWayToANewOne) {
    // The two sizes sit on both sides of the limit: a file of exactly the limit is still appended
    // to, and one byte more is too much.
    for (const std::int64_t size : {Diagnostic::MaxReopenedFileSize, Diagnostic::MaxReopenedFileSize + 1}) {
        const fs::path old = scratch / ("old" + std::to_string(size));
        WriteFile(old, std::string(static_cast<std::size_t>(size), 'o'));
        // Closing first forces the next write to open the path it is given.
        Diagnostic::CloseLogFile();
        Diagnostic::WriteLogToFile(old.string(), "appended");
        const bool isReused = size == Diagnostic::MaxReopenedFileSize;
        EXPECT_EQ(fs::file_size(old) > static_cast<std::uintmax_t>(size), isReused) << size;
        // Appending to the given file leaves the current path empty, while giving way to a new
        // file sets it.
        EXPECT_EQ(Diagnostic::CurrentFilePath().empty(), isReused) << size;
    }
}

TEST_F(LogTest, TheZipQueriesReadTheNewestDaysFirst) {
    for (int day = 0; day < 10; ++day) {
        const fs::path folder = LogFolder() / ("day" + std::to_string(day));
        MakeFolder(folder);
        // The five newest days hold 100 files each and the older ones 3, so the newest five alone
        // can more than fill the limit asked for below.
        for (int file = 0; file < (day >= 5 ? 100 : 3); ++file) {
            WriteFile(folder / ("f" + std::to_string(file)), "line");
        }
    }
    const std::vector<std::string> files = Diagnostic::SearchNewestLogFilePath(5, 300);
    EXPECT_THAT(files, SizeIs(302));
    for (const std::string& file : files) {
        // The character four places after the start of "/day" is the day's digit, so for
        // ".../day7/f12" this compares '7' with '5'.
        EXPECT_GE(file[file.find("/day") + 4], '5') << file;
    }
    // The named day comes first and the search goes back from it; an empty name starts at the
    // newest day.
    EXPECT_THAT(Diagnostic::SearchNewestDateLogFile(2, "day7"),
                ElementsAre((LogFolder() / "day7").string(), (LogFolder() / "day6").string()));
    EXPECT_THAT(Diagnostic::SearchNewestDateLogFile(1, ""), ElementsAre((LogFolder() / "day9").string()));

    const auto stream = New<ByteStream>();
    Diagnostic::LogFilesToZipStream(5, 4, stream);
    const ZipArchive zip(stream->ToArray());
    // The second number caps the files over all the days together: five days of 100 files still
    // give 4 entries.
    EXPECT_THAT(zip.EntryNames(), SizeIs(4));
    EXPECT_EQ(AsText(zip.Read(0)), "line");
}

TEST_F(LogTest, SameNamedFilesOfTwoDaysBothReachTheZipStream) {
    for (const char* day : {"2024_03_08", "2024_03_09"}) {
        MakeFolder(LogFolder() / day);
        // Each file holds its own day as text. The names are equal, so the contents are what tells
        // the two entries apart in the zip.
        WriteFile(LogFolder() / day / "12_00_00", day);
    }
    const auto stream = New<ByteStream>();
    Diagnostic::LogFilesToZipStream(5, 10, stream);
    const ZipArchive zip(stream->ToArray());
    std::set<std::string> contents;
    for (std::size_t entry = 0; entry < zip.EntryNames().size(); ++entry) {
        contents.emplace(AsText(zip.Read(entry)));
    }
    EXPECT_THAT(contents, IsSupersetOf({"2024_03_08", "2024_03_09"})) << PrintToString(zip.EntryNames());
}

TEST_F(LogTest, AHundredFoldersAreScannedAtMost) {
    for (int i = 0; i < 101; ++i) {
        fs::create_directories(LogFolder() / std::to_string(i));
    }
    EXPECT_THAT(Diagnostic::GetNewestLogFolders(), SizeIs(100));
    EXPECT_THAT(messages, Contains("GetNewestLogFolders out of limit"));
}

TEST_F(LogTest, AnUnwritableStorageFolderFallsBackAndTheLogStillWorks) {
    // A plain file takes the place of the storage folder, so that folder cannot be created.
    WriteFile(Application::PersistentDataPath() + "/pelindra" +
                  (Build::mode() == BuildMode::Release ? "" : "_" + Build::BuildName()),
              "in the way");
    Log::Warning("after the fall");
    const std::string fallback = Application::TemporaryCachePath() + "/";
    EXPECT_EQ(ZqFrameConfig::Instance()->AppStoragePath(), fallback);
    EXPECT_EQ(Diagnostic::LogFileName(), fallback + "log/");
    const std::vector<std::string> lines = LogLines();
    // The failure to make the folder is itself logged, in the fallback folder and ahead of the
    // warning that set it off.
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_THAT(lines[0], HasSubstr("GetAppStoragePathInternal 创建目录失败："));
    EXPECT_THAT(lines[3], HasSubstr("after the fall"));
}

TEST_F(LogTest, RichTextWrapsTheFirstLine) {
    const std::string long3000(3000, 'a');
    struct Case {
        std::string message;
        std::string expected;
    };
    // The wrap ends at the first line break, and the rest follows untouched. A break at the very
    // start leaves no first line, so the whole text is wrapped. Without a break the wrap ends
    // after 2048 characters, which leaves 952 of the 3000 outside.
    const Case cases[] = {
        {"abc\r\nrest", "<color=#FF0000>abc</color>\r\nrest"},
        {"\nwhole", "<color=#FF0000>\nwhole</color>"},
        {long3000, "<color=#FF0000>" + long3000.substr(0, 2048) + "</color>" + long3000.substr(2048)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Diagnostic::FormatColorLog(c.message, LogColor::Red), c.expected);
    }
    EXPECT_EQ(Diagnostic::FormatColorSizeLog("x", LogColor::Purple, 12),
              "<color=#8B00FF><size=12>x</size></color>");
    EXPECT_EQ(Diagnostic::FormatSizeLog("y\nz", 9), "<size=9>y</size>\nz");
    // None has no colour to write, so it is refused rather than given a default.
    EXPECT_THROW(Diagnostic::FormatColorLog("x", LogColor::None), RangeError);
}

TEST_F(LogTest, TruncationKeepsSurrogatePairsWhole) {
    const std::string pair = "\xF0\x9F\x8E\xB2";
    struct Case {
        std::string input;
        int maxLength;
        std::string expected;
    };
    // Length is counted in UTF-16 units, where the four bytes of the pair are two. "ab", the pair
    // and "c" make 5 units: a limit of 3 would cut the pair in half, so it is dropped whole, and a
    // limit of 4 just holds it. A limit of 0 means no limit.
    const Case cases[] = {
        {"abcde", 5, "abcde"},
        {"abcde", 3, "abc"},
        {"ab" + pair + "c", 3, "ab"},
        {"ab" + pair + "c", 4, "ab" + pair},
        {"abc", 0, "abc"},
        {"", 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Diagnostic::TruncateString(c.input, c.maxLength), c.expected)
            << c.input << " " << c.maxLength;
    }
}

TEST_F(LogTest, AFalseAssertionGoesToTheConsoleOnly) {
    // A true condition leaves no trace, so the one error found below comes from the false one.
    Diagnostic::Level_Assert(true, "fine");
    Diagnostic::Level_Assert(false, "count {0}", Params<Value>{3});
    EXPECT_THAT(TakeErrors(), ElementsAre("count 3"));
    EXPECT_FALSE(fs::exists(LogFolder()));
}

TEST_F(LogTest, ErrorReportsReachTheirListeners) {
    std::vector<std::string> reports;
    const Diagnostic::ErrorReportListener listener = [&](const std::string& error, const std::string& msg) {
        reports.push_back(error + "|" + msg);
    };
    Diagnostic::ReportError("unheard", "");
    Diagnostic::AddErrorReportListener(listener);
    // The report comes from another thread and is joined before the listener is removed. The
    // reports made before adding and after removing must not show up.
    std::thread([] { Diagnostic::ReportError("flagment_size", ""); }).join();
    Diagnostic::RemoveErrorReportListener(listener);
    Diagnostic::ReportError("after", "");
    EXPECT_THAT(reports, ElementsAre("flagment_size|"));
}

} // namespace
} // namespace Testing
