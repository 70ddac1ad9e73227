/*
 * Plays made and packed records on a cloned table and checks the faces, poses, sounds, log lines
 * and errors that result. PlayBack sets the record and places the pictures at once; frames then
 * apply the poses until IsStartPlayBack drops, after which the landing callback runs. The face
 * pictures come from the last PlaceTable call, so the tests work with one table at a time.
 */
#include "media/dice_fixture.h"
#include "runtime/errors.h"
#include "scene/frame_loop.h"
#include "support/allocations.h"

#include <algorithm>

namespace Testing {
namespace {

using namespace Engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using ZqFrame::DiceResultAsset;
using ZqFrame::ResultPlayBack;
using DicePlaybackTest = DiceTest;

int Count(const std::vector<std::string>& messages, const std::string& part) {
    return static_cast<int>(std::ranges::count_if(
        messages, [&](const std::string& message) { return message.find(part) != std::string::npos; }));
}

TEST_F(DicePlaybackTest, EveryFaceCombinationOfEverySampleRecordLandsWithThoseFacesUp) {
    const auto records = SampleRecords();
    ASSERT_GE(records.size(), 6u);
    for (const Ref<DiceResultAsset>& record : records) {
        const Ref<ResultPlayBack> table = PlaceTable();
        RunFrames();
        for (int combination = 0; combination < 216; ++combination) {
            // Reads the throw number as three base-6 digits: 100 gives 100 / 36 + 1 = 3, 16 % 6 +
            // 1 = 5 and 100 % 6 + 1 = 5. The 216 numbers thus cover each triple of faces once.
            const std::array<int, 3> wanted = {combination / 36 + 1, combination / 6 % 6 + 1,
                                               combination % 6 + 1};
            table->PlayBack(record, wanted[0], wanted[1], wanted[2], {});
            ASSERT_TRUE(Land(*table));
            ASSERT_EQ(FacesUp(), wanted) << record->Name() << " in throw " << combination;
        }
        // The next record gets a new table, whose pictures PlaceTable notes afresh, and a log
        // without the lines of these 216 throws.
        Destroy(table->sceneObject());
        messages.clear();
    }
}

TEST_F(DicePlaybackTest, CreationTurnsTheGroupAboutTheVerticalOnlyAndTakesTheFirstThreeChildrenAsDice) {
    const Ref<ResultPlayBack> table = PlaceTable();
    const Vector3 angles = table->transform().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
    EXPECT_NEAR(angles.y, std::round(angles.y), 1e-2f);
    for (int die = 0; die < 3; ++die) {
        EXPECT_EQ(table->Dice[die].Get(), &table->transform().GetChild(die).sceneObject());
    }
    EXPECT_THAT(messages, Contains("PlayBack Init"));
}

TEST_F(DicePlaybackTest, PosesAreAppliedStepByStepAndADieThatEndsKeepsItsLastPose) {
    const Ref<ResultPlayBack> table = PlaceTable();
    const Ref<DiceResultAsset> record = Record({2, 5, 3}, {2, 2, 2});
    int landed = 0;
    table->PlayBack(record, 2, 2, 2, [&] {
        ++landed;
        EXPECT_FALSE(table->IsStartPlayBack);
    });
    while (table->IsStartPlayBack) {
        FrameLoop::RunFrame();
        const int applied = table->FrameCount;
        for (int die = 0; die < 3; ++die) {
            const auto& positions = *record->PossOf(die);
            // FrameCount is the number of steps applied, so the current pose is at FrameCount - 1,
            // or at the end of a shorter list. After 4 steps the lists of 2, 5 and 3 stand at
            // indexes 1, 3 and 2. The first frame must apply a step, or the unsigned subtraction
            // would wrap.
            const std::size_t last = std::min<std::size_t>(applied, positions.size()) - 1;
            EXPECT_EQ(table->Dice[die]->transform().LocalPosition(), positions[last]) << applied;
        }
    }
    // One step beyond the longest list finds nothing left and ends the throw.
    EXPECT_EQ(table->FrameCount, 5);
    EXPECT_EQ(landed, 1);
    EXPECT_THAT(messages, Contains("PlayBack Frame:5"));
    // The wanted faces equal the recorded ones, so no picture has to move and no offset is logged.
    EXPECT_EQ(Count(messages, "OffsetResult"), 0);
}

TEST_F(DicePlaybackTest, AnEmptyRecordEndsAtTheFirstStep) {
    const Ref<ResultPlayBack> table = PlaceTable();
    int landed = 0;
    table->PlayBack(Record({0, 0, 0}, {1, 1, 1}), 1, 1, 1, [&] { ++landed; });
    RunFrames();
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(table->IsStartPlayBack);
    EXPECT_THAT(messages, Contains("PlayBack Frame:0"));
}

TEST_F(DicePlaybackTest, CollisionSoundsFollowTheRecordedStepsAndStopAtOneThatIsNeverMet) {
    const struct {
        std::vector<int> collisions;
        bool withSounds;
        // The effects by number, in the order heard: with steps 1 to 5, the first three sound
        // effect 1 and the last two effect 2.
        std::string heard;
        // The cursor points at the next collision to meet, and moves on even with no effects set.
        // In {3, 2, 5} it passes 3, then waits for step 2, which is already gone, so it stays at
        // 1.
        int cursor;
    } cases[] = {
        {{1, 2, 3, 4, 5}, true, "11122", 5},
        {{2, 4, 6, 8, 9}, false, "", 5},
        // Step 0 is never compared, and the cursor waits on it for good.
        {{0, 2}, true, "", 0},
        {{3, 2, 5}, true, "1", 1},
        {{}, true, "", 0},
    };
    const Ref<ResultPlayBack> table = PlaceTable();
    for (const auto& [collisions, withSounds, heard, cursor] : cases) {
        std::string sounds;
        table->AudioEffect1 = withSounds ? Action([&] { sounds += '1'; }) : Action();
        table->AudioEffect2 = withSounds ? Action([&] { sounds += '2'; }) : Action();
        table->PlayBack(Record({10, 10, 10}, {1, 2, 3}, collisions), 1, 2, 3, {});
        ASSERT_TRUE(Land(*table));
        EXPECT_EQ(sounds, heard) << testing::PrintToString(collisions);
        EXPECT_EQ(table->CollisonFrameIndex, cursor) << testing::PrintToString(collisions);
    }
}

TEST_F(DicePlaybackTest, AThrowStartedWhenOneLandsRunsAndAFailingCallbackRunsOnce) {
    const Ref<ResultPlayBack> table = PlaceTable();
    const Ref<DiceResultAsset> first = Record({3, 3, 3}, {1, 2, 3});
    const Ref<DiceResultAsset> second = Record({6, 4, 2}, {4, 5, 6});
    int failures = 0;
    bool secondLanded = false;
    table->PlayBack(first, 6, 6, 6, [&] {
        // Starting the second throw inside the callback raises the flag again before the frame
        // ends, so Land sees no gap and runs on until the second throw is over.
        table->PlayBack(second, 3, 2, 1, [&] {
            secondLanded = true;
            ++failures;
            throw InvalidOperationError("the table is gone");
        });
    });
    ASSERT_TRUE(Land(*table));
    ASSERT_TRUE(RunUntil([&] { return secondLanded; }));
    EXPECT_EQ(table->Curr, second);
    EXPECT_EQ(FacesUp(), (std::array<int, 3>{3, 2, 1}));
    // A callback kept after its failure would run again in these frames and raise the count above
    // 1.
    RunFrames(5);
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the table is gone")));
}

TEST_F(DicePlaybackTest, ASecondThrowOnTheSameDiceStartsFromThePicturesAsBuilt) {
    const Ref<ResultPlayBack> table = PlaceTable();
    const Ref<DiceResultAsset> record = Record({4, 4, 4}, {1, 2, 1});
    table->PlayBack(record, 2, 2, 1, {});
    ASSERT_TRUE(Land(*table));
    EXPECT_EQ(FacesUp(), (std::array<int, 3>{2, 2, 1}));
    // Only die 0 is turned: one line, with the difference of the faces.
    EXPECT_EQ(Count(messages, "PlayBack OffsetResult:"), 1);
    EXPECT_THAT(messages, Contains("PlayBack OffsetResult:******************1:1;2"));

    // If a throw built on the pictures as the last one left them, the turns would add up and these
    // faces would come out wrong.
    for (const std::array<int, 3> wanted : {std::array{5, 2, 1}, std::array{1, 2, 1}, std::array{6, 3, 4}}) {
        table->PlayBack(record, wanted[0], wanted[1], wanted[2], {});
        ASSERT_TRUE(Land(*table));
        EXPECT_EQ(FacesUp(), wanted);
    }
    // Wanting the recorded faces again puts every picture back on its own anchor.
    table->PlayBack(record, 1, 2, 1, {});
    // Checked without running a frame, since PlayBack moves the pictures at once.
    for (int die = 0; die < 3; ++die) {
        const Transform& anchors = *table->Dice[die]->transform().Find("TrDianshu");
        for (int face = 0; face < 6; ++face) {
            EXPECT_EQ(pictures[die][face]->transform().Parent().Get(), &anchors.GetChild(face));
        }
    }
}

TEST_F(DicePlaybackTest, ARefusedThrowChangesNothing) {
    const Ref<ResultPlayBack> table = PlaceTable();
    const Ref<DiceResultAsset> record = Record({4, 4, 4}, {3, 3, 3});
    table->Result = {record};
    // Faces 4, 5 and 6 differ from the recorded 3s, so the pictures are already off their own
    // anchors. A refused throw that first put them back would then show in the comparison below.
    table->PlayBack(record, 4, 5, 6, {});
    ASSERT_TRUE(Land(*table));
    const auto parentsOf = [&] {
        std::vector<Transform*> parents;
        for (const auto& die : pictures) {
            for (const auto& picture : die) {
                parents.push_back(picture->transform().Parent().Get());
            }
        }
        return parents;
    };
    const auto before = parentsOf();
    const Ref<DiceResultAsset> other = Record({4, 4, 4}, {1, 1, 1});
    EXPECT_THROW(table->PlayBack(other, 1, 2, 7, {}), RangeError);
    EXPECT_THROW(table->PlayBack(other, 0, 2, 3, {}), RangeError);
    EXPECT_THROW(table->PlayBack(1, 1, 2, 3, {}), RangeError);
    EXPECT_THROW(table->PlayBack(Ref<DiceResultAsset>(), 1, 2, 3, {}), NullReferenceError);
    EXPECT_THROW(table->OffsetResult(Ref<SceneObject>(table->Dice[0]), 1, 8), RangeError);
    EXPECT_EQ(table->Curr, record);
    EXPECT_FALSE(table->IsStartPlayBack);
    EXPECT_EQ(parentsOf(), before);

    // A die that lacks its anchors is a broken template, found before anything moves.
    table->Dice[2]->transform().Find("TrDianshu")->sceneObject().SetName("Other");
    // The missing anchor is on the last die, so a check made die by die while moving pictures
    // would already have changed dice 0 and 1.
    EXPECT_THROW(table->PlayBack(other, 2, 2, 2, {}), InvalidOperationError);
    EXPECT_EQ(table->Curr, record);
    EXPECT_EQ(parentsOf(), before);
}

TEST_F(DicePlaybackTest, WhatAScriptChangesInFlightCannotBreakTheThrow) {
    const Ref<ResultPlayBack> table = PlaceTable();
    table->PlayBack(Record({20, 20, 20}, {1, 2, 3}, {2, 4}), 1, 2, 3, {});
    RunFrames(2);
    // A record set by hand that was never played, and a cursor out of range.
    table->Curr = Record({30, 30, 30}, {1, 2, 3});
    table->CollisonFrameIndex = -4;
    ASSERT_TRUE(Land(*table));
    // The 30 steps of the new record are counted, not the 20 of the one it replaced, so the length
    // is read from Curr while the throw runs.
    EXPECT_EQ(table->FrameCount, 30);

    table->PlayBack(table->Curr, 1, 2, 3, {});
    RunFrames(2);
    Destroy(table->Dice[1]);
    RunFrames(3);
    EXPECT_FALSE(table->IsStartPlayBack);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("one of its dice is gone")));
}

TEST_F(DicePlaybackTest, ThrowsByNameFindTheAssetOrReplayTheLastRecord) {
    const Ref<ResultPlayBack> table = PlaceTable();
    table->Result = SampleRecords();
    // No record has been played yet, so there is none to fall back on, and the unknown name only
    // reports an error.
    table->PlayBack("Nothing", 1, 1, 1, {});
    EXPECT_FALSE(table->IsStartPlayBack);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("PlayBackByName Error:")));

    table->PlayBack("Throw3", 4, 5, 6, {});
    EXPECT_EQ(table->Curr, table->Result[2]);
    EXPECT_THAT(messages, Contains("PlayBack by name find:2"));
    ASSERT_TRUE(Land(*table));

    table->PlayBack(0, 1, 1, 1, {});
    RunFrames(3);
    // By now Curr holds record 0, so the unknown name replays that one from the start with the new
    // faces.
    table->PlayBack("Missing", 6, 5, 4, {});
    EXPECT_EQ(table->Curr, table->Result[0]);
    EXPECT_EQ(table->FrameCount, 0);
    ASSERT_TRUE(Land(*table));
    EXPECT_EQ(FacesUp(), (std::array<int, 3>{6, 5, 4}));
}

TEST_F(DicePlaybackTest, AStepThatAppliesPosesAllocatesNothing) {
    const Ref<ResultPlayBack> table = PlaceTable();
    table->AudioEffect1 = [] {};
    table->AudioEffect2 = [] {};
    table->PlayBack(Record({400, 400, 400}, {1, 2, 3}, {2, 3, 4, 5, 6, 7, 8}), 1, 2, 3, {});
    // Two frames run first, so that work done only at the start of a throw falls outside the
    // count.
    RunFrames(2);
    const int before = table->FrameCount;
    const int allocations = CountAllocations([] { RunFrames(10); });
    // Rules out a count of 0 from a throw that stood still. It also asks for more than one step a
    // frame on average.
    EXPECT_GT(table->FrameCount, before + 10);
    EXPECT_EQ(allocations, 0);
}

} // namespace
} // namespace Testing
