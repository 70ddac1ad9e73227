/*
 * Throws physical dice onto a floor, records their motion and checks that the record can be played
 * back with chosen faces. The result of CreateDice is stored in DiceObj before StartRecords; while
 * the dice move, poses and collision steps gather in static lists, and ViewRecords turns those
 * into a record on a new playback group. The face matching is also tested alone, with single dice
 * set at given angles. Since the lists are static, they are not tied to one recorder object.
 */
#include "media/dice/creat_lucky_dice_result.h"
#include "media/dice/create_result.h"
#include "media/dice_fixture.h"
#include "physics/collider.h"
#include "physics/physics.h"
#include "physics/rigidbody.h"

#include <algorithm>

namespace Testing {
namespace {

using namespace Engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using ZqFrame::CreateResult;
using ZqFrame::CreatLuckyDiceResult;
using ZqFrame::DiceRecorder;
using ZqFrame::ResultPlayBack;

class DiceRecorderTest : public DiceTest {
protected:
    DiceRecorderTest() {
        const auto ground = New<SceneObject>("Ground");
        // With a height of 1 and its centre at -0.5, the floor has its top at y = 0.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({12, 1, 12});
        start = New<SceneObject>("TrStart");
    }

    template <class Recorder>
    Ref<Recorder> Place() {
        const Ref<Recorder> recorder = Spawn<Recorder>("Recorder");
        recorder->DiceTemplate = dice->Load<SceneObject>("PhysicsDice");
        recorder->DicePlayBack = dice->Load<SceneObject>("PlayBackDice");
        recorder->TrStart = start;
        return recorder;
    }

    Ref<SceneObject> start;
};

Ref<SceneObject> DieAt(Vector3 angles) {
    const auto die = New<SceneObject>("Die");
    die->transform().SetLocalEulerAngles(angles);
    return die;
}

TEST_F(DiceRecorderTest, AnEntryComparesOnlyItsNonZeroAnglesUnlessBothAreZero) {
    const struct {
        Vector2 angles;
        Vector2 entry;
        // An angle passes within 1 degree, the limit included: 91 fits 90, but 88.9 does not.
        // There is no wrap at 360, so 359.5 fits an entry of 360 and fails one of 0.
        bool matches;
    } cases[] = {
        {{0.5f, 359.5f}, {0, 360}, true}, {{0.5f, 359.5f}, {0, 0}, false}, {{0.9f, -1}, {0, 0}, true},
        {{90.5f, 123}, {90, 0}, true},    {{88.5f, 0}, {90, 0}, false},    {{180, 91}, {180, 90}, true},
        {{179, 88.9f}, {180, 90}, false}, {{12, 270}, {0, 270}, true},
    };
    for (const auto& [angles, entry, matches] : cases) {
        EXPECT_EQ(DiceRecorder::Match(angles, entry), matches) << angles.x << ", " << angles.y;
    }
}

TEST_F(DiceRecorderTest, AFaceIsReadFromTheDiesLocalRotation) {
    const struct {
        Vector3 angles;
        // 0 means that no entry fits, as for a die tilted by 30 degrees. A turn about y does not
        // change the face in these cases: {0, 200, 0} still reads 2. An x angle just below zero,
        // given as -0.5 or 359, must read like one of 0.
        int face;
    } cases[] = {
        {{90, 30, 0}, 1}, {{0, 200, 0}, 2},    {{270, 10, 0}, 3}, {{0, 0, 180}, 4},      {{0, 75, 270}, 5},
        {{0, 0, 90}, 6},  {{-0.5f, 0, 90}, 6}, {{359, 0, 90}, 6}, {{0.5f, 0, -0.5f}, 2}, {{30, 0, 0}, 0},
    };
    for (const auto& [angles, face] : cases) {
        EXPECT_EQ(DiceRecorder::FindResult(DieAt(angles)), face)
            << angles.x << " " << angles.y << " " << angles.z;
    }
    EXPECT_THAT(messages, Contains(HasSubstr("success Match:Die:6")));
}

TEST_F(DiceRecorderTest, AThrowIsRecordedUntilTheDiceRestAndItsReplayLandsOnTheWantedFaces) {
    const Ref<CreateResult> recorder = Place<CreateResult>();
    RunFrames();
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -60, 0));
    recorder->DiceObj = recorder->CreateDice();
    recorder->StartRecords();
    ASSERT_TRUE(RunUntil([&] { return !recorder->RecordStart; }));

    std::array<int, 3> rest{};
    for (int die = 0; die < 3; ++die) {
        EXPECT_EQ(CreateResult::Poss[die].size(), CreateResult::quaternions[die].size());
        EXPECT_GT(CreateResult::Poss[die].size(), 10u);
        rest[die] = DiceRecorder::FindResult(Ref<SceneObject>(CreateResult::Dice[die]));
        // The last recorded pose is the one the die rests in, so a replay ends where the throw
        // did.
        EXPECT_LT(Vector3::Distance(CreateResult::Poss[die].back(),
                                    CreateResult::Dice[die]->transform().LocalPosition()),
                  1e-3f);
    }
    ASSERT_THAT(rest, testing::Each(testing::Gt(0)));
    // Copied out of the static list, so the replay's record can be compared with it whatever
    // ViewRecords does to that list.
    const std::vector<int> collisions = CreateResult::CollisionFrames;
    EXPECT_FALSE(collisions.empty());
    EXPECT_TRUE(std::ranges::is_sorted(collisions));
    // Sorted with no equal neighbours means strictly rising. Playback waits for one entry at a
    // time, so a step lower than the one before it would silence the rest of the list.
    EXPECT_EQ(std::ranges::adjacent_find(collisions), collisions.end());

    recorder->ViewRecords();
    const Ref<ResultPlayBack> replay = Ref<SceneObject>(recorder->DiceObj)->GetComponent<ResultPlayBack>();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->Curr->OriginResult, rest);
    EXPECT_EQ(replay->Curr->CollisionFrame, collisions);
    EXPECT_EQ(replay->Curr->_name, "Recorder");
    // The replay group sits where the throw was, unturned.
    EXPECT_EQ(replay->transform().LocalRotation(), Quaternion::Identity());
    int sounds = 0;
    replay->AudioEffect1 = [&] { ++sounds; };
    replay->AudioEffect2 = [&] { ++sounds; };
    ASSERT_TRUE(Land(*replay));
    EXPECT_EQ(sounds, static_cast<int>(collisions.size()));

    // The record lands on any faces asked for, read from fresh dice.
    const Ref<ResultPlayBack> table = PlaceTable();
    table->PlayBack(replay->Curr, 6, 4, 5, {});
    ASSERT_TRUE(Land(*table));
    // FacesUp reads the pictures noted by PlaceTable, so it can judge this table but not the
    // replay group above.
    EXPECT_EQ(FacesUp(), (std::array<int, 3>{6, 4, 5}));
}

TEST_F(DiceRecorderTest, ADieOnAnEdgeMakesNoRecord) {
    const Ref<CreateResult> recorder = Place<CreateResult>();
    RunFrames();
    const Ref<SceneObject> thrown = recorder->CreateDice();
    recorder->DiceObj = thrown;
    for (int die = 0; die < 3; ++die) {
        // Dice set by hand take the place of a throw: the outer two read 2 and the middle one, at
        // 45 degrees, reads 0. One unreadable die is enough to refuse the record and leave DiceObj
        // as it was.
        CreateResult::Dice[die] = DieAt({die == 1 ? 45.0f : 0.0f, 0, 0});
    }
    recorder->ViewRecords();
    EXPECT_EQ(recorder->DiceObj.Get(), thrown.Get());
    EXPECT_THAT(TakeErrors(), ElementsAre("Records Error Result Contants is 0"));
}

TEST_F(DiceRecorderTest, TheOperatorsRecorderCountsRestingStepsAndNotesACollisionOnceAStep) {
    const Ref<CreatLuckyDiceResult> recorder = Place<CreatLuckyDiceResult>();
    recorder->Speed = 5;
    RunFrames();
    recorder->DiceObj = recorder->CreateDice();
    recorder->StartRecords();
    RunFrames(100);
    ASSERT_TRUE(recorder->RecordStart);
    // Held still, the dice add no poses while the steps go on.
    for (int die = 0; die < 3; ++die) {
        // A kinematic body is not moved by forces or contacts, so the dice hang still while the
        // recording goes on.
        recorder->DiceObj->transform().GetChild(die).sceneObject().GetComponent<Rigidbody>()->SetIsKinematic(
            true);
    }
    RunFrames();
    const int steps = CreatLuckyDiceResult::FrameCount;
    const std::size_t poses = CreatLuckyDiceResult::Poss[0].size();
    RunFrames(30);
    // At least 40 steps in 30 frames, because the steps run at a higher rate than the frames.
    EXPECT_GE(CreatLuckyDiceResult::FrameCount, steps + 40);
    EXPECT_EQ(CreatLuckyDiceResult::Poss[0].size(), poses);

    CreatLuckyDiceResult::CollisionFrames.clear();
    const int first = CreatLuckyDiceResult::FrameCount;
    CreatLuckyDiceResult::AddCollisonFrame();
    CreatLuckyDiceResult::AddCollisonFrame();
    RunFrames();
    // The frame in between moved the step count on, so this call adds a second entry, while the
    // repeated call above added none.
    CreatLuckyDiceResult::AddCollisonFrame();
    EXPECT_THAT(CreatLuckyDiceResult::CollisionFrames, ElementsAre(first, CreatLuckyDiceResult::FrameCount));
}

} // namespace
} // namespace Testing
