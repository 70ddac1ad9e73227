/*
 * Tests file access end to end: checksums, reading and writing, folders, zip extraction, JSON,
 * binary fields, stored objects and work done on background threads. Tests on the FileUtilsTest
 * fixture work in its scratch folder, and many of them read the log, since a number of helpers
 * report failure by a log line and a neutral result. Outside tools such as gzip, openssl, zip and
 * unzip serve as references. BackgroundFileThreads adds the system object, and its tests wait with
 * RunUntil for answers delivered on the main thread.
 */
#include "bundle/zip_archive.h"
#include "client/client_application.h"
#include "core/log/diagnostic.h"
#include "core/system/zq_application.h"
#include "core/system_package.h"
#include "core/utils/files/crc.h"
#include "core/utils/files/date_compare_file_info.h"
#include "core/utils/files/file_utils.h"
#include "core_utils/saved_profile.h"
#include "runtime/boxes.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "support/allocations.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <thread>

namespace Testing {
namespace {

using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;
using namespace std::string_literals;

// The generator's sequence is fixed by the standard, so a seed gives the same bytes in every run
// and a failure can be repeated.
Engine::Bytes RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Engine::Bytes bytes(count);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// The check is not fatal: after a failed command the test goes on with the output it got, and the
// message shows both command and output.
std::string Shell(const std::string& command) {
    const CommandResult result = RunCommand(command);
    EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.output;
    return result.output;
}

/// The CRC-32 that gzip records in the trailer of its output for the file.
std::uint32_t GzipCrc(const fs::path& file) {
    // The listing is a header line followed by a row that begins with the method and the CRC. The
    // header is skipped and the second word of the row read as hexadecimal.
    std::istringstream lines(Shell("gzip -c '" + file.string() + "' | gzip -lv"));
    std::string header;
    std::getline(lines, header);
    std::string method;
    std::string crc;
    lines >> method >> crc;
    return static_cast<std::uint32_t>(std::stoul(crc, nullptr, 16));
}

class FileUtilsTest : public EngineTest {
protected:
    std::string PathOf(const std::string& name) const { return (scratch / name).string(); }

    // Returns the full path, so that a file can be made inside the call that uses it.
    std::string Write(const std::string& name, std::string_view content) const {
        WriteFile(scratch / name, content);
        return PathOf(name);
    }

    /// What the log file holds so far.
    static std::string LogText() {
        // The file holds what the test has logged up to now, so a match shows that a message came
        // at some earlier point, not that the last call wrote it.
        const std::string path = Diagnostic::CurrentFilePath();
        return fs::exists(path) ? ReadFile(path) : std::string();
    }
};

TEST(Crc, MatchesTheStandardCheckValueAndGoesOnAfterADigest) {
    const Engine::Bytes digits = Engine::ToBytes("123456789");
    EXPECT_EQ(CRC::CalculateDigest(digits, 0, 9), 0xCBF43926u);
    // No bytes at all give a digest of 0, the same value as after Init.
    EXPECT_EQ(CRC::CalculateDigest(digits, 0, 0), 0u);
    EXPECT_EQ(CRC::Table[1], 0x77073096u);
    EXPECT_TRUE(CRC::VerifyDigest(0xCBF43926u, digits, 0, 9));

    CRC crc;
    crc.Update(digits, 0, 4);
    // Reading the digest must not disturb the running state. It is read twice here, and the
    // remaining digits are then added as a block of four and a single byte to reach the value of
    // the whole.
    const std::uint32_t partial = crc.GetDigest();
    EXPECT_EQ(crc.GetDigest(), partial);
    crc.Update(digits, 4, 4);
    crc.UpdateByte('9');
    EXPECT_EQ(crc.GetDigest(), 0xCBF43926u);
    crc.Init();
    EXPECT_EQ(crc.GetDigest(), 0u);
    // Offset 5 and size 5 would end at 10, past the 9 bytes.
    EXPECT_THROW(crc.Update(digits, 5, 5), Engine::RangeError);
    // In 32 bits this offset plus 2 wraps round to 1, so a bounds check on the plain sum would let
    // it through.
    EXPECT_THROW(crc.Update(digits, 0xFFFFFFFF, 2), Engine::RangeError);
}

TEST_F(FileUtilsTest, ChecksumsAgreeWithGzipAndOpenssl) {
    const Engine::Bytes bytes = RandomBytes(300'000, 7);
    const std::string path = Write("data.bin", Engine::AsText(bytes));
    const std::uint32_t expected = GzipCrc(path);
    EXPECT_EQ(CRC::CalculateDigest(bytes, 0, static_cast<std::uint32_t>(bytes.size())), expected);
    EXPECT_EQ(FileUtils::getCRC(path), expected);
    // The text has eight uppercase digits with leading zeros, which is why the missing file below
    // gives "00000000".
    EXPECT_EQ(FileUtils::getCRCString(path), Engine::Format("{0:X8}", expected));

    const std::string md5 = Shell("openssl md5 -r '" + path + "'").substr(0, 32);
    EXPECT_EQ(FileUtils::getMD5(path), Engine::ToUpper(md5));

    // A missing file counts as 0 for the CRC but raises for the MD5.
    EXPECT_EQ(FileUtils::getCRC(PathOf("missing")), 0u);
    EXPECT_EQ(FileUtils::getCRCString(PathOf("missing")), "00000000");
    EXPECT_THROW(FileUtils::getMD5(PathOf("missing")), Engine::IoError);
}

TEST_F(FileUtilsTest, AChecksumRaisesWhenTheFileCannotBeRead) {
    // The file exists, but reading it from its start fails.
    EXPECT_THROW(FileUtils::getCRC("/proc/self/mem"), Engine::IoError);
    // Starts at 1 so that the 0 below proves the call wrote it. Unlike getCRC, this call reports
    // the failed read through its count of 0.
    std::uint32_t crc = 1;
    EXPECT_EQ(FileUtils::TryGetCRC("/proc/self/mem", crc, 0, 10), 0);
    EXPECT_EQ(crc, 0u);
}

TEST_F(FileUtilsTest, PartialChecksumsCoverWhatLiesInTheFile) {
    const Engine::Bytes bytes = RandomBytes(50, 1);
    const std::string path = Write("fifty", Engine::AsText(bytes));
    const auto crcOf = [&](std::uint32_t offset, std::uint32_t size) {
        return CRC::CalculateDigest(bytes, offset, size);
    };
    // Each case gives offset, length, the expected byte count and the expected CRC. From offset 10
    // only 50 - 10 = 40 of the 100 bytes exist; offset 50 is already the end. An offset of -5
    // reads from the start and still covers the full 20 bytes, not 15.
    const std::tuple<std::int64_t, std::int64_t, std::int64_t, std::uint32_t> cases[] = {
        {10, 100, 40, crcOf(10, 40)}, {50, 10, 0, 0},           {0, 0, 0, 0},
        {-5, 20, 20, crcOf(0, 20)},   {49, 1, 1, crcOf(49, 1)},
    };
    for (const auto& [offset, length, count, expected] : cases) {
        // The odd starting value shows that the CRC is also set when no bytes are covered.
        std::uint32_t crc = 7;
        EXPECT_EQ(FileUtils::TryGetCRC(path, crc, offset, length), count) << offset;
        EXPECT_EQ(crc, expected) << offset;
    }
    std::uint32_t crc = 7;
    EXPECT_EQ(FileUtils::TryGetCRC(PathOf("missing"), crc, 0, 10), 0);
    EXPECT_EQ(crc, 0u);
}

TEST_F(FileUtilsTest, WritingReplacesTheWholeFile) {
    const std::string path = Write("ten", "0123456789");
    // Three bytes over ten must leave three, so the old tail has to go.
    FileUtils::WriteAllBytes(path, {'a', 'b', 'c'});
    EXPECT_EQ(ReadFile(path), "abc");

    const std::string nested = PathOf("new/folder/file");
    // The folders on the way do not exist yet and are made by the call. The later checks use "new"
    // as a folder, so they depend on this step.
    EXPECT_TRUE(FileUtils::SaveFile(nested, Engine::ToBytes("saved")));
    EXPECT_EQ(ReadFile(nested), "saved");
    // Saving nothing deletes the file.
    EXPECT_TRUE(FileUtils::SaveFile(nested, std::nullopt));
    EXPECT_FALSE(FileUtils::Exists(nested));
    EXPECT_FALSE(FileUtils::SaveFile(PathOf("new"), Engine::ToBytes("onto a folder")));
    EXPECT_THAT(LogText(), HasSubstr("【SaveFile】ERROR filePath:" + PathOf("new") + "  "));

    // Writing onto a folder is logged and not raised.
    FileUtils::WriteAllBytes(PathOf("new"), {'x'});
    EXPECT_THAT(LogText(), HasSubstr("FileUtil FsWriteByte:"));

    // A missing file and a folder both give -1, which keeps them apart from an empty file with
    // length 0.
    EXPECT_EQ(FileUtils::getFileLength(PathOf("missing")), -1);
    EXPECT_EQ(FileUtils::getFileLength(Write("empty", "")), 0);
    EXPECT_EQ(FileUtils::getFileLength(PathOf("new")), -1);
    EXPECT_FALSE(FileUtils::getDataFromFile(PathOf("missing")));
    EXPECT_EQ(FileUtils::getDataFromFile(path), Engine::ToBytes("abc"));
}

TEST_F(FileUtilsTest, ReadsAndWritesTextAndLines) {
    FileUtils::FsWriteAllLine(PathOf("lines"), {"骰子", "", "end"});
    // A line feed follows the last line too, and reading the file back does not turn it into an
    // extra empty line.
    EXPECT_EQ(ReadFile(scratch / "lines"), "骰子\n\nend\n");
    EXPECT_THAT(FileUtils::FsReadAllLine(PathOf("lines")), ElementsAre("骰子", "", "end"));
    Write("crlf", "\xEF\xBB\xBFone\r\ntwo");
    // Reading as one text drops the byte order mark and keeps the carriage return. Reading as
    // lines does the opposite: the mark stays on the first line and the carriage return goes.
    EXPECT_EQ(FileUtils::FsReadAllText(PathOf("crlf")), "one\r\ntwo");
    EXPECT_THAT(FileUtils::readStringsFromFile(PathOf("crlf")), ElementsAre("\xEF\xBB\xBFone", "two"));
    // For a missing file the line reader gives an empty list, while FsReadAllText raises.
    EXPECT_THAT(FileUtils::readStringsFromFile(PathOf("missing")), IsEmpty());
    EXPECT_THROW(FileUtils::FsReadAllText(PathOf("missing")), Engine::IoError);
    // A byte that is not UTF-8 is replaced and the text around it kept.
    EXPECT_EQ(*FileUtils::convertByteArrayToString(Engine::Bytes{'o', 0xFF, 'k'}), "o\uFFFDk");
    EXPECT_FALSE(FileUtils::convertByteArrayToString(std::nullopt));
}

TEST_F(FileUtilsTest, FoldersAndMovesReportWhatGoesWrong) {
    FileUtils::CreateDirectory(PathOf("a/b/c"));
    EXPECT_TRUE(FileUtils::IsExistsDirectory(PathOf("a/b/c")));
    Write("a/b/c/file", "x");
    FileUtils::DeletedDirectory(PathOf("a"));
    EXPECT_FALSE(FileUtils::IsExistsDirectory(PathOf("a")));

    Write("blocker", "a file where a folder should go");
    // A file stands where the parent folder should be, so the folder cannot be made. The call only
    // logs this.
    FileUtils::CreateDirectory(PathOf("blocker/inside"));
    EXPECT_THAT(LogText(), HasSubstr("blocker/inside"));

    const std::string source = Write("source", "moved");
    const std::string taken = Write("taken", "kept");
    // Move does not overwrite. The source has to survive the refused move, since it is moved for
    // real two steps later.
    EXPECT_THROW(FileUtils::Move(source, taken), Engine::IoError);
    EXPECT_THROW(FileUtils::Move(PathOf("missing"), PathOf("anywhere")), Engine::IoError);
    FileUtils::Move(source, PathOf("moved"));
    EXPECT_EQ(ReadFile(scratch / "moved"), "moved");
    EXPECT_FALSE(FileUtils::Exists(source));
    // Deleting a file that is not there is no error.
    FileUtils::Delete(PathOf("missing"));
    FileUtils::Delete(taken);
    EXPECT_FALSE(FileUtils::Exists(taken));
}

TEST_F(FileUtilsTest, AFailedCopyLeavesTheDestinationAsItWas) {
    const std::string destination = Write("destination", "old");
    // The source is missing, so the copy must fail before the old content is touched.
    FileUtils::copyFileFromDirectory(PathOf("missing"), destination);
    EXPECT_EQ(ReadFile(destination), "old");
    EXPECT_THAT(LogText(), HasSubstr("FileUtil copyFileFromDirectory error :"));

    FileUtils::copyFileFromDirectory(Write("source", "new"), destination);
    EXPECT_EQ(ReadFile(destination), "new");
    EXPECT_THAT(LogText(), HasSubstr("FileUtil copyFileFromDirectory start "));
    // No ".copying" file may be left beside the destination after a successful copy.
    EXPECT_FALSE(fs::exists(destination + ".copying"));
}

TEST_F(FileUtilsTest, ARemovalListDeletesOnlyInsideItsFolder) {
    for (const char* name : {"dest/a.txt", "dest/sub/c.txt", "b.txt", "dest/after.txt"}) {
        Write(name, "x");
    }
    // Two lines name files inside the folder, the second one with "sub/.." in its path and after a
    // line ended by a carriage return. The relative and the absolute path to b.txt lead outside
    // and are passed over, as is the empty line. The last line begins with a zero byte, kept in
    // the string by the s suffix, and must not delete after.txt.
    const std::string list = Write("list", std::string("a.txt\n../b.txt\n\n") + PathOf("b.txt") +
                                               "\r\nsub/../sub/c.txt\n\0after.txt\n"s);
    FileUtils::removeFileList(list, PathOf("dest"));
    EXPECT_FALSE(FileUtils::Exists(PathOf("dest/a.txt")));
    EXPECT_FALSE(FileUtils::Exists(PathOf("dest/sub/c.txt")));
    EXPECT_TRUE(FileUtils::Exists(PathOf("b.txt")));
    EXPECT_TRUE(FileUtils::Exists(PathOf("dest/after.txt")));
    FileUtils::removeFileList(PathOf("missing"), PathOf("dest"));
}

/// An archive of empty deflated entries whose directory claims the given sizes, as only zip64 fields can.
Engine::Bytes ArchiveClaiming(const std::vector<std::uint64_t>& sizes) {
    Engine::Bytes bytes;
    // Appends the lowest byte first, as zip stores numbers: put(45, 2) adds 2D 00.
    const auto put = [&](std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    // In a 32-bit size field this value says that the real size stands in the zip64 extra field.
    constexpr std::uint32_t Unknown = 0xFFFFFFFF;
    // Local and central headers share most of their fields, so one function writes both. The
    // central form adds a version at the front, then comment length, disk number, attributes and
    // the offset of the local header. The order and widths are fixed by the zip format; a single
    // wrong width would shift what follows.
    const auto header = [&](std::uint32_t signature, bool isCentral, std::size_t index, std::size_t offset) {
        put(signature, 4);
        if (isCentral) {
            put(45, 2);
        }
        put(45, 2);
        put(0, 2);
        put(8, 2);
        put(0, 4);
        put(0, 4);
        put(Unknown, 4);
        put(Unknown, 4);
        // The name has 2 bytes and the extra field 20: two 2-byte numbers, its id and its length
        // of 16, then two 8-byte sizes. Both lengths must match what is appended below.
        put(2, 2);
        put(20, 2);
        if (isCentral) {
            put(0, 6);
            put(0, 4);
            put(offset, 4);
        }
        bytes.push_back('f');
        // One digit numbers the entry, so the names stay distinct for up to ten sizes.
        bytes.push_back(static_cast<std::uint8_t>('0' + index));
        put(1, 2);
        put(16, 2);
        // The claimed size goes in as the uncompressed size, followed by a compressed size of 0.
        put(sizes[index], 8);
        put(0, 8);
    };
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The position is noted before the header is written, because the central entry must point
        // to its first byte.
        offsets.push_back(bytes.size());
        header(0x04034B50, false, i, 0);
    }
    const std::size_t directory = bytes.size();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        header(0x02014B50, true, i, offsets[i]);
    }
    // Has to be taken before the end record is appended, or the record would count as part of the
    // directory.
    const std::size_t directorySize = bytes.size() - directory;
    put(0x06054B50, 4);
    put(0, 4);
    // The number of entries is stored twice, once for this disk and once for the whole archive.
    put(sizes.size(), 2);
    put(sizes.size(), 2);
    put(directorySize, 4);
    put(directory, 4);
    put(0, 2);
    return bytes;
}

TEST_F(FileUtilsTest, ExtractsArchivesAsUnzipDoesButNeverOutsideTheFolder) {
    // The names cover a backslash as separator, two ways of climbing out with "..", an absolute
    // path, a larger file of random bytes and a bare folder entry.
    const std::map<std::string, Engine::Bytes> entries = {
        {"dir\\file.txt", Engine::ToBytes("backslash")},
        {"../x", Engine::ToBytes("escaped")},
        {"a/../../y", Engine::ToBytes("escaped too")},
        {"/abs", Engine::ToBytes("absolute")},
        {"big.bin", RandomBytes(20'000, 3)},
        {"folder/", {}},
    };
    const std::string archive = Write("archive.zip", Engine::AsText(Engine::ZipArchive::Write(entries)));
    // The target lies two levels down, so that a file climbing out with ".." would still land in
    // the scratch folder, where the checks below can find it.
    const std::string out = PathOf("work/out");
    FileUtils::ExtractZipFile(archive, out, "");

    EXPECT_EQ(ReadFile(scratch / "work/out/dir/file.txt"), "backslash");
    Shell("unzip -qo '" + archive + "' big.bin -d '" + PathOf("unzipped") + "'");
    EXPECT_EQ(ReadFile(scratch / "work/out/big.bin"), ReadFile(scratch / "unzipped/big.bin"));
    EXPECT_FALSE(fs::exists(scratch / "work/x"));
    EXPECT_FALSE(fs::exists(scratch / "y"));
    EXPECT_FALSE(fs::exists(scratch / "work/y"));
    EXPECT_FALSE(fs::exists("/abs"));
    // An entry that is only a folder creates nothing.
    EXPECT_FALSE(fs::exists(scratch / "work/out/folder/"));

    // The summary starts with the number of entries, a word, and the total of the uncompressed
    // bytes, so the third item is the size to compare.
    std::istringstream listing(Shell("unzip -Zt '" + archive + "'"));
    std::string count;
    std::string files;
    std::int64_t size = 0;
    listing >> count >> files >> size;
    EXPECT_EQ(FileUtils::GetExtractedZipSize(archive, ""), size);

    // Sizes whose sum lies beyond any number give the largest one instead of wrapping round.
    const std::string claims =
        Write("claims.zip", Engine::AsText(ArchiveClaiming({1ULL << 62, 1ULL << 62, 1ULL << 62})));
    // Two entries of 2^62 already make 2^63, one more than the largest signed 64-bit number.
    EXPECT_EQ(FileUtils::GetExtractedZipSize(claims, ""), std::numeric_limits<std::int64_t>::max());
}

TEST_F(FileUtilsTest, ExtractsAnArchiveThatZipEncrypted) {
    Write("plain/secret.txt", "the contents");
    Shell("cd '" + PathOf("plain") + "' && zip -q -P dice '" + PathOf("locked.zip") + "' secret.txt");
    FileUtils::ExtractZipFile(PathOf("locked.zip"), PathOf("open"), "dice");
    EXPECT_EQ(ReadFile(scratch / "open/secret.txt"), "the contents");

    FileUtils::ExtractZipFile(PathOf("locked.zip"), PathOf("wrong"), "guess");
    // A file may be left behind after a wrong password, but not with the real contents. The
    // existence check comes first so that a missing file is not read.
    EXPECT_FALSE(fs::exists(scratch / "wrong/secret.txt") &&
                 ReadFile(scratch / "wrong/secret.txt") == "the contents");
    EXPECT_THAT(LogText(), HasSubstr("[FileUtils] ExtractZipFile:"));
}

TEST_F(FileUtilsTest, ADamagedEntryEndsTheExtractionAndKeepsWhatCameBefore) {
    const Engine::Bytes body = RandomBytes(5000, 9);
    Engine::Bytes archive = Engine::ZipArchive::Write({{"a.txt", Engine::ToBytes("first")}, {"b.bin", body}});
    // Finds the entry by its first 16 bytes. This works only while the archive holds the random
    // bytes uncompressed, which the assertion makes sure of before the iterator is used.
    const auto found = std::search(archive.begin(), archive.end(), body.begin(), body.begin() + 16);
    ASSERT_NE(found, archive.end()) << "the entry is expected to be stored";
    // Changes one byte well inside the body, so the headers stay readable and the damage shows
    // only when b.bin is read. By then a.txt has been written.
    found[100] ^= 0xFF;
    FileUtils::ExtractZipFile(archive, PathOf("out"), "");
    EXPECT_EQ(ReadFile(scratch / "out/a.txt"), "first");
    EXPECT_THAT(LogText(), HasSubstr("[FileUtils] ExtractZipFile:"));

    // An archive that cannot be opened raises, whereas a damaged entry inside a readable archive
    // is only logged.
    EXPECT_THROW(FileUtils::ExtractZipFile(PathOf("missing.zip"), PathOf("out"), ""), Engine::IoError);
    EXPECT_THROW(FileUtils::ExtractZipFile(Write("not.zip", "not a zip"), PathOf("out"), ""),
                 Engine::FormatError);
    EXPECT_THROW(FileUtils::GetExtractedZipSize(PathOf("missing.zip"), ""), Engine::IoError);
}

TEST_F(FileUtilsTest, ReadsJsonIntoValues) {
    Write("data.json",
          "\xEF\xBB\xBF{\"name\": \"骰\", \"faces\": [1, 2.5, true, null], \"nested\": {\"k\": -3}}");
    // The byte order mark at the start of the file must not upset the parser.
    const Engine::Value json = FileUtils::GetJsonFromFile(PathOf("data.json"));
    const auto map = json.AsObject<Engine::Map>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->GetItem("name"), "骰");
    const auto faces = map->GetItem("faces").AsObject<Engine::List>();
    ASSERT_TRUE(faces);
    // Whole and fractional numbers keep their values, and null becomes an empty Value.
    EXPECT_THAT(faces->Items(), ElementsAre(1, 2.5, true, Engine::Value()));
    EXPECT_EQ(map->GetItem("nested").AsObject<Engine::Map>()->GetItem("k"), -3);

    EXPECT_THROW(FileUtils::GetJsonFromFile(Write("bad.json", "{\"open\": ")), Engine::FormatError);
    EXPECT_THROW(FileUtils::GetJsonFromFile(PathOf("missing.json")), Engine::IoError);
}

TEST_F(FileUtilsTest, BinaryFieldsRoundTripAndFailuresAreLogged) {
    const std::string path = PathOf("fields.bin");
    const auto writer =
        FileUtils::CreateBinaryWriter(FileUtils::FileOpen(path, FileMode::Create, FileAccess::Write));
    FileUtils::BwWrite(writer, -2);
    FileUtils::BwWrite(writer, std::string(200, 'x'));
    FileUtils::BwWrite(writer, "骰");
    FileUtils::BinaryWriterClose(writer);
    // Numbers take four bytes, lowest first, so -2 is FE FF FF FF. A string is preceded by its
    // length in bytes, seven bits at a time with the high bit marking that more follow: 200 = 72 +
    // 1 * 128 gives C8 01. The single character of the last string takes three bytes.
    const std::string expected = "\xFE\xFF\xFF\xFF\xC8\x01" + std::string(200, 'x') + "\x03骰";
    EXPECT_EQ(ReadFile(path), expected);

    const auto reader =
        FileUtils::CreateBinaryReader(FileUtils::FileOpen(path, FileMode::Open, FileAccess::Read));
    EXPECT_EQ(FileUtils::BrReadInt32(reader), -2);
    EXPECT_EQ(FileUtils::BrReadString(reader), std::string(200, 'x'));
    EXPECT_EQ(FileUtils::BrReadString(reader), "骰");
    // Past the end the read gives -1, which is also a valid number, so only the log tells the two
    // apart.
    EXPECT_EQ(FileUtils::BrReadInt32(reader), -1);
    EXPECT_THAT(LogText(), HasSubstr("FileUtil BrReadInt32:"));
    FileUtils::BinaryReaderClose(reader);
    FileUtils::BinaryReaderClose(nullptr);

    // A read of more than the file holds gives what is there, without asking memory for the rest.
    const auto stream = FileUtils::FileOpen(path, FileMode::Open, FileAccess::Read);
    // Starts two bytes in, so the read has to return the rest from the present position and not
    // the whole file.
    stream->SetPosition(2);
    Engine::Bytes rest;
    EXPECT_LT(LargestAllocation([&] { rest = stream->Read(std::numeric_limits<int>::max()); }), 1 << 20);
    EXPECT_EQ(Engine::AsText(rest), expected.substr(2));
    EXPECT_TRUE(stream->Read(std::numeric_limits<int>::max()).empty());
    FileUtils::FileStreamClose(stream);

    // A length prefix that claims more than the file holds.
    Write("damaged.bin", "\xFF\xFF\xFF\x7F!");
    // The four prefix bytes carry 28 one bits, a length of 268,435,455, while a single byte
    // follows them.
    const auto damaged = FileUtils::CreateBinaryReader(
        FileUtils::FileOpen(PathOf("damaged.bin"), FileMode::Open, FileAccess::Read));
    EXPECT_FALSE(FileUtils::BrReadString(damaged));
    EXPECT_THAT(LogText(), HasSubstr("FileUtil BrReadString:"));

    EXPECT_FALSE(FileUtils::FileOpen(PathOf("missing"), FileMode::Open, FileAccess::Read));
    EXPECT_THAT(LogText(), HasSubstr("FileUtil FileOpen:"));
    // CreateNew refuses a file that already exists, and the failure comes back as a null stream.
    EXPECT_FALSE(FileUtils::FileOpen(path, FileMode::CreateNew, FileAccess::Write));
    EXPECT_FALSE(FileUtils::CreateBinaryWriter(nullptr));
    EXPECT_THAT(LogText(), HasSubstr("FileUtil CreateBinaryWriter fStream is null"));
    EXPECT_FALSE(FileUtils::CreateBinaryReader(nullptr));
    EXPECT_THAT(LogText(), HasSubstr("FileUtil CreateBinaryReader fStream is null"));

    // Append leaves the existing content in place, so the comparison at the end can show that the
    // write after closing added nothing.
    const auto closed =
        FileUtils::CreateBinaryWriter(FileUtils::FileOpen(path, FileMode::Append, FileAccess::Write));
    FileUtils::BinaryWriterClose(closed);
    FileUtils::BwWrite(closed, 1);
    EXPECT_THAT(LogText(), HasSubstr("FileUtil BwWriteInt32:"));
    EXPECT_EQ(ReadFile(path), expected);
}

/// With the system object, whose main-thread batch the workers call back through.
class BackgroundFileThreads : public FileUtilsTest {
protected:
    BackgroundFileThreads() {
        // The system object starts the services, which read the package.
        Pack(SystemPackage());
        Spawn<ClientApplication>("System");
    }
};

TEST_F(BackgroundFileThreads, JsonParsedOnAWorkerArrivesOnTheMainThread) {
    std::vector<Engine::Value> answers;
    // Runs on the main thread, as it checks itself, so the vector needs no lock although the
    // parsing happens elsewhere.
    const auto record = [&](const Engine::Value& value) {
        EXPECT_TRUE(ZqApplication::IsMainThread());
        answers.push_back(value);
    };
    FileUtils::LoadJsonFromFileAnsyn(Write("good.json", R"({"faces": 6})"), record);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    // Started only after the first answer has come, which fixes the order of the two answers.
    FileUtils::LoadJsonFromFileAnsyn(Write("bad.json", "{"), record);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].AsObject<Engine::Map>()->GetItem("faces"), 6);
    // A file that cannot be parsed still gives an answer, an empty Value, so a caller waiting for
    // it is not left hanging.
    EXPECT_TRUE(answers[1].IsNil());
    EXPECT_THAT(LogText(),
                HasSubstr("LoadJsonFromFileAnsyn GetJsonFromFile: filePath:" + PathOf("bad.json") + "  "));
}

TEST_F(BackgroundFileThreads, AnExtractionOnAWorkerAlwaysAnswersAndSaysWhetherItFailed) {
    const Engine::Bytes good = Engine::ZipArchive::Write({{"a/b.txt", Engine::ToBytes("inside")}});
    Engine::Bytes damaged = Engine::ZipArchive::Write({{"c.txt", Engine::Bytes(4000, 'c')}});
    // Flips bits halfway through the archive, which must make its extraction fail.
    damaged[damaged.size() / 2] ^= 0x55;
    // One at a time: glibc's time-zone lock, which libzip's date conversion takes, is unseen by the thread
    // sanitizer.
    std::map<std::string, int> answers;
    // Starts one extraction and waits for its answer. The name is captured by copy, since the
    // callback could otherwise outlive the argument if the wait gave up first.
    const auto extract = [&](const std::string& name, const std::string& path) {
        FileUtils::ExtractZipFileInThread(path, PathOf(name), "",
                                          [&, name](int result) { answers[name] = result; });
        return RunUntil([&] { return answers.contains(name); });
    };
    ASSERT_TRUE(extract("good", Write("good.zip", Engine::AsText(good))));
    ASSERT_TRUE(extract("damaged", Write("damaged.zip", Engine::AsText(damaged))));
    ASSERT_TRUE(extract("missing", PathOf("missing.zip")));
    EXPECT_EQ(answers["good"], 0);
    EXPECT_EQ(ReadFile(scratch / "good/a/b.txt"), "inside");
    EXPECT_EQ(answers["damaged"], -1);
    // The missing archive, which raises when extracted directly, is reported here as -1 like a
    // damaged one.
    EXPECT_EQ(answers["missing"], -1);
    EXPECT_THAT(LogText(), HasSubstr("[FileUtils] ExtractZipFile:"));
}

// Fills the profile with values that are hard to store: markup characters and quotes in the name,
// a negative score and a nested object. Nick stays unset, and the friend has no friend of its own,
// so the chain ends there.
Engine::Ref<SavedProfile> SampleProfile() {
    const auto profile = Engine::New<SavedProfile>();
    profile->Name = "骰 <&> \"player\"";
    profile->Level = 7;
    profile->Mood = SavedMood::Eager;
    profile->Scores = {3, -1};
    profile->Items = {{"gem", 2}, {"coin", 9}};
    profile->Home = {4, 2.5f};
    profile->SetStars(3);
    profile->SetSecret(42);
    profile->Friend = Engine::New<SavedProfile>();
    profile->Friend->Name = "friend";
    return profile;
}

// Compares what both stored forms keep. Stars and Secret are left out because the binary form
// keeps only the secret and the XML form only the stars; the callers check those. The fatal
// assertion on Friend needs a void function and ends only this one, not the test that called it.
void ExpectSameProfile(const SavedProfile& read, const SavedProfile& original) {
    EXPECT_EQ(read.Name, original.Name);
    EXPECT_EQ(read.Level, original.Level);
    EXPECT_EQ(read.Mood, original.Mood);
    EXPECT_EQ(read.Scores, original.Scores);
    EXPECT_THAT(read.Items, ElementsAre(testing::Pair("gem", 2), testing::Pair("coin", 9)));
    EXPECT_EQ(read.Home, original.Home);
    EXPECT_FALSE(read.Nick);
    ASSERT_TRUE(read.Friend);
    EXPECT_EQ(read.Friend->Name, "friend");
    EXPECT_FALSE(read.Friend->Friend);
}

TEST_F(FileUtilsTest, ObjectsComeBackFromTheirBinaryFormWithEveryField) {
    const auto profile = SampleProfile();
    const auto read =
        FileUtils::DeserializeWithBinary(FileUtils::SerializeToBinary(profile)).AsObject<SavedProfile>();
    ASSERT_TRUE(read);
    ExpectSameProfile(*read, *profile);
    EXPECT_EQ(read->Secret(), 42);
    // Stars was set to 3 but is reached through a property, which the binary form does not store,
    // so the new object has its default.
    EXPECT_EQ(read->Stars(), 0) << "a property is no field";

    const std::string path = PathOf("profile.bin");
    // Reading a path that does not exist gives null and leaves a file behind there.
    EXPECT_FALSE(FileUtils::DeserializeFilePath<Engine::Ref<SavedProfile>>(path));
    EXPECT_TRUE(FileUtils::Exists(path));
    FileUtils::WriteAllBytes(path, FileUtils::SerializeToBinary(profile));
    EXPECT_EQ(FileUtils::DeserializeFilePath<Engine::Ref<SavedProfile>>(path)->Level, 7);
    // The data is well formed but holds another type, so the failure is a cast error and not a
    // format error.
    FileUtils::WriteAllBytes(path, FileUtils::SerializeToBinary(Engine::New<SavedOther>()));
    EXPECT_THROW(FileUtils::DeserializeFilePath<Engine::Ref<SavedProfile>>(path), Engine::InvalidCastError);
    EXPECT_THROW(FileUtils::DeserializeWithBinary(Engine::ToBytes("not stored")), Engine::FormatError);
    // Data of arrays nested within each other far deeper than any stored object is refused, not followed.
    EXPECT_THROW(FileUtils::DeserializeWithBinary(Engine::Bytes(1'000'000, 0x81)), Engine::FormatError);

    // Makes the profile its own friend's friend. Serialising must refuse the cycle instead of
    // following it without end.
    profile->Friend->Friend = profile;
    EXPECT_THROW(FileUtils::SerializeToBinary(profile), Engine::InvalidOperationError);
    // Breaks the cycle again, so that the two profiles no longer hold each other.
    profile->Friend->Friend = nullptr;
}

TEST_F(FileUtilsTest, ObjectsComeBackFromXmlWithTheirPublicMembers) {
    const auto profile = SampleProfile();
    const Engine::Bytes xml = FileUtils::SerializeToXml(profile);
    const std::string text(Engine::AsText(xml));
    EXPECT_THAT(text, HasSubstr("<SavedProfile type=\"Testing.SavedProfile\">"));
    // The angle brackets and the ampersand are escaped, while quotes may stand as they are inside
    // element text.
    EXPECT_THAT(text, HasSubstr("<Name>骰 &lt;&amp;&gt; \"player\"</Name>"));
    EXPECT_THAT(text, HasSubstr("<Stars>3</Stars>"));
    // 42 is the secret and occurs in no other sample value, so searching the whole text is enough
    // to show that it was left out.
    EXPECT_THAT(text, testing::Not(HasSubstr("42")));

    const auto read = FileUtils::DeserializeWithXml<Engine::Ref<SavedProfile>>(xml);
    ASSERT_TRUE(read);
    ExpectSameProfile(*read, *profile);
    // The reverse of the binary form: the public property comes back and the private secret keeps
    // its default.
    EXPECT_EQ(read->Stars(), 3);
    EXPECT_EQ(read->Secret(), 0);

    const Engine::Bytes other = FileUtils::SerializeToXml(Engine::New<SavedOther>());
    // Well-formed XML of another type fails as a cast, while the unclosed element below fails as a
    // format error.
    EXPECT_THROW(FileUtils::DeserializeWithXml<Engine::Ref<SavedProfile>>(other), Engine::InvalidCastError);
    EXPECT_THROW(FileUtils::DeserializeWithXml<Engine::Ref<SavedProfile>>(Engine::ToBytes("<open>")),
                 Engine::FormatError);
}

TEST_F(FileUtilsTest, OrdersEntriesByWhenTheyWereMade) {
    const std::string older = Write("older", "");
    // File times can be coarse, so the pause makes sure that the two files get different ones.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string newer = Write("newer", "");
    // A result of 1 puts the older file after the newer one, so Compare sorts the newest first and
    // CompareAscend the oldest first.
    EXPECT_EQ(DateCompareFileInfo::Compare(older, newer), 1);
    EXPECT_EQ(DateCompareFileInfo::Compare(newer, older), -1);
    EXPECT_EQ(DateCompareFileInfo::Compare(older, older), 0);
    EXPECT_EQ(DateCompareFileInfo::CompareAscend(older, newer), -1);
}

} // namespace
} // namespace Testing
