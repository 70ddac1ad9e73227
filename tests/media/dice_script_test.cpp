/*
 * Hands a cloned table to Lua as the global SampleTable, throws the dice from script code and
 * reads the results back from script globals. The constructor packs and loads the content, fills
 * the table's Result list and then sets the global, so scripts find the records in place from the
 * start.
 */
#include "bundle/bundle.h"
#include "lua/lua_handles.h"
#include "media/dice/result_play_back.h"
#include "packer.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqFrame::DiceResultAsset;
using ZqFrame::ResultPlayBack;

/// A script drives the sample dice through the names that scripts see.
class DiceScriptTest : public ScriptTest {
protected:
    DiceScriptTest() : ScriptTest({"tests/media/scripts"}) {
        Pack::WritePackage({{SourceFolder() / "content/sample"}, scratch / "sample"});
        dice = Bundle::LoadFromFile((scratch / "sample/assets/AssetBundles/Android/dice").string());
        const Ref<SceneObject> group = Clone(*dice->Load<SceneObject>("PlayBackDice"));
        const Ref<ResultPlayBack> table = group->GetComponent<ResultPlayBack>();
        for (const Ref<EngineObject>& record : dice->LoadAllAssets(TypeOf<DiceResultAsset>())) {
            table->Result.push_back(record.As<DiceResultAsset>());
        }
        lua->Globals()->Set("SampleTable", Value(table));
    }

    Ref<Bundle> dice;
};

TEST_F(DiceScriptTest, AScriptThrowsByIndexAndByNameWithItsOwnCallbacks) {
    RunCases("dice_script_cases");

    // Counters and callbacks are set afresh here, so knocks and landings from the cases run before
    // do not enter the counts.
    lua->DoString(R"lua(
        Landed, Knocks = 0, 0
        SampleTable.AudioEffect1 = function() Knocks = Knocks + 1 end
        SampleTable.AudioEffect2 = function() Knocks = Knocks + 1 end
        SampleTable:PlayBack("Throw4", 2, 4, 6, function() Landed = Landed + 1 end)
    )lua");
    const Ref<ResultPlayBack> table = Evaluate("SampleTable").AsObject<ResultPlayBack>();
    ASSERT_TRUE(RunUntil([&] { return !table->IsStartPlayBack; }));
    // A landing callback that ran twice would show in these extra frames.
    RunFrames(3);
    EXPECT_EQ(Evaluate("Landed").ToString(), "1");
    EXPECT_EQ(Evaluate("Knocks").ToString(), std::to_string(table->Curr->CollisionFrame.size()));
}

TEST_F(DiceScriptTest, AScriptReadsARecordsListsByDieOnceItIsReadable) {
    // Indexes start at 0 here, so lists[2] belongs to the third die, whose positions are also in
    // Poss3.
    lua->DoString(R"lua(
        local record = SampleTable.Result[0]
        local function Counts(lists) return lists[0].Count .. "," .. lists[2].Count end
        Before = Counts(record.Poss)
        record:Readable()
        After = Counts(record.Poss) .. " " .. Counts(record.Quaternions)
        Expected = record.Poss1.Count .. "," .. record.Poss3.Count
        SameFirst = record.Poss[0][0] == record.Poss1[0]
    )lua");
    EXPECT_EQ(Evaluate("Before").AsString(), "0,0");
    const std::string expected = Evaluate("Expected").AsString();
    // Two empty counts would also agree, so this makes sure that the record holds poses at all.
    EXPECT_NE(expected, "0,0");
    // Positions and rotations must be equally many: lists of 40 and 35 would give "40,35 40,35".
    EXPECT_EQ(Evaluate("After").AsString(), expected + " " + expected);
    EXPECT_TRUE(Evaluate("SameFirst").AsBool());
}

} // namespace
} // namespace Testing
