#pragma once

#include "core/objects/zq_behaviour.h"
#include "media/dice/dice_result_asset.h"
#include "runtime/delegate.h"

#include <array>
#include <string>
#include <vector>

namespace ZqFrame {

/// Replays a recorded throw on the three dice below its object, pose by pose in the physics step. Before the
/// first pose it turns each die's face pictures so that the face asked for sits where the recorded face was:
/// the dice tumble as recorded and land on the wanted faces.
///
/// The object's first three children are the dice. Each die has a child "TrDianshu" whose first six children
/// are the face anchors, and each anchor has a child "icon": as built, anchor k holds the picture of face k
/// + 1.
class ZQ_CLASS ResultPlayBack final : public ZqBehaviour {
public:
    ResultPlayBack();

    /// The records that scripts choose from.
    std::vector<Engine::Ref<DiceResultAsset>> Result;
    /// The record being played, or the one played last.
    Engine::Ref<DiceResultAsset> Curr;
    bool IsStartPlayBack = false;
    std::array<Engine::Weak<Engine::SceneObject>, 3> Dice;
    /// Called when the current playback has landed.
    Engine::Action CB;
    /// Steps applied so far in the current playback.
    int FrameCount = 0;
    /// The next entry of `Curr`'s collision steps that is to sound.
    int CollisonFrameIndex = 0;
    /// The sound of the first three collisions of a playback, and of every later one.
    Engine::Action AudioEffect1;
    Engine::Action AudioEffect2;
    /// Scratch of the re-mapping: the face anchors of one die and the picture found for each.
    std::array<Engine::Weak<Engine::SceneObject>, 6> parent;
    std::array<Engine::Weak<Engine::SceneObject>, 6> Icon;

    /// Plays entry `index` of `Result`, landing die 0, 1 and 2 on the faces `result1` to `result3` (1 to 6).
    /// A running playback is replaced, and its callback is never called.
    void PlayBack(int index, int result1, int result2, int result3, Engine::Action cb);
    /// Plays the first record of `Result` with that asset name. With none of that name it plays the record
    /// played last again, or logs an error when there is none.
    void PlayBack(const std::string& name, int result1, int result2, int result3, Engine::Action cb);
    void PlayBack(const Engine::Ref<DiceResultAsset>& asset, int result1, int result2, int result3,
                  Engine::Action cb);

    /// Re-maps the three dice from the faces `Curr` recorded to the ones given.
    void SetResult(int result1, int result2, int result3);
    /// Turns a die's pictures so that the picture of face `target` lies on the anchor of face `origin`.
    /// Pictures that an earlier call moved go back to their own anchors first.
    void OffsetResult(const Engine::Ref<Engine::SceneObject>& die, int origin, int target);

protected:
    void OnCreate() override;
    void PhysicsTick() override;

private:
    using Pictures = std::array<Engine::Weak<Engine::SceneObject>, 6>;

    void Start(const Engine::Ref<DiceResultAsset>& record, const std::array<int, 3>& faces,
               Engine::Action cb);
    /// The pictures of a die as built, face by face, remembered the first time the die is re-mapped.
    const Pictures& BuiltPictures(Engine::SceneObject& die);
    void CheckDiceTemplate();
    /// Whether the record and the three dice are still there.
    bool CanPlay();
    void PlayCollisionSound();

    struct BuiltDie {
        Engine::Weak<Engine::SceneObject> die;
        Pictures pictures;
    };
    std::vector<BuiltDie> _builtDice;
};

} // namespace ZqFrame
