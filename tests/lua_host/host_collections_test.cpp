/*
 * Checks that Lua scripts can walk host lists and maps with `ipairs` and `pairs`, and copy them
 * into plain tables. The fixture builds a nested map that also contains itself, and a test boots
 * the Lua host before handing it over as a global. Most checks are asserts inside the scripts, so
 * a failed one surfaces as a Lua error. The second test covers a list that shrinks during its walk
 * and copies that are refused.
 */
#include "lua/lua_state.h"
#include "lua_host/helpers/host_collections.h"
#include "lua_host/lua_host_test.h"
#include "runtime/boxes.h"

namespace Testing {
namespace {

using namespace Engine;

class HostCollectionsTest : public LuaHostTest {
protected:
    /// What a JSON answer of daily rewards becomes: {"title": "Daily", "rewards": [{"day": 1}, ...], "seen":
    /// null}, and the map inside itself, which JSON cannot give but a script can.
    HostCollectionsTest() {
        const Ref<Map> daily = New<Map>();
        daily->SetItem("title", "Daily");
        std::vector<Value> rewards;
        // Each day equals its one-based place in the list, which is why the script expects `1=1
        // 2=2 3=3`.
        for (int day = 1; day <= 3; ++day) {
            const Ref<Map> reward = New<Map>();
            reward->SetItem("day", day);
            rewards.emplace_back(reward);
        }
        daily->SetItem("rewards", New<List>(rewards));
        daily->SetItem("seen", Value());
        daily->SetItem("again", daily);
        // The local and the member refer to the same map, so the destructor can break the cycle
        // through the member.
        this->daily = daily;
    }

    /// The map holds itself, which reference counting alone never frees.
    ~HostCollectionsTest() override { daily->Remove("again"); }

    Ref<Map> daily;
};

TEST_F(HostCollectionsTest, ScriptsWalkHostListsAndMapsInOrderAndCopyThemIntoPlainTables) {
    ASSERT_TRUE(Boot());
    host->GetState().Globals()->Set("daily", daily);
    // The map's walk removes and re-adds each key as it goes, yet must meet each key once and in
    // the first order. `seen` is visited although its value is nil. In the copy, `again` must be
    // the copied table itself, so the cycle neither recurses forever nor leads back to the host
    // map. The last loops show that ordinary tables still walk as usual: 1 + 2 + 1 * 10 + 2 * 20 =
    // 53.
    host->GetState().DoString(R"lua(
        local walked = {}
        for i, reward in ipairs(daily:GetItem("rewards")) do
            walked[#walked + 1] = i .. "=" .. reward:GetItem("day")
        end
        for i in pairs(daily:GetItem("rewards")) do
            walked[#walked + 1] = i
        end
        assert(table.concat(walked, " ") == "1=1 2=2 3=3 1 2 3", table.concat(walked, " "))

        local keys = {}
        for key, value in pairs(daily) do
            keys[#keys + 1] = key .. ":" .. type(value)
            daily:Remove(key)
            daily:SetItem(key, value)
        end
        assert(table.concat(keys, " ") == "title:string rewards:userdata seen:nil again:userdata", table.concat(keys, " "))

        local plain = daily:ToTable()
        assert(getmetatable(plain) == nil and plain.title == "Daily" and plain.again == plain)
        assert(#plain.rewards == 3 and plain.rewards[2].day == 2 and getmetatable(plain.rewards[2]) == nil)
        assert(daily:GetItem("rewards"):ToTable()[3].day == 3)

        local counted = 0
        for _, value in pairs({ a = 1, b = 2 }) do counted = counted + value end
        for i, value in ipairs({ 10, 20 }) do counted = counted + i * value end
        assert(counted == 53)
    )lua");
}

TEST_F(HostCollectionsTest, AListChangedDuringItsWalkIsWalkedAsFarAsItReachesAndDeepNestingIsRefused) {
    ASSERT_TRUE(Boot());
    LuaState& lua = host->GetState();
    // Clearing the list at the second of four items must end the walk quietly, with two items
    // seen.
    lua.DoString(R"lua(
        local list = Runtime.Collections.ArrayList.New()
        for i = 1, 4 do list:Add(i) end
        local seen = {}
        for i, item in ipairs(list) do
            seen[#seen + 1] = item
            if i == 2 then list:Clear() end
        end
        assert(#seen == 2)
    )lua");

    // The chain of 150 lists inside the outer one goes past the depth of 100 that the copy's error
    // names.
    lua.DoString(R"lua(
        Deep = Runtime.Collections.ArrayList.New()
        local inner = Deep
        for _ = 1, 150 do
            local next = Runtime.Collections.ArrayList.New()
            inner:Add(next)
            inner = next
        end
    )lua");
    EXPECT_THAT([&] { lua.DoString("Deep:ToTable()", "deep.lua"); },
                testing::ThrowsMessage<LuaException>(testing::HasSubstr("nested deeper than 100")));
    // Called with a dot and a plain table, the method gets no host collection, and the error has
    // to suggest the colon form.
    EXPECT_THAT(
        [&] { lua.DoString("Runtime.Collections.ArrayList.ToTable({})", "wrong.lua"); },
        testing::ThrowsMessage<LuaException>(testing::HasSubstr("did you mean collection:ToTable()?")));
    TakeErrors();
}

} // namespace
} // namespace Testing
