/*
 * Exports the utility classes to a Lua state and runs one script that calls them, so name lookup,
 * argument conversion and returned values are exercised together. The fixture binds the types
 * before the test body runs. Most results are checked by asserts inside the script, and the two
 * values it returns are checked from C++.
 */
#include "core/utils/cipher/zq_util.h"
#include "core/utils/collections/custom_params.h"
#include "core/utils/collections/list_extension.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/text/string_util.h"
#include "core/utils/time/time_util.h"
#include "lua/lua_state.h"
#include "runtime/boxes.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;

class UtilityScriptTest : public EngineTest {
protected:
    UtilityScriptTest() {
        for (const Type* type :
             {&TypeOf<ZqFrame::StringUtil>(), &TypeOf<ZqFrame::ZqUtil>(), &TypeOf<TimeUtil>(),
              &TypeOf<ZqFrame::FileUtils>(), &TypeOf<ZqFrame::CustomParams>(),
              &TypeOf<ZqFrame::ListExtension>(), &TypeOf<List>()}) {
            lua->Binder().Export(*type);
        }
    }
    // The script sets the process-wide zone offset to 0, so it goes back to 28800 seconds, eight
    // hours, for the tests that follow.
    ~UtilityScriptTest() override {
        TimeUtil::SetTimeZoneSeconds(28800);
        lua->Close();
    }

    Ref<LuaState> lua = New<LuaState>();
};

TEST_F(UtilityScriptTest, ScriptsReachTheHelpersByTheirNames) {
    WriteFile(scratch / "digits.txt", "123456789");
    // Passed as a global rather than pasted into the script, so the path needs no Lua escaping.
    lua->Globals()->Set("digits", (scratch / "digits.txt").string());
    // Arrays that come back from the helpers are indexed from 0 in the script: "1,2.3" cut at both
    // separators gives 1, 2, 3, so split[2] is 3.
    const std::vector<Value> results = lua->DoString(R"lua(
        local StringUtil, ZqUtil, FileUtils = ZqFrame.StringUtil, ZqFrame.ZqUtil, ZqFrame.FileUtils
        assert(StringUtil.ToIntArray(nil) == nil)
        local split = StringUtil.ToIntArray("1,2.3", ",", ".")
        assert(#split == 3 and split[2] == 3 and StringUtil.ToIntDict("4,5;6,7", ",", ";").Count == 2)
        assert(StringUtil.EqualString(nil, nil) == false)
        assert(StringUtil.NumberToString(1536, 1) == "1.5K")
        assert(ZqUtil.DecryptMD5Str("") == "D41D8CD98F00B204E9800998ECF8427E")
        assert(ZqUtil.Decrypt(ZqUtil.Encrypt("script", nil), nil) == "script")
        assert(#ZqUtil.DecryptDESStr("12345678", "Pel1ndra") == 32)
        assert(FileUtils.getCRCString(digits) == "CBF43926")
        TimeUtil.TimeZoneSeconds = 0
        assert(TimeUtil.GetDataTimeByTimestamp(0).Hour == 0)

        local params = ZqFrame.CustomParams.New()
        params:AddField("a", "x")
        params:AddField("n", 5)
        assert(params:GetSendData() == "a=x&n=5")

        local list = Runtime.Collections.ArrayList.New()
        list:Add("b1") list:Add("a") list:Add("b2")
        ZqFrame.ListExtension.StableSort(list, function(x, y) return string.byte(x) - string.byte(y) end)
        return StringUtil.ToIntArray("1;x|3"), list
    )lua");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].As<std::vector<int>>(), (std::vector<int>{1, 0, 3}));
    // The comparison looks at the first byte alone, so b1 and b2 tie and must keep the order in
    // which they were added.
    EXPECT_THAT(results[1].AsObject<List>()->Items(), ElementsAre("a", "b1", "b2"));
}

} // namespace
} // namespace Testing
