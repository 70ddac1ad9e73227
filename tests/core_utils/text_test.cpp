/*
 * Pins the text helpers by input and expected output, from number lists and joining to display
 * width, regular expressions, hex keys and GBK conversion. The tests share no fixture and no
 * state, so they can run in any order. Missing text goes in as std::nullopt and is kept apart from
 * empty text: some helpers answer it with no result, others with an empty text or a plain false.
 */
#include "core/utils/text/coding_utils.h"
#include "core/utils/text/string_helper.h"
#include "core/utils/text/string_util.h"
#include "runtime/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing {
namespace {

using namespace ZqFrame;
using Engine::OrderedMap;
using testing::ElementsAre;
using testing::Pair;

TEST(StringUtil, ReadsNumberListsWithZeroForBadPieces) {
    // Without a given separator both ';' and '|' cut. The bad piece leaves a 0 in its place, so
    // the positions after it do not shift.
    EXPECT_THAT(*StringUtil::ToIntArray("1;x|3"), ElementsAre(1, 0, 3));
    EXPECT_THAT(*StringUtil::ToIntArray("5;;6"), ElementsAre(5, 0, 6));
    EXPECT_THAT(*StringUtil::ToIntArray(" -7 , +8 ", ","), ElementsAre(-7, 8));
    EXPECT_THAT(*StringUtil::ToIntArray("1、2", "、"), ElementsAre(1, 2));
    // Blank text gives an empty list, whereas missing text gives no list at all.
    EXPECT_TRUE(StringUtil::ToIntArray("  ")->empty());
    EXPECT_FALSE(StringUtil::ToIntArray(std::nullopt));
    EXPECT_TRUE(StringUtil::IsNumberic(" -12 "));
    // One more than 2147483647, the largest signed 32-bit number.
    EXPECT_FALSE(StringUtil::IsNumberic("2147483648"));
}

TEST(StringUtil, ReadsNumberMapsOnlyWhenEveryPieceIsAFreshKeyOrANumber) {
    // Pieces are taken in twos as key and value: 1 and 2 make a pair, and the 3 left over is
    // dropped.
    EXPECT_THAT(*StringUtil::ToIntDict("1;2;3"), ElementsAre(Pair(1, 2)));
    EXPECT_THAT(*StringUtil::ToIntDict("9|1;3;4"), ElementsAre(Pair(9, 1), Pair(3, 4)));
    // Key 1 comes twice, so the whole map is refused; neither value wins.
    EXPECT_FALSE(StringUtil::ToIntDict("1;2;1;3"));
    EXPECT_FALSE(StringUtil::ToIntDict("1;a"));
    EXPECT_FALSE(StringUtil::ToIntDict(std::nullopt));
}

TEST(StringUtil, JoinsAndSplitsInTheGivenOrder) {
    EXPECT_EQ(*StringUtil::ArrayToString(std::vector{3, -1}, u'|'), "3|-1");
    EXPECT_FALSE(StringUtil::ArrayToString(std::nullopt, u'|'));
    // Key 5 is put in before key 2 and must be written first, so the output follows insertion
    // order and is not sorted.
    const OrderedMap<int, int> numbers = {{5, 1}, {2, 7}};
    EXPECT_EQ(*StringUtil::DictToString(numbers, u'=', u'，'), "5=1，2=7");
    const OrderedMap<std::string, std::string> texts = {{"b", "x"}, {"a", "y"}};
    EXPECT_EQ(*StringUtil::DictToString(texts, u':', u';'), "b:x;a:y");
    // A piece must split into exactly two parts: b has one and c=2=3 has three, so both are
    // skipped without an error.
    EXPECT_THAT(StringUtil::StringToDict("a=1,b,c=2=3", u'=', u','), ElementsAre(Pair("a", "1")));
    EXPECT_THROW(StringUtil::StringToDict("a=1,a=2", u'=', u','), Engine::ArgumentError);
    EXPECT_EQ(StringUtil::Concat(std::vector<std::string>{"骰", "子"}, u'-'), "骰-子");
    EXPECT_EQ(StringUtil::Concat(std::nullopt, u'-'), "");
    EXPECT_EQ(StringUtil::BytesToString({0, 255, 7}, u','), "0,255,7");
    EXPECT_THAT(StringUtil::Split("a,,b", u','), ElementsAre("a", "", "b"));
}

TEST(StringUtil, CountsDisplayWidthAndByteSizes) {
    // The Chinese character counts as two columns: 1 + 1 + 2 = 4.
    EXPECT_EQ(StringUtil::GetCharLength("ab中"), 4);
    EXPECT_EQ(StringUtil::GetCharLength("🎲"), 4);
    EXPECT_TRUE(StringUtil::IsChinese("ab中"));
    EXPECT_FALSE(StringUtil::IsChinese("abc"));
    // Units step by 1024, so 1536 is 1.5K. 1048575 is one short of a million unit and stays in K,
    // where rounding makes it 1,024. Negative numbers are written unscaled, whatever number of
    // places is asked for.
    const std::tuple<std::int64_t, int, std::string_view> sizes[] = {
        {1023, 0, "1023"},      {-5000, 2, "-5000"}, {1024, 0, "1K"},       {1536, 1, "1.5K"},
        {1048575, 0, "1,024K"}, {1048576, 0, "1M"},  {5242880, 2, "5.00M"},
    };
    for (const auto& [number, dot, expected] : sizes) {
        EXPECT_EQ(StringUtil::NumberToString(number, dot), expected) << number;
    }
}

TEST(StringUtil, ComparesAndReplacesExactlyAndTreatsMissingTextAsNoMatch) {
    EXPECT_FALSE(StringUtil::EqualString(std::nullopt, std::nullopt));
    EXPECT_FALSE(StringUtil::EqualString("a", std::nullopt));
    EXPECT_TRUE(StringUtil::EqualString("a", "a"));
    EXPECT_FALSE(StringUtil::Contaions(std::nullopt, ""));
    EXPECT_TRUE(StringUtil::Contaions("Abc", "bc"));
    EXPECT_FALSE(StringUtil::Contaions("Abc", "BC"));
    EXPECT_EQ(StringUtil::Replace(std::nullopt, "a", "b"), "");
    EXPECT_EQ(StringUtil::Replace("aXa", "a", "骰"), "骰X骰");
    // Start and length count UTF-16 units: from position 1, the first character takes one unit and
    // the emoji two, three in all.
    EXPECT_EQ(StringUtil::Subsring("a骰🎲", 1, 3), "骰🎲");
    EXPECT_THROW(StringUtil::Subsring("abc", 2, 5), Engine::RangeError);
}

TEST(StringUtil, FiltersEveryMatchIgnoringCase) {
    EXPECT_EQ(StringUtil::FilterString("Bad words, BAD dice", "bad", "***"), "*** words, *** dice");
    // The filter is a regular expression, and $1 in the replacement stands for what the first
    // group matched.
    EXPECT_EQ(StringUtil::FilterString("骰子 ab12", "(\\d+)", "<$1>"), "骰子 ab<12>");
    EXPECT_THROW(StringUtil::FilterString("x", "(", ""), Engine::FormatError);
}

TEST(StringUtil, FormatsWithTheFrameworksPlaces) {
    EXPECT_EQ(StringUtil::Format("{1}-{0:00}", {7, "b"}), "b-07");
    EXPECT_THROW(StringUtil::Format("{2}", {1}), Engine::FormatError);
    EXPECT_EQ(StringHelper::Fmt("{0}", {"x"}), "x");
}

TEST(StringHelper, ReadsHexKeysAndJoinsLists) {
    EXPECT_THAT(StringHelper::HexToBytes("0aFF"), ElementsAre(10, 255));
    try {
        StringHelper::HexToBytes("abc");
        // Reached only when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "an odd length was read";
    } catch (const Engine::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "The binary key cannot have an odd number of digits: abc");
    }
    EXPECT_THROW(StringHelper::HexToBytes("0g"), Engine::FormatError);
    // A comma follows the last number too.
    EXPECT_EQ(StringHelper::ListToString({1, 2}), "1,2,");
    EXPECT_EQ(StringHelper::ListToString({}), "");
    EXPECT_EQ(StringHelper::CompareTo(std::nullopt, std::nullopt), 0);
    EXPECT_EQ(StringHelper::CompareTo(std::nullopt, "a"), -1);
    EXPECT_EQ(StringHelper::CompareTo("a", std::nullopt), 1);
    EXPECT_LT(StringHelper::CompareTo("a", "b"), 0);
    EXPECT_EQ(StringHelper::CompareTo("b", "b"), 0);
    // Texts that differ only after a zero character differ too.
    using namespace std::string_literals;
    // The s suffix keeps the length, so the zero character and what follows it are part of the
    // text. As plain C strings both would end after the a and compare equal.
    EXPECT_LT(StringHelper::CompareTo("a\0b"s, "a\0c"s), 0);
    EXPECT_GT(StringHelper::CompareTo("a\0"s, "a"s), 0);
}

TEST(CodingUtils, ConvertsBetweenGbkAndUtf8) {
    const Engine::Bytes gbk = {0xD6, 0xD0, 0xCE, 0xC4, 'a'};
    EXPECT_EQ(CodingUtils::GBK2UTF8(gbk), Engine::ToBytes("中文a"));
    EXPECT_EQ(CodingUtils::UTF82GBK(Engine::ToBytes("中文a")), gbk);
    EXPECT_THROW(CodingUtils::UTF82GBK({0xFF}), Engine::FormatError);
    // The three middle bytes would encode a surrogate, which UTF-8 forbids, and one replacement
    // character stands in for each byte.
    EXPECT_EQ(CodingUtils::ConvertToUTF8("a\xED\xA0\x80z"), "a\uFFFD\uFFFD\uFFFDz");
}

} // namespace
} // namespace Testing
