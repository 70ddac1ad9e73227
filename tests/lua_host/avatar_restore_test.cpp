/*
 * Checks blend shapes on a skinned mesh and the component that puts an avatar back to its plain
 * state. Both tests use a small triangle whose shapes shift all its vertices together, so the
 * centre of the bounds reveals the weights in force. The second test also follows which child
 * objects a reset hides, and what it does once the component is destroyed.
 */
#include "support/engine_test.h"
#include "ui/base/avatar_restore.h"
#include "ui/base/game_object_list.h"

namespace Testing {
namespace {

using namespace Engine;
using AvatarRestoreTest = EngineTest;

/// A triangle with a shape that moves it one unit right and one that moves it up.
Ref<Mesh> ShapedTriangle() {
    const auto mesh = New<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    // A frame needs one offset for each vertex, here three; the first test shows that a frame with
    // a single offset is refused.
    mesh->AddBlendShapeFrame("Right", std::vector<Vector3>(3, Vector3(1, 0, 0)));
    mesh->AddBlendShapeFrame("Up", std::vector<Vector3>(3, Vector3(0, 1, 0)));
    return mesh;
}

TEST_F(AvatarRestoreTest, ABlendShapeMovesTheDrawnMeshByItsWeight) {
    const auto skin = Spawn<SkinnedMeshRenderer>("Face");
    skin->SetSharedMesh(ShapedTriangle());
    EXPECT_EQ(skin->SharedMesh()->GetBlendShapeIndex("Up"), 1);
    EXPECT_EQ(skin->SharedMesh()->GetBlendShapeIndex("Down"), -1);
    // The vertices span 0 to 1 in x and y, which puts the unshaped centre at 0.5 on both axes.
    EXPECT_EQ(skin->GetBounds().center, Vector3(0.5f, 0.5f, 0));

    skin->SetBlendShapeWeight(0, 50);
    // Weights run to 100 for the full offset, so 50 moves the centre half a unit right: 0.5 + 0.5
    // = 1.
    EXPECT_EQ(skin->GetBounds().center, Vector3(1, 0.5f, 0));
    // The mesh has shapes 0 and 1, so index 2 is the first out of range.
    EXPECT_THROW(skin->SetBlendShapeWeight(2, 1), RangeError);
    EXPECT_THROW(skin->SharedMesh()->AddBlendShapeFrame("Short", {{1, 0, 0}}), ArgumentError);
}

TEST_F(AvatarRestoreTest, ResetClearsTheWeightsAndHidesTheShownParts) {
    const auto restore = Spawn<ZqLua::Util::AvatarRestore>("Avatar");
    SceneObject& avatar = restore->sceneObject();
    const auto skin = New<SceneObject>("Face", avatar.transform())->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(ShapedTriangle());
    skin->SetBlendShapeWeight(0, 100);
    skin->SetBlendShapeWeight(1, 30);
    const auto parts = New<SceneObject>("Parts", avatar.transform());
    const auto hat = New<SceneObject>("Hat", parts->transform());
    const auto scarf = New<SceneObject>("Scarf", parts->transform());
    // One part starts hidden, to show that a reset hides parts rather than toggling them.
    scarf->SetActive(false);
    const auto glasses = New<SceneObject>("Glasses", avatar.transform());
    const auto list = avatar.AddComponent<ZqFrame::GameObjectList>();
    // The list holds an empty entry, which the reset has to pass over.
    list->GameObjectLst = {glasses, nullptr};
    restore->renderer = skin;
    restore->root = parts->transform();

    restore->reset();

    EXPECT_EQ(skin->GetBlendShapeWeight(0), 0);
    EXPECT_EQ(skin->GetBlendShapeWeight(1), 0);
    EXPECT_EQ(skin->GetBounds().center, Vector3(0.5f, 0.5f, 0));
    EXPECT_FALSE(hat->ActiveSelf());
    EXPECT_FALSE(scarf->ActiveSelf());
    EXPECT_FALSE(glasses->ActiveSelf());
    // Only the children of the root are hidden; the root itself stays active.
    EXPECT_TRUE(parts->ActiveSelf());

    hat->SetActive(true);
    DestroyImmediate(Ref<EngineObject>(restore));
    // `Stored` still reaches the destroyed component, whose reset must then leave the hat shown.
    restore.Stored()->reset();
    EXPECT_TRUE(hat->ActiveSelf());
}

} // namespace
} // namespace Testing
