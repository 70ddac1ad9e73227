/*
 * Runs the shared course of a recording on the static lists that a subclass returns from Lists.
 * Rethrow makes a group and Place registers its dice, StartRecords empties the lists, PhysicsTick
 * appends poses, and AddCollisonFrame notes the step of each impact. ViewRecords then reads the
 * faces from the resting dice, packs the lists into a record and swaps the physics group for a
 * playback group. The faces have to be read before that swap.
 */
#include "media/dice/dice_recorder.h"

#include "immediate/gui.h"
#include "math/mathf.h"
#include "media/dice/result_angle.h"
#include "media/dice/result_play_back.h"
#include "physics/physics.h"
#include "physics/rigidbody.h"
#include "runtime/console.h"
#include "runtime/format.h"

#include <cmath>

namespace ZqFrame {
namespace {

// A squared distance: moves shorter than 0.00001 units count as standing still.
constexpr float SamePositionSquared = 1e-10f;
// The dot product is the cosine of half the angle between two rotations, so this limit is a turn
// of about 0.16 degrees.
constexpr float SameRotationDot = 0.999999f;
constexpr float MatchTolerance = 1;
constexpr int DieCount = 3;

/// Angles within the tolerance below 360, its edge included, are read as slightly below 0, so that a die that
/// is a hair short of a whole turn matches the orientations of 0 and not those of 360.
float Unwrapped(float angle) {
    // With a tolerance of 1, 359.5 becomes -0.5 and 359 becomes -1, while 358.9 stays as it is.
    return angle >= 360 - MatchTolerance ? angle - 360 : angle;
}

} // namespace

int DiceRecorder::FindResult(const Engine::Ref<Engine::SceneObject>& die) {
    const Engine::Quaternion rotation = die->transform().LocalRotation();
    const Engine::Vector3 angles = rotation.EulerAngles();
    Engine::Console::Log(Engine::Format("FinResultAngle:{0} :{1} :{2}", die->Name(), angles, rotation));
    // The y angle is not read, so dice that differ only in it give the same face.
    const Engine::Vector2 read = {Unwrapped(angles.x), Unwrapped(angles.z)};
    // The first matching entry wins, so the order of the table decides when two entries fit. Index
    // 0 holds the orientations of face 1.
    for (std::size_t face = 0; face < ResultAngle::ResultAngles.size(); ++face) {
        for (const Engine::Vector2 entry : ResultAngle::ResultAngles[face]) {
            if (Match(read, entry)) {
                const int found = static_cast<int>(face) + 1;
                Engine::Console::Log(Engine::Format("success Match:{0}:{1}", die->Name(), found));
                return found;
            }
        }
    }
    return 0;
}

// A zero in an entry means "any angle" as long as the other part is not zero; two zeros mean that
// both angles must be near 0. The entry (90, 0) accepts (90.5, 200), but (0, 0) does not accept
// (0, 200).
bool DiceRecorder::Match(Engine::Vector2 angles, Engine::Vector2 entry) {
    if (entry.x == 0 && entry.y == 0) {
        return std::abs(angles.x) <= MatchTolerance && std::abs(angles.y) <= MatchTolerance;
    }
    if (entry.x != 0 && std::abs(entry.x - angles.x) > MatchTolerance) {
        return false;
    }
    return entry.y == 0 || std::abs(entry.y - angles.y) <= MatchTolerance;
}

// An empty list counts as a change, so the first step of a recording is stored for every die.
bool DiceRecorder::VecHasChange(const std::vector<Engine::Vector3>& list, Engine::Vector3 position) {
    return list.empty() || (position - list.back()).SqrMagnitude() >= SamePositionSquared;
}

bool DiceRecorder::QuaHasChange(const std::vector<Engine::Quaternion>& list, Engine::Quaternion rotation) {
    return list.empty() || Engine::Quaternion::Dot(rotation, list.back()) <= SameRotationDot;
}

void DiceRecorder::OnFirstFrame() {
    Engine::Console::Log(Engine::Format("重力：{0}", Gravity));
    // Sets the gravity of the physics as a whole, not just that of the dice.
    Engine::Physics::SetGravity({0, Gravity, 0});
}

// Serves throws and playback groups alike, so the static dice are those of whichever group was
// placed last. The original needs at least three children.
Engine::Ref<Engine::SceneObject> DiceRecorder::Place(Engine::SceneObject& original) {
    const Engine::Ref<Engine::SceneObject> group = Engine::Clone(original);
    group->SetActive(true);
    group->transform().SetParent(&TrStart->transform());
    // Clears the local pose so that the group sits exactly on the start object; the dice are
    // recorded relative to the group.
    group->transform().SetLocalScale(Engine::Vector3::One());
    group->transform().SetLocalEulerAngles(Engine::Vector3::Zero());
    group->transform().SetLocalPosition(Engine::Vector3::Zero());
    const Recording recording = Lists();
    for (int i = 0; i < DieCount; ++i) {
        recording.dice[i] = &group->transform().GetChild(i).sceneObject();
    }
    return group;
}

// Walks over a copy of the child list and leaves out children without a rigid body.
std::vector<Engine::Ref<Engine::Rigidbody>> DiceRecorder::Bodies(Engine::SceneObject& group) {
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    for (const Engine::Ref<Engine::SceneObject>& die : std::vector(group.Children())) {
        if (const Engine::Ref<Engine::Rigidbody> body = die->GetComponent<Engine::Rigidbody>()) {
            bodies.push_back(body);
        }
    }
    return bodies;
}

Engine::Ref<Engine::SceneObject> DiceRecorder::CreateDicePlayBack() {
    return Place(*DicePlayBack);
}

void DiceRecorder::Rethrow() {
    if (DiceObj) {
        Engine::Destroy(Engine::Ref<Engine::SceneObject>(DiceObj));
    }
    DiceObj = CreateDice();
}

// Empties the lists of the last recording and counts steps from 0 again, so collision steps refer
// to this recording alone.
void DiceRecorder::StartRecords() {
    const Recording recording = Lists();
    for (int i = 0; i < DieCount; ++i) {
        recording.poss[i].clear();
        recording.quaternions[i].clear();
    }
    recording.collisionFrames.clear();
    recording.frameCount = 0;
    RecordStart = true;
}

void DiceRecorder::PhysicsTick() {
    if (!RecordStart) {
        return;
    }
    const Recording recording = Lists();
    bool moved = false;
    for (int i = 0; i < DieCount; ++i) {
        const Engine::Transform& die = recording.dice[i]->transform();
        const Engine::Vector3 position = die.LocalPosition();
        const Engine::Quaternion rotation = die.LocalRotation();
        // A change in either part stores both, so position and rotation lists of one die stay
        // equally long and share an index. The lists of two dice can differ in length, as a
        // resting die adds nothing.
        if (VecHasChange(recording.poss[i], position) || QuaHasChange(recording.quaternions[i], rotation)) {
            recording.poss[i].push_back(VecClone(position));
            recording.quaternions[i].push_back(QuaClone(rotation));
            moved = true;
        }
    }
    // Cannot end a recording in its first step, where the empty lists make every die count as
    // moved. If the dice move in steps 0 to 9 and rest in step 10, each list has at most 10
    // entries and the count ends at 11.
    if (StopsAtRest() && !moved) {
        RecordStart = false;
    }
    ++recording.frameCount;
}

void DiceRecorder::AddCollisonFrame(Recording recording) {
    std::vector<int>& frames = recording.collisionFrames;
    // The count never falls during a recording, so comparing with the last entry is enough: three
    // dice that land in step 7 add a single 7.
    if (frames.empty() || frames.back() != recording.frameCount) {
        frames.push_back(recording.frameCount);
    }
}

void DiceRecorder::ViewRecords() {
    const Recording recording = Lists();
    for (int i = 0; i < DieCount; ++i) {
        recording.result[i] = FindResult(Engine::Ref<Engine::SceneObject>(recording.dice[i]));
        // One unreadable die ends the replay before anything is destroyed, so the thrown group
        // stays in the scene.
        if (recording.result[i] == 0) {
            Engine::Console::LogError("Records Error Result Contants is 0");
            return;
        }
    }
    const auto record = Engine::New<DiceResultAsset>();
    record->SetData(recording.poss, recording.quaternions, recording.collisionFrames, recording.result,
                    Name());
    if (DiceObj) {
        Engine::Destroy(Engine::Ref<Engine::SceneObject>(DiceObj));
    }
    DiceObj = CreateDicePlayBack();
    // The faces to show come from the subclass; those just read from the dice went into the
    // record.
    const std::array<int, 3> faces = ReplayFaces();
    DiceObj->GetComponent<ResultPlayBack>()->PlayBack(record, faces[0], faces[1], faces[2], {});
}

// Plays the assigned record with face 1 asked for on all three dice; the recorded lists are
// neither read nor changed.
void DiceRecorder::ViewRecorded() {
    if (DiceObj) {
        Engine::Destroy(Engine::Ref<Engine::SceneObject>(DiceObj));
    }
    DiceObj = CreateDicePlayBack();
    DiceObj->GetComponent<ResultPlayBack>()->PlayBack(View, 1, 1, 1, {});
}

void DiceRecorder::DrawCommonControls(float middle, Engine::Rect saveNameField, int saveNameFontSize) {
    Engine::GuiStyle button = Engine::GuiStyle::Button();
    button.fontSize = 20;
    button.textColor = Engine::Color::Black();
    Engine::GuiStyle field = Engine::GuiStyle::TextField();
    field.fontSize = saveNameFontSize;
    field.textColor = Engine::Color::Black();
    // The Recording is a temporary, but this reference leads to the static string of the class and
    // so outlives it. Edits to the text are kept from one draw to the next.
    std::string& saveName = Lists().saveName;
    saveName = Engine::Gui::TextField(saveNameField, saveName, -1, field);
    if (Engine::Gui::Button({0, middle + 50, 150, 50}, "回放当前录制", button)) {
        ViewRecords();
    }
    if (Engine::Gui::Button({0, middle + 100, 300, 50}, "回放已经保存的录制 点击之前请拖入对应的保存结果",
                            button)) {
        ViewRecorded();
    }
}

} // namespace ZqFrame
