/*
 * Carries a skeleton from its data to canvas triangles. Initialize makes a skeleton and an
 * animation state, Update moves the state on, and Pose applies it to the bones, then has BuildMesh
 * turn the slots into quads. Those land in one shared buffer object, which OnPopulateMesh copies
 * to the canvas. Listeners run between these steps and may swap the data, so Pose checks after
 * each bone event that its skeleton is still the current one.
 */
#include "animation/skeletal/skeleton_graphic.h"

#include "animation/player_list.h"
#include "render/texture_2d.h"
#include "runtime/console.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

#include <cmath>
#include <numbers>

namespace Engine::Skeletal {
namespace {

constexpr int CornersPerSlot = 4;

PlayerList<SkeletonGraphic>& Players() {
    static PlayerList<SkeletonGraphic> players;
    return players;
}

} // namespace

void SkeletonGraphic::SetData(Ref<SkeletonData> data) {
    _data = std::move(data);
    Initialize(true);
}

void SkeletonGraphic::Initialize(bool overwrite) {
    if (_skeleton && !overwrite) {
        return;
    }
    // Dropped before the data is looked at, so null data leaves no skeleton, no state and an empty
    // mesh. The mesh object stays the same; only its contents are reset.
    _skeleton = nullptr;
    _state = nullptr;
    *_mesh = {};
    if (!_data) {
        return;
    }
    _skeleton = New<Skeletal::Skeleton>(_data);
    _state = New<Skeletal::AnimationState>(New<AnimationStateData>(_data));
    if (!_startingAnimation.empty()) {
        _state->SetAnimation(0, _startingAnimation, _startingLoop);
    }
    Pose();
}

void SkeletonGraphic::Update(float deltaTime) {
    if (!_skeleton || _freeze) {
        return;
    }
    // What the state raises may replace it, or the data, so this keeps it alive through its update.
    const Ref<Skeletal::AnimationState> state = _state;
    state->Update(deltaTime * _timeScale);
    if (_skeleton) {
        Pose();
    }
}

void SkeletonGraphic::Pose() {
    // Holds the graphic through the listeners' calls, in case one lets go of the last other
    // reference.
    const Ref<SkeletonGraphic> self(this);
    const Ref<Skeletal::Skeleton> skeleton = _skeleton;
    _state->Apply(*skeleton);
    Guarded([&] { BonesPosed(self); });
    // A listener that gave it other data has had it posed already.
    if (_skeleton != skeleton) {
        return;
    }
    skeleton->UpdateWorldTransform();
    Guarded([&] { BonesPlaced(self); });
    if (_skeleton != skeleton) {
        return;
    }
    BuildMesh();
    Guarded([&] { MeshBuilt(_mesh); });
    SetVerticesDirty();
}

void SkeletonGraphic::BuildMesh() {
    const std::vector<Ref<SlotData>>& slots = _data->Slots();
    MeshGeneratorBuffers& mesh = *_mesh;
    mesh.vertexCount = CountOf(slots) * CornersPerSlot;
    mesh.vertexBuffer.clear();
    mesh.uvBuffer.clear();
    mesh.colorBuffer.clear();
    for (const Ref<SlotData>& slot : slots) {
        const Bone& bone = *_skeleton->FindBone(slot->bone);
        const float angle = slot->rotation * std::numbers::pi_v<float> / 180;
        // Half the slot's size along its turned axes. With no rotation, width 2 and height 4,
        // across is (1, 0) and up is (0, 2), so around a centre at the origin the corners are (-1,
        // -2), (1, -2), (1, 2) and (-1, 2).
        const Vector2 across = Vector2(std::cos(angle), std::sin(angle)) * (slot->width / 2);
        const Vector2 up = Vector2(-std::sin(angle), std::cos(angle)) * (slot->height / 2);
        const Vector2 center(slot->x, slot->y);
        const Vector2 corners[CornersPerSlot] = {center - across - up, center + across - up,
                                                 center + across + up, center - across + up};
        const Rect& uv = slot->uv;
        const Vector2 uvs[CornersPerSlot] = {uv.Min(), {uv.XMax(), uv.y}, uv.Max(), {uv.x, uv.YMax()}};
        const Color32 tint(slot->color);
        for (int corner = 0; corner < CornersPerSlot; ++corner) {
            mesh.vertexBuffer.emplace_back(bone.LocalToWorld(corners[corner]), 0.0f);
            mesh.uvBuffer.push_back(uvs[corner]);
            mesh.colorBuffer.push_back(tint);
        }
    }
}

void SkeletonGraphic::SetTexture(Ref<Engine::Texture> texture) {
    _texture = std::move(texture);
    SetMaterialDirty();
}

Ref<Engine::Texture> SkeletonGraphic::MainTexture() const {
    return _texture ? _texture : Texture2D::WhiteTexture();
}

void SkeletonGraphic::OnPopulateMesh(VertexHelper& helper) {
    helper.Clear();
    const MeshGeneratorBuffers& mesh = *_mesh;
    // A trailing group of fewer than four corners is skipped: with 10 vertices, quads start at 0
    // and 4, and 8 + 4 is past the end.
    for (std::size_t first = 0; first + CornersPerSlot <= mesh.vertexBuffer.size(); first += CornersPerSlot) {
        const int start = helper.CurrentVertCount();
        for (std::size_t corner = first; corner < first + CornersPerSlot; ++corner) {
            helper.AddVert(mesh.vertexBuffer[corner], mesh.colorBuffer[corner], mesh.uvBuffer[corner]);
        }
        helper.AddTriangle(start, start + 1, start + 2);
        helper.AddTriangle(start + 2, start + 3, start);
    }
}

void SkeletonGraphic::OnFieldsLoaded() {
    MaskableGraphic::OnFieldsLoaded();
    Initialize(true);
}

void SkeletonGraphic::OnActivate() {
    MaskableGraphic::OnActivate();
    // The initialiser of a function's static runs once, so Advance is hooked in a single time
    // however many graphics are activated.
    [[maybe_unused]] static const bool listening = [] {
        FrameLoop::On(FramePhase::Animation).Add(&SkeletonGraphic::Advance);
        return true;
    }();
    // A graphic switched off and on again keeps its skeleton and its place in the animation.
    Initialize(false);
    Players().Add(*this);
}

void SkeletonGraphic::OnDeactivate() {
    Players().Remove(*this);
    MaskableGraphic::OnDeactivate();
}

void SkeletonGraphic::Advance() {
    const float deltaTime = Time::DeltaTime();
    Players().ForEach([deltaTime](SkeletonGraphic& graphic) { Guarded([&] { graphic.Update(deltaTime); }); });
}

} // namespace Engine::Skeletal
