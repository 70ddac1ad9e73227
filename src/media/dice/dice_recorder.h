#pragma once

#include "core/objects/zq_behaviour.h"
#include "math/shapes.h"
#include "media/dice/dice_result_asset.h"
#include "scene/scene_object.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Rigidbody;
}

namespace ZqFrame {

/// What the two dice throw recorders share: they throw three physics dice, record each die's local pose at
/// every physics step while it moves, read the faces at rest and replay the recording at once on a playback
/// group. The recording itself is static, one per recorder class.
class ZQ_CLASS DiceRecorder : public ZqBehaviour {
public:
    /// The physics dice group: the three dice are its first three children, each with a rigid body.
    Engine::Ref<Engine::SceneObject> DiceTemplate;
    /// Where throws and replays are placed.
    Engine::Weak<Engine::SceneObject> TrStart;
    /// The group now thrown or replayed.
    Engine::Weak<Engine::SceneObject> DiceObj;
    /// The playback group, which carries `ResultPlayBack`.
    Engine::Ref<Engine::SceneObject> DicePlayBack;
    float Gravity = -60;
    float Power = 10000;
    /// A stored record to replay.
    Engine::Ref<DiceResultAsset> View;
    bool RecordStart = false;

    /// The face, 1 to 6, that the die shows by its local rotation, or 0 when it rests in no orientation of
    /// `ResultAngle`.
    static int FindResult(const Engine::Ref<Engine::SceneObject>& die);
    /// Whether a die's Euler angles about x and z match an entry of `ResultAngle` within a degree.
    static bool Match(Engine::Vector2 angles, Engine::Vector2 entry);

    static bool VecHasChange(const std::vector<Engine::Vector3>& list, Engine::Vector3 position);
    static bool QuaHasChange(const std::vector<Engine::Quaternion>& list, Engine::Quaternion rotation);
    static Engine::Vector3 VecClone(Engine::Vector3 position) { return position; }
    static Engine::Quaternion QuaClone(Engine::Quaternion rotation) { return rotation; }

    /// Throws a new physics group; answers it.
    virtual Engine::Ref<Engine::SceneObject> CreateDice() = 0;
    /// Places a new playback group where throws go; answers it.
    Engine::Ref<Engine::SceneObject> CreateDicePlayBack();
    void StartRecords();
    /// Reads the faces at rest, builds a record of the recording and replays it.
    void ViewRecords();
    /// Replays `View`.
    void ViewRecorded();

protected:
    /// The class's static recording.
    struct Recording {
        std::array<std::vector<Engine::Vector3>, 3>& poss;
        std::array<std::vector<Engine::Quaternion>, 3>& quaternions;
        std::vector<int>& collisionFrames;
        std::array<Engine::Weak<Engine::SceneObject>, 3>& dice;
        std::array<int, 3>& result;
        int& frameCount;
        std::string& saveName;
    };

    virtual Recording Lists() = 0;
    /// Whether a step in which no die moved ends the recording.
    virtual bool StopsAtRest() const = 0;
    /// The faces that the replay of a fresh recording lands on.
    virtual std::array<int, 3> ReplayFaces() const = 0;

    void OnFirstFrame() override;
    void PhysicsTick() override;
    /// The overlay rows that both classes show.
    void DrawCommonControls(float middle, Engine::Rect saveNameField, int saveNameFontSize);
    /// Destroys the group in hand and throws a new one.
    void Rethrow();

    /// Places a new group of `original` where throws go, and makes its first three children the dice.
    Engine::Ref<Engine::SceneObject> Place(Engine::SceneObject& original);
    static std::vector<Engine::Ref<Engine::Rigidbody>> Bodies(Engine::SceneObject& group);
    static void AddCollisonFrame(Recording recording);
};

} // namespace ZqFrame
