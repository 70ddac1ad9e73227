/*
 * Checks ZqUtil's keyless scrambling, DES, MD5, base64, hashing and whole-file reading. The DES
 * and MD5 tests write their input into a scratch folder, have Shell run openssl on that file and
 * compare the hex digits it prints, so they need that program to be installed. The other tests
 * rely on round trips and fixed expected values.
 */
#include "core/utils/cipher/zq_util.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "support/folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace Testing {
namespace {

using ZqFrame::ZqUtil;

// A failing command is reported together with its output but does not stop the test, so the caller
// goes on with whatever text came back.
std::string Shell(const std::string& command) {
    const CommandResult result = RunCommand(command);
    EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.output;
    return result.output;
}

TEST(ZqUtil, TheKeylessScramblingKeepsTheLengthAndComesBackExactly) {
    std::mt19937 random(5);
    for (const std::size_t size : {0, 1, 2, 255, 256, 4097}) {
        Engine::Bytes bytes(size);
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        // Encrypt without a key overwrites its argument, so the plain bytes have to be copied
        // before the call.
        const Engine::Bytes original = bytes;
        const Engine::Bytes scrambled = ZqUtil::Encrypt(bytes, std::nullopt);
        EXPECT_EQ(bytes, scrambled) << "in place";
        EXPECT_EQ(scrambled.size(), size);
        EXPECT_TRUE(size == 0 || scrambled != original) << size;
        EXPECT_EQ(ZqUtil::Decrypt(bytes, std::nullopt), original) << size;
        EXPECT_EQ(bytes, original);
    }
}

TEST(ZqUtil, DesAgreesWithOpensslAndUsesTheKeyAsTheVector) {
    const ScratchFolder folder;
    const std::string key = "Pel1ndra";
    for (const std::string data : {"", "8 bytes!", "a longer message of dice, 骰子"}) {
        WriteFile(folder / "plain", data);
        const std::string hexKey = Engine::ToHex(Engine::AsBytes(key));
        // DES sits in OpenSSL's legacy provider, and naming one provider stops the default from
        // loading by itself, so both are named. Without -v, od would shorten repeated lines to an
        // asterisk.
        const std::string expected =
            Shell("openssl enc -des-cbc -provider legacy -provider default -K " + hexKey + " -iv " + hexKey +
                  " -in '" + (folder / "plain").string() + "' | od -An -tx1 -v | tr -d ' \\n'");
        const std::string encrypted = ZqUtil::DecryptDESStr(data, key);
        EXPECT_EQ(encrypted, Engine::ToUpper(expected)) << data;
        // Padding adds 1 to 8 bytes and a byte takes two hex digits, so empty data gives 16 digits
        // and the full block "8 bytes!" gives 32.
        EXPECT_EQ(encrypted.size(), 16 * (data.size() / 8 + 1)) << data;

        Engine::Bytes input = Engine::ToBytes(data);
        Engine::Bytes cipher = ZqUtil::Encrypt(input, Engine::ToBytes(key));
        EXPECT_EQ(input, Engine::ToBytes(data)) << "the input stays as it was";
        EXPECT_EQ(ZqUtil::Decrypt(cipher, Engine::ToBytes(key)), Engine::ToBytes(data));
    }

    Engine::Bytes input = Engine::ToBytes("data");
    // The key must have 8 bytes and this one has 7. The ciphertext after it has 11 bytes, which is
    // not a multiple of the 8-byte block.
    EXPECT_THROW(ZqUtil::Encrypt(input, Engine::ToBytes("7 bytes")), Engine::ArgumentError);
    Engine::Bytes ragged = Engine::ToBytes("not a block");
    EXPECT_THROW(ZqUtil::Decrypt(ragged, Engine::ToBytes("Pel1ndra")), Engine::FormatError);
}

TEST(ZqUtil, Md5AgreesWithOpenssl) {
    const ScratchFolder folder;
    WriteFile(folder / "text", "dice 骰子");
    // With -r the digest comes before the file name, so the first 32 characters are its hex
    // digits.
    const std::string expected = Shell("openssl md5 -r '" + (folder / "text").string() + "'").substr(0, 32);
    EXPECT_EQ(ZqUtil::DecryptMD5Str("dice 骰子"), Engine::ToUpper(expected));
    EXPECT_EQ(ZqUtil::DecryptMD5Str(""), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(ZqUtil, Base64IsStandardAndRefusesOtherText) {
    EXPECT_EQ(ZqUtil::ToBase64String("骰子?>"), "6aqw5a2QPz4=");
    EXPECT_EQ(ZqUtil::ToBase64String(""), "");
    EXPECT_EQ(ZqUtil::FromBase64String("6aqw5a2QPz4="), "骰子?>");
    EXPECT_EQ(ZqUtil::FromBase64String("YWI="), "ab");
    // This decodes to the single byte 0xFF, which is not UTF-8 and so becomes the replacement
    // character.
    EXPECT_EQ(ZqUtil::FromBase64String("/w=="), "\uFFFD");
    // In turn: missing padding, padding in the middle, a character outside the alphabet, and
    // nothing but padding.
    for (const char* bad : {"YWI", "Y=WI", "YW!=", "===="}) {
        EXPECT_THROW(ZqUtil::FromBase64String(bad), Engine::FormatError) << bad;
    }
}

TEST(ZqUtil, HashesUtf16UnitsUpToTheFirstZero) {
    EXPECT_EQ(ZqUtil::toHashCode(""), 371857150);
    // The explicit length keeps the zero inside the string; built from the bare literal, it would
    // already end there.
    EXPECT_EQ(ZqUtil::toHashCode(std::string("ab\0cd", 5)), ZqUtil::toHashCode("ab"));
    EXPECT_NE(ZqUtil::toHashCode("ab"), ZqUtil::toHashCode("ba"));
    EXPECT_GE(ZqUtil::toHashCode("骰子🎲"), 0);
    EXPECT_LE(ZqUtil::toHashCode("骰子🎲"), 4294967295);
}

TEST(ZqUtil, ReadsFilesAssetsAndStreamsWhole) {
    const ScratchFolder folder;
    WriteFile(folder / "script.lua", "return 1");
    EXPECT_EQ(ZqUtil::LoadFileToLuaString((folder / "script.lua").string()), Engine::ToBytes("return 1"));
    // A missing file gives empty bytes rather than an exception, and a null asset below is treated
    // the same way.
    EXPECT_TRUE(ZqUtil::LoadFileToLuaString((folder / "missing").string()).empty());

    const auto asset = Engine::New<Engine::TextAsset>(Engine::ToBytes("123456789"));
    EXPECT_EQ(ZqUtil::getCrcFromTextAsset(asset), 0xCBF43926u);
    EXPECT_EQ(ZqUtil::getCrcFromTextAsset(nullptr), 0u);
    EXPECT_EQ(ZqUtil::ConvertTextAssetToLuaString(asset), Engine::ToBytes("123456789"));
    EXPECT_TRUE(ZqUtil::ConvertTextAssetToLuaString(nullptr).empty());

    const std::string large(25'000, 'x');
    std::istringstream stream(large);
    EXPECT_EQ(ZqUtil::ReadAllBytes(stream), Engine::ToBytes(large));
}

} // namespace
} // namespace Testing
