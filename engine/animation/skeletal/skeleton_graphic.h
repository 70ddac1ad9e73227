#pragma once

#include "animation/skeletal/animation_state.h"
#include "canvas/graphic.h"

namespace Skeletal::Ui {
struct BoneUpdateDelegateTag;
struct MeshGeneratorDelegateTag;
} // namespace Skeletal::Ui

namespace Engine::Skeletal {

class SkeletonGraphic;

/// The mesh of a posed skeleton in its graphic's space: four corners a slot, in slot order, each quad drawn
/// as the triangles (0, 1, 2) and (2, 3, 0).
class ZQ_DATA ZQ_NAME("Skeletal.Ui.MeshGeneratorBuffers") MeshGeneratorBuffers : public Object {
public:
    int vertexCount = 0;
    std::vector<Vector3> vertexBuffer;
    std::vector<Vector2> uvBuffer;
    std::vector<Color32> colorBuffer;
};

using BoneUpdateDelegate = Delegate<void(Ref<SkeletonGraphic>), ::Skeletal::Ui::BoneUpdateDelegateTag>;
using MeshGeneratorDelegate =
    Delegate<void(Ref<MeshGeneratorBuffers>), ::Skeletal::Ui::MeshGeneratorDelegateTag>;

/// Shows a skeleton on a canvas: in the animation phase of each frame it moves its animation state on, poses
/// the bones and rebuilds the mesh that follows them, in its rectangle's space with the skeleton's origin at
/// the pivot, textured with `Texture` and tinted with its colour.
class ZQ_CLASS ZQ_NAME("Skeletal.Ui.SkeletonGraphic") SkeletonGraphic final : public MaskableGraphic {
public:
    /// After the animations have posed the bones, before their world transforms: the place to move bones.
    Engine::Event<void(Ref<SkeletonGraphic>), ::Skeletal::Ui::BoneUpdateDelegateTag> BonesPosed;
    /// After the world transforms, before the mesh is built.
    Engine::Event<void(Ref<SkeletonGraphic>), ::Skeletal::Ui::BoneUpdateDelegateTag> BonesPlaced;
    /// The mesh is built; a listener may change it before it is shown.
    Engine::Event<void(Ref<MeshGeneratorBuffers>), ::Skeletal::Ui::MeshGeneratorDelegateTag> MeshBuilt;

    /// Setting it starts over with the starting animation.
    ZQ_PROPERTY const Ref<SkeletonData>& Data() const { return _data; }
    ZQ_PROPERTY void SetData(Ref<SkeletonData> data);
    ZQ_PROPERTY const std::string& StartingAnimation() const { return _startingAnimation; }
    ZQ_PROPERTY void SetStartingAnimation(std::string name) { _startingAnimation = std::move(name); }
    ZQ_PROPERTY bool StartingLoop() const { return _startingLoop; }
    ZQ_PROPERTY void SetStartingLoop(bool loop) { _startingLoop = loop; }
    ZQ_PROPERTY float TimeScale() const { return _timeScale; }
    ZQ_PROPERTY void SetTimeScale(float scale) { _timeScale = scale; }
    /// Holds the pose and the mesh.
    ZQ_PROPERTY bool Freeze() const { return _freeze; }
    ZQ_PROPERTY void SetFreeze(bool freeze) { _freeze = freeze; }
    /// The picture that the slots' texture coordinates point into; none draws them plain.
    ZQ_PROPERTY const Ref<Engine::Texture>& Texture() const { return _texture; }
    ZQ_PROPERTY void SetTexture(Ref<Engine::Texture> texture);
    Ref<Engine::Texture> MainTexture() const override;

    /// None until it has data.
    ZQ_PROPERTY const Ref<Skeletal::Skeleton>& Skeleton() const { return _skeleton; }
    ZQ_PROPERTY const Ref<Skeletal::AnimationState>& AnimationState() const { return _state; }
    ZQ_PROPERTY const Ref<MeshGeneratorBuffers>& Mesh() const { return _mesh; }

    /// Builds the skeleton and its state from the data, unless it has them and `overwrite` is false.
    void Initialize(bool overwrite);
    /// Moves it on by `deltaTime` seconds now, as the frame does.
    void Update(float deltaTime);

protected:
    void OnPopulateMesh(VertexHelper& helper) override;
    void OnFieldsLoaded() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    static void Advance();

    /// Poses the bones as the state has them, raising the bone and mesh events, without moving it on.
    void Pose();
    void BuildMesh();

    ZQ_FIELD Ref<SkeletonData> _data;
    ZQ_FIELD std::string _startingAnimation;
    ZQ_FIELD bool _startingLoop = true;
    ZQ_FIELD float _timeScale = 1;
    ZQ_FIELD bool _freeze = false;
    ZQ_FIELD Ref<Engine::Texture> _texture;
    Ref<Skeletal::Skeleton> _skeleton;
    Ref<Skeletal::AnimationState> _state;
    Ref<MeshGeneratorBuffers> _mesh = New<MeshGeneratorBuffers>();
};

} // namespace Engine::Skeletal
