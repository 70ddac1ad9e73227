/*
 * Exercises the collection helpers: stable sorting, the sorted multi-map, hashable pairs,
 * dictionary helpers, request parameters and bit arrays, along with the transform and null-check
 * extensions. The plain tests work on local containers, while the transform and parameter tests
 * run on the EngineTest fixture because they need scene objects or the log file. Several helpers
 * answer bad input with a default value and a log line instead of an exception, so those tests
 * check both the result and the log text.
 */
#include "core/log/diagnostic.h"
#include "core/utils/collections/bit_array_extension.h"
#include "core/utils/collections/collection_utils.h"
#include "core/utils/collections/custom_params.h"
#include "core/utils/collections/list_extension.h"
#include "core/utils/collections/multi_map.h"
#include "core/utils/collections/pair.h"
#include "core/utils/collections/transform_extension.h"
#include "scene/scene_object.h"
#include "support/allocations.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace Testing {
namespace {

using namespace ZqFrame;
using testing::ElementsAre;
using testing::IsEmpty;

// The sort compares only the letter, and the tag tells equal letters apart. The defaulted equality
// covers both members, so a swap of two equal letters shows up in the expected list.
struct Tagged {
    char letter;
    int tag;
    bool operator==(const Tagged&) const = default;
};

// Only the sign of the result matters: 'a' against 'b' gives -1 and equal letters give 0, whatever
// their tags.
int ByLetter(const Tagged& a, const Tagged& b) {
    return a.letter - b.letter;
}

TEST(StableSort, KeepsTheOrderOfEqualElements) {
    std::vector<Tagged> list = {{'b', 1}, {'a', 0}, {'b', 2}, {'c', 0}, {'a', 1}};
    ListExtension::StableSort(list, ByLetter);
    EXPECT_THAT(list,
                ElementsAre(Tagged{'a', 0}, Tagged{'a', 1}, Tagged{'b', 1}, Tagged{'b', 2}, Tagged{'c', 0}));

    std::vector<int> same = {3, 1, 2};
    // A comparison that finds everything equal must leave the order untouched, here through the
    // ZqPlugins name of the sort.
    ZqPlugins::ListExtension::StableSort(same, [](int, int) { return 0; });
    EXPECT_THAT(same, ElementsAre(3, 1, 2));
}

// Scripts may supply comparisons that are not a consistent order, which would be undefined
// behaviour in std::sort. The resulting order is open, but no element may be lost or doubled, so
// the sorted result must again be 0 to 499.
TEST(StableSort, SurvivesAComparisonThatContradictsItselfOrThrows) {
    std::vector<int> list(500);
    std::iota(list.begin(), list.end(), 0);
    std::mt19937 random(3);
    // The remainder is 0, 1 or 2. It is cast to int before the subtraction, since an unsigned 0
    // minus 1 would wrap round instead of giving -1.
    ListExtension::StableSort(list, [&](int, int) { return static_cast<int>(random() % 3) - 1; });
    std::vector<int> sorted = list;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, [] {
        std::vector<int> all(500);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }());

    std::vector<int> kept = {2, 1};
    EXPECT_THROW(
        ListExtension::StableSort(kept, [](int, int) -> int { throw Engine::Error("script error"); }),
        Engine::Error);
    // An exception from the comparison passes through to the caller and leaves the list in its
    // former order.
    EXPECT_THAT(kept, ElementsAre(2, 1));
}

TEST(StableSort, SortsAScriptsListInPlaceEvenWhenTheComparisonEmptiesIt) {
    const auto list = Engine::New<Engine::List>(std::vector<Engine::Value>{"b1", "a", "b2"});
    // Only the first character counts, so "b1" and "b2" are equal and have to keep their order.
    ListExtension::StableSort(list, [](const Engine::Value& a, const Engine::Value& b) {
        return a.AsString()[0] - b.AsString()[0];
    });
    EXPECT_THAT(list->Items(), ElementsAre("a", "b1", "b2"));

    // The comparison clears the very list being sorted. The sort must neither read the vanished
    // elements nor put them back afterwards, so the list ends empty.
    ListExtension::StableSort(list, [&](const Engine::Value&, const Engine::Value&) {
        list->Clear();
        return 1;
    });
    EXPECT_EQ(list->Count(), 0);
}

TEST(MultiMap, KeepsKeysSortedAndReusesEmptiedLists) {
    MultiMap<int, std::string> map;
    map.Add(5, "e");
    map.Add(1, "a");
    map.Add(1, "b");
    EXPECT_EQ(map.FirstKey(), 1);
    EXPECT_THAT(*map.First().second, ElementsAre("a", "b"));
    EXPECT_EQ(map.GetOne(1), "a");
    EXPECT_TRUE(map.Contains(1, "b"));
    // Count gives the number of keys, not of values: three values were added under the keys 1 and
    // 5.
    EXPECT_EQ(map.Count(), 2);

    // Remembers where the list of key 1 keeps its elements. Removing its last value drops the key,
    // and the emptied list is then handed to key 9, whose elements must lie at the same address.
    // The pointer is only compared, not read through.
    const std::string* storage = map[1]->data();
    EXPECT_TRUE(map.Remove(1, "a"));
    EXPECT_TRUE(map.Remove(1, "b"));
    EXPECT_FALSE(map.Remove(1, "b"));
    EXPECT_FALSE(map.ContainsKey(1));
    map.Add(9, "z");
    EXPECT_EQ(map[9]->data(), storage);

    // Lookups of an absent key do not raise: GetAll gives an empty list, GetOne a default value
    // and the index operator a null pointer.
    EXPECT_THAT(map.GetAll(2), IsEmpty());
    EXPECT_EQ(map.GetOne(2), "");
    EXPECT_EQ(map[2], nullptr);
    EXPECT_TRUE(map.Remove(9));
    map.Clear();
    EXPECT_EQ(map.First().second, nullptr);
    // An empty map answers with the default key, so 0 alone does not tell an empty map from one
    // whose first key is 0.
    EXPECT_EQ(map.FirstKey(), 0);
}

TEST(Pairs, CompareAndHashByBothValues) {
    using IntPair = Pair<int, int>;
    const auto one = Engine::New<IntPair>(1, 2);
    // The hash is the first value plus the second times HashWidth, which starts at 64536: 1 +
    // 64536 * 2 = 129073.
    EXPECT_EQ(one->GetHashCode(), 1 + 64536 * 2);
    EXPECT_TRUE(one == Engine::New<IntPair>(1, 2));
    EXPECT_FALSE(one == Engine::New<IntPair>(2, 1));
    EXPECT_TRUE(Engine::Ref<IntPair>() == Engine::Ref<IntPair>());
    EXPECT_FALSE(one == Engine::Ref<IntPair>());
    // Pairs of different types are unequal even when their values would print the same.
    EXPECT_FALSE(one->Equals(*Engine::New<Pair<int, std::string>>(1, "2")));
    EXPECT_EQ(Engine::New<IntPair>(*one)->ToString(), "(1, 2)");
    // HashWidth is static, so the change reaches a pair that already exists: 1 + 2 * 2 = 5. The
    // check of the starting width has to come before it.
    IntPair::HashWidth = 2;
    EXPECT_EQ(one->GetHashCode(), 5);
}

TEST(CollectionUtils, MakesMissingValuesOnceAndReadsTextMaps) {
    std::map<std::string, std::vector<int>> lists;
    CollectionUtils::DictListAdd(lists, "a", 1);
    CollectionUtils::DictListAdd(lists, "a", 2);
    EXPECT_TRUE(CollectionUtils::DictListRemove(lists, "a", 1));
    EXPECT_FALSE(CollectionUtils::DictListRemove(lists, "a", 7));
    // Removing from a key that is not there reports false, just as a missing value does.
    EXPECT_FALSE(CollectionUtils::DictListRemove(lists, "b", 2));
    EXPECT_THAT(lists["a"], ElementsAre(2));

    std::map<int, int> numbers;
    int made = 0;
    int initialised = 0;
    // A second run of make would return 20, so the repeated 10 below shows that the stored value
    // is used. The counters confirm that make and init ran once, for the new key only.
    const auto make = [&] { return ++made * 10; };
    const auto init = [&](int&) { ++initialised; };
    EXPECT_EQ(CollectionUtils::GetOrCreate(numbers, 1, make, init), 10);
    EXPECT_EQ(CollectionUtils::GetOrCreate(numbers, 1, make, init), 10);
    // Without a factory the missing value is a default one, 0 for an int.
    EXPECT_EQ(CollectionUtils::GetOrCreate(numbers, 2), 0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(initialised, 1);

    Engine::OrderedMap<std::string, std::string> texts;
    CollectionUtils::DictAddOrSet(texts, "k", "1");
    CollectionUtils::DictAddOrSet(texts, "k", "2");
    EXPECT_EQ(CollectionUtils::DictGet(texts, "k"), "2");
    EXPECT_EQ(CollectionUtils::DictGet(texts, "missing"), "");

    EXPECT_EQ(CollectionUtils::First(std::vector<int>()), 0);
    EXPECT_EQ(CollectionUtils::First(std::list<std::string>{"x", "y"}), "x");
    EXPECT_THAT(CollectionUtils::Convert(std::vector{1, 2}, [](int n) { return n * 2; }), ElementsAre(2, 4));
    // The set iterates in ascending order, so the array holds 1 before 3.
    EXPECT_THAT(CollectionUtils::ToArray(std::set{3, 1}), ElementsAre(1, 3));
}

TEST(CollectionUtils, ListsTheSubclassesOfAModule) {
    // No module name gives no list at all, which differs from an empty list. The call after it is
    // dereferenced at once and so relies on the module being found.
    EXPECT_FALSE(CollectionUtils::GetAssemblyAllType(std::nullopt, &Engine::TypeOf<Engine::Object>()));
    const auto types = *CollectionUtils::GetAssemblyAllType("Engine", &Engine::TypeOf<Engine::Component>());
    std::vector<std::string> names;
    for (const auto& type : types) {
        names.push_back(type->Name());
    }
    EXPECT_THAT(names, testing::Contains("Transform"));
    // The base type itself is left out, as is SceneObject, which does not derive from Component.
    EXPECT_THAT(names, testing::Not(testing::Contains("Component")));
    EXPECT_THAT(names, testing::Not(testing::Contains("SceneObject")));
}

using TransformTest = EngineTest;

TEST_F(TransformTest, ChangesOneCoordinateOfTheLocalPosition) {
    const auto object = Engine::New<Engine::SceneObject>("Moved");
    Engine::Transform& transform = object->transform();
    ZqPlugins::TransformExtension::SetLocalPosition(transform, 1, 2, 3);
    ZqPlugins::TransformExtension::SetLocalPositionY(transform, 5);
    // The offset is added to the present value, 3 - 1 = 2, while X keeps its 1.
    ZqPlugins::TransformExtension::SetLocalPositionOffsetZ(transform, -1);
    EXPECT_EQ(ZqPlugins::TransformExtension::GetLocalPositionX(transform), 1);
    EXPECT_EQ(ZqPlugins::TransformExtension::GetLocalPositionY(transform), 5);
    EXPECT_EQ(ZqPlugins::TransformExtension::GetLocalPositionZ(transform), 2);

    EXPECT_FALSE(ZqPlugins::ObjectExtension::IsNull(object));
    Engine::DestroyImmediate(object);
    // The reference still points to the object here, so IsNull has to recognise a destroyed object
    // as well as a null pointer.
    EXPECT_TRUE(ZqPlugins::ObjectExtension::IsNull(object));
    EXPECT_TRUE(ZqPlugins::ObjectExtension::IsNull(nullptr));
}

TEST_F(TransformTest, AnchoringToCornersStretchesARectangleOverItsParent) {
    using ZqPlugins::TransformExtension;
    const auto parent = Engine::New<Engine::SceneObject>("Parent");
    parent->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
    const auto child = Engine::New<Engine::SceneObject>("Child", parent->transform());
    const auto rect = child->AddComponent<Engine::RectTransform>();
    // Position, scale and size start away from the expected values, so each has to be changed by
    // the anchoring.
    rect->SetLocalPosition({5, 6, 7});
    rect->SetLocalScale({2, 2, 2});
    rect->SetSizeDelta({10, 10});
    TransformExtension::AnchorToCorners(rect);
    EXPECT_EQ(rect->LocalPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(rect->LocalScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(rect->GetRect().width, 200);
    EXPECT_EQ(rect->GetRect().height, 100);

    // With no parent to stretch over, the anchors stay at the centre.
    const auto root = Engine::New<Engine::SceneObject>("Root")->AddComponent<Engine::RectTransform>();
    root->SetSizeDelta({10, 10});
    TransformExtension::AnchorToCorners(root);
    EXPECT_EQ(root->AnchorMax(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_THROW(TransformExtension::AnchorToCorners(nullptr), Engine::ArgumentError);
}

class ParamsTest : public EngineTest {
protected:
    // Gives an empty text while there is no log file, so a missing message fails as an ordinary
    // mismatch.
    static std::string LogText() {
        const std::string path = Diagnostic::CurrentFilePath();
        return std::filesystem::exists(path) ? ReadFile(path) : std::string();
    }
};

TEST_F(ParamsTest, KeepTheFirstValueOfAKeyAndWriteTheirForms) {
    const auto params = Engine::New<CustomParams>();
    EXPECT_EQ(params->ToJson(), "{}");
    EXPECT_THAT(LogText(), testing::HasSubstr("ToJson error: str length < 1"));
    EXPECT_EQ(params->GetSendData(), "");

    params->AddField("a", std::optional<std::string>("x"));
    params->AddField("n", 5);
    // The first value of a key wins, whichever type a later one has. A null value adds no field
    // and is only logged.
    params->AddField("a", std::optional<std::string>("ignored"));
    params->AddField("n", std::optional<std::string>("ignored"));
    params->AddField("none", std::nullopt);
    EXPECT_THAT(LogText(), testing::HasSubstr("AddField return _key none is null"));
    EXPECT_EQ(params->GetSendData(), "a=x&n=5");
    EXPECT_EQ(Engine::AsText(params->GetWWWForm_()->Data()), "a=x&n=5");
    // Numbers are written as JSON strings, so 5 becomes "5".
    EXPECT_EQ(params->ToJson(), R"({"a": "x","n": "5"})");
    EXPECT_EQ(params->GetParamValue("n"), "5");
    EXPECT_EQ(params->GetParamValue("none"), "");
}

TEST_F(ParamsTest, AQuoteInAValueCannotBreakTheJson) {
    const auto params = Engine::New<CustomParams>();
    params->AddField("say", std::optional<std::string>(R"(he said "hi", \ok)"));
    params->AddField("k\"ey", 1);
    // Quotes and backslashes are escaped in keys as well as in values.
    EXPECT_EQ(params->ToJson(), R"({"say": "he said \"hi\", \\ok","k\"ey": "1"})");
}

TEST_F(ParamsTest, BitArraysGiveNumbersOfAtMost32Bits) {
    // Index 0 is the lowest bit: 1 + 4 = 5. This pattern reads the same both ways, so the order is
    // settled by the array below with only bit 31 set.
    const std::deque<bool> bits = {true, false, true};
    EXPECT_EQ(ZqPlugins::BitArrayExtension::ToNumeral(bits), 5);
    EXPECT_EQ(ZqPlugins::BitArrayExtension::GetNumeral(bits, 0, 3), 5);
    // Positions outside the array count as 0. Starting at 2, only the last bit is found and gives
    // 1; starting at -1, the first bit lands in position 1 and gives 2.
    EXPECT_EQ(ZqPlugins::BitArrayExtension::GetNumeral(bits, 2, 3), 1);
    EXPECT_EQ(ZqPlugins::BitArrayExtension::GetNumeral(bits, -1, 2), 2);
    std::deque<bool> top(32);
    top[31] = true;
    // Bit 31 is the sign bit of an int, so it alone gives the smallest number.
    EXPECT_EQ(ZqPlugins::BitArrayExtension::ToNumeral(top), std::numeric_limits<int>::min());

    EXPECT_EQ(ZqPlugins::BitArrayExtension::ToNumeral(std::deque<bool>(33, true)), 0);
    EXPECT_THAT(LogText(), testing::HasSubstr("must be at most 32 bits long."));
    // Answered without billions of bits made first.
    int longest = -1;
    const auto readLongest = [&] {
        longest = ZqPlugins::BitArrayExtension::GetNumeral(bits, 0, std::numeric_limits<int>::max());
    };
    // The limit of 1 MiB shows that the length is refused before storage is made for it.
    EXPECT_LT(LargestAllocation(readLongest), 1 << 20);
    EXPECT_EQ(longest, 0);
    EXPECT_EQ(ZqPlugins::BitArrayExtension::GetNumeral(bits, 0, 33), 0);
    EXPECT_EQ(ZqPlugins::BitArrayExtension::ToNumeral(std::nullopt), 0);
    EXPECT_THAT(LogText(), testing::HasSubstr("array is nothing."));
}

} // namespace
} // namespace Testing
