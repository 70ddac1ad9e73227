/*
 * Starts, steps and ends the replay of a recorded throw. The `PlayBack` overloads only choose a
 * record; `Start` checks it, the faces and the dice, resets the counters and has the pictures
 * re-mapped. From then on `PhysicsTick` applies one pose per step, sounds the collisions and calls
 * `CB` on the first step that has no pose left. `IsStartPlayBack` links the two halves: `Start`
 * sets it, and the tick clears it on landing or when the record or a die is gone.
 */
#include "media/dice/result_play_back.h"

#include "math/random.h"
#include "runtime/console.h"
#include "runtime/containers.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

#include <algorithm>
#include <cstdlib>

namespace ZqFrame {
namespace {

constexpr int FaceCount = 6;
constexpr int LoudCollisions = 3;
constexpr const char* AnchorsName = "TrDianshu";
constexpr const char* PictureName = "icon";

Engine::SceneObject& Anchors(Engine::SceneObject& die) {
    const Engine::Ref<Engine::Transform> anchors = die.transform().Find(AnchorsName);
    if (!anchors) {
        throw Engine::InvalidOperationError(
            Engine::Format("Die {0} has no child {1}", die.Name(), AnchorsName));
    }
    // Children beyond the sixth are allowed and ignored.
    if (anchors->ChildCount() < FaceCount) {
        throw Engine::InvalidOperationError(
            Engine::Format("Die {0} has fewer than six face anchors", die.Name()));
    }
    return anchors->sceneObject();
}

// `face` counts from 0 here, unlike the faces 1 to 6 that callers of `PlayBack` pass.
Engine::SceneObject& Picture(Engine::SceneObject& anchors, int face) {
    const Engine::Ref<Engine::Transform> picture = anchors.transform().GetChild(face).Find(PictureName);
    if (!picture) {
        throw Engine::InvalidOperationError(
            Engine::Format("Face anchor {0} of {1} has no child {2}", face, anchors.Name(), PictureName));
    }
    return picture->sceneObject();
}

void CheckFace(int face) {
    if (face < 1 || face > FaceCount) {
        throw Engine::RangeError(Engine::Format("A die has no face {0}", face));
    }
}

/// The pictures on anchors 2, 3 and 5 are built upside down about x.
Engine::Quaternion PictureRotation(int anchor) {
    // Anchors count from 0, so the three turned ones are those of faces 3, 4 and 6.
    const bool upright = anchor == 0 || anchor == 1 || anchor == 4;
    return upright ? Engine::Quaternion::Identity() : Engine::Quaternion::Euler(180, 0, 0);
}

} // namespace

ResultPlayBack::ResultPlayBack() = default;

void ResultPlayBack::OnCreate() {
    // The recorded poses are local to this object, so one turn about y varies the whole throw
    // without touching the record.
    const int turn = Engine::Random::RangeInt(-180, 180);
    transform().SetLocalEulerAngles({0, static_cast<float>(turn), 0});
    Engine::Console::Log("PlayBack Init");
    const Engine::Transform& group = transform();
    for (int i = 0; i < static_cast<int>(Dice.size()) && i < group.ChildCount(); ++i) {
        Dice[i] = &group.GetChild(i).sceneObject();
    }
}

void ResultPlayBack::PlayBack(int index, int result1, int result2, int result3, Engine::Action cb) {
    const Engine::Ref<DiceResultAsset> record = Result[Engine::CheckIndex(index, Result.size())];
    Start(record, {result1, result2, result3}, std::move(cb));
}

void ResultPlayBack::PlayBack(const std::string& name, int result1, int result2, int result3,
                              Engine::Action cb) {
    Engine::Console::Log("PlayBack by name start");
    // Stays the choice when the search below finds nothing.
    Engine::Ref<DiceResultAsset> record = Curr;
    for (std::size_t i = 0; i < Result.size(); ++i) {
        if (Result[i] && Result[i]->Name() == name) {
            Engine::Console::Log(Engine::Format("PlayBack by name find:{0}", static_cast<int>(i)));
            record = Result[i];
            break;
        }
    }
    if (!record) {
        Engine::Console::LogError(Engine::Format("PlayBackByName Error:{0} ", name));
        // `cb` is dropped here without being called.
        return;
    }
    Start(record, {result1, result2, result3}, std::move(cb));
}

void ResultPlayBack::PlayBack(const Engine::Ref<DiceResultAsset>& asset, int result1, int result2,
                              int result3, Engine::Action cb) {
    Engine::Console::Log("PlayBack by asset start");
    Start(asset, {result1, result2, result3}, std::move(cb));
}

// All checks come before the first change of state, so a bad argument leaves a running playback
// and its callback as they were.
void ResultPlayBack::Start(const Engine::Ref<DiceResultAsset>& record, const std::array<int, 3>& faces,
                           Engine::Action cb) {
    if (!record) {
        throw Engine::NullReferenceError("There is no dice record to play");
    }
    std::for_each(faces.begin(), faces.end(), CheckFace);
    // A record that was never filled still has its default faces of 0 and is rejected here.
    std::for_each(record->OriginResult.begin(), record->OriginResult.end(), CheckFace);
    CheckDiceTemplate();

    // `SetResult` reads the recorded faces from `Curr`, so this has to come before it.
    Curr = record;
    Curr->Readable();
    FrameCount = 0;
    CollisonFrameIndex = 0;
    IsStartPlayBack = true;
    CB = std::move(cb);
    SetResult(faces[0], faces[1], faces[2]);
}

// Also passes for dice that an earlier throw re-mapped, since a re-mapping leaves one picture on
// each of the six anchors.
void ResultPlayBack::CheckDiceTemplate() {
    for (const auto& die : Dice) {
        Engine::SceneObject& anchors = Anchors(*die);
        for (int face = 0; face < FaceCount; ++face) {
            Picture(anchors, face);
        }
    }
}

void ResultPlayBack::SetResult(int result1, int result2, int result3) {
    const std::array<int, 3> targets = {result1, result2, result3};
    for (std::size_t die = 0; die < Dice.size(); ++die) {
        OffsetResult(Engine::Ref<Engine::SceneObject>(Dice[die]), Curr->OriginResult[die], targets[die]);
    }
}

// Picture i moves to anchor i + shift, wrapped into 0 to 5. With origin 5 and target 2 the shift
// is 3: the picture of face 2 (i = 1) goes to anchor 4, that of face 5, and the picture of face 6
// (i = 5) goes to 8 - 6 = 2.
void ResultPlayBack::OffsetResult(const Engine::Ref<Engine::SceneObject>& die, int origin, int target) {
    const int shift = origin - target;
    // The single wrap below is enough only up to this size: i + shift then lies between -6 and 11.
    if (std::abs(shift) > FaceCount) {
        throw Engine::RangeError(Engine::Format("Cannot turn the faces of a die by {0}", shift));
    }
    if (!die) {
        throw Engine::NullReferenceError("There is no die to re-map");
    }
    Engine::SceneObject& anchors = Anchors(*die);
    const Pictures& pictures = BuiltPictures(*die);
    for (int j = 0; j < FaceCount; ++j) {
        parent[j] = &anchors.transform().GetChild(j).sceneObject();
        Icon[j] = pictures[j];
    }
    // No shift does not mean no work: pictures still displaced by an earlier throw are sent home
    // by the loop below, where k equals i.
    if (shift == 0) {
        bool asBuilt = true;
        for (int j = 0; j < FaceCount; ++j) {
            asBuilt = asBuilt && Icon[j]->transform().Parent().Get() == &parent[j]->transform();
        }
        if (asBuilt) {
            return;
        }
    } else {
        Engine::Console::Log(Engine::Format("PlayBack OffsetResult:******************{0}:{1};{2}",
                                            target - origin, origin, target));
    }
    // Midway through this loop an anchor can hold two pictures, so they are taken from `Icon` and
    // not looked up by name again.
    for (int i = 0; i < FaceCount; ++i) {
        int k = i + shift;
        if (k >= FaceCount) {
            k -= FaceCount;
        } else if (k < 0) {
            k += FaceCount;
        }
        Engine::Transform& picture = Icon[i]->transform();
        picture.SetParent(&parent[k]->transform());
        picture.SetLocalPosition(Engine::Vector3::Zero());
        // The rotation depends on the anchor the picture arrives at, not on the face it shows.
        picture.SetLocalRotation(PictureRotation(k));
    }
}

// The first call for a die must come while its pictures are still on their own anchors, as their
// places at that moment are what is remembered. The returned reference lasts until the next call,
// which may move the list's entries.
const ResultPlayBack::Pictures& ResultPlayBack::BuiltPictures(Engine::SceneObject& die) {
    std::erase_if(_builtDice, [](const BuiltDie& built) { return !built.die; });
    for (const BuiltDie& built : _builtDice) {
        if (built.die.Get() == &die) {
            return built.pictures;
        }
    }
    BuiltDie& built = _builtDice.emplace_back();
    built.die = &die;
    Engine::SceneObject& anchors = Anchors(die);
    for (int face = 0; face < FaceCount; ++face) {
        built.pictures[face] = &Picture(anchors, face);
    }
    return built.pictures;
}

void ResultPlayBack::PhysicsTick() {
    if (!IsStartPlayBack) {
        return;
    }
    if (!CanPlay()) {
        IsStartPlayBack = false;
        Engine::Console::LogError("PlayBack stopped: its record or one of its dice is gone");
        return;
    }
    const std::size_t step = static_cast<std::size_t>(FrameCount);
    bool posed = false;
    // The lists may differ in length: a die whose list has run out rests at its last pose while
    // the others go on. With lists of 120, 100 and 90 entries, steps 0 to 119 set poses and the
    // tick after them lands the throw.
    for (std::size_t i = 0; i < Dice.size(); ++i) {
        const std::vector<Engine::Vector3>& positions = *Curr->PossOf(i);
        const std::vector<Engine::Quaternion>& rotations = *Curr->QuaternionsOf(i);
        if (step < positions.size()) {
            Dice[i]->transform().SetLocalPosition(positions[step]);
            posed = true;
        }
        if (step < rotations.size()) {
            Dice[i]->transform().SetLocalRotation(rotations[step]);
            posed = true;
        }
    }
    if (!posed) {
        Engine::Console::Log(Engine::Format("PlayBack Frame:{0}", FrameCount));
        // Cleared first, so that the callback may start the next throw and a failing one runs once.
        IsStartPlayBack = false;
        // A copy, because a callback that starts the next throw replaces `CB` while it is still
        // running.
        const Engine::Action landed = CB;
        if (landed) {
            landed();
        }
        return;
    }
    ++FrameCount;
    // Runs after the increment, so a collision step of 12 sounds together with the twelfth pose,
    // index 11.
    PlayCollisionSound();
}

bool ResultPlayBack::CanPlay() {
    if (!Curr) {
        return false;
    }
    // Scripts may swap the record in mid-throw.
    if (!Curr->PossOf(0)) {
        // `Readable` fills all slots at once, so testing the first one is enough.
        Curr->Readable();
    }
    return std::all_of(Dice.begin(), Dice.end(), [](const auto& die) { return static_cast<bool>(die); });
}

void ResultPlayBack::PlayCollisionSound() {
    const std::vector<int>& collisions = Curr->CollisionFrame;
    // Only the next entry is compared, and only for equality. The list must therefore ascend
    // without duplicates: an entry whose step has passed would never match and would hold back
    // those after it.
    if (CollisonFrameIndex < 0 || CollisonFrameIndex >= static_cast<int>(collisions.size()) ||
        collisions[CollisonFrameIndex] != FrameCount) {
        return;
    }
    const Engine::Action& sound = CollisonFrameIndex < LoudCollisions ? AudioEffect1 : AudioEffect2;
    // Counts the collision even if no sound is set, and before the call, so a sound that throws is
    // not tried again.
    ++CollisonFrameIndex;
    if (sound) {
        sound();
    }
}

} // namespace ZqFrame
