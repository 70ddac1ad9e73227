/*
 * Keeps an object seen by one camera over a target seen by another, by way of screen coordinates.
 * SetTarget picks both cameras by layer, and LateTick repeats the projection each frame. SetTarget
 * must run before the first late tick: if a transform or a camera is missing then or later, the
 * component logs an error and destroys itself.
 */
#include "media/camera_helpers/follow_behaviour.h"

#include "runtime/console.h"
#include "scene/scene_object.h"

#include <cstdint>

namespace ZqFrame {

namespace {

constexpr int LayerBits = 32;

} // namespace

Engine::Ref<FollowBehaviour> FollowBehaviour::Get(const Engine::Ref<Engine::SceneObject>& sceneObject) {
    if (!sceneObject) {
        throw Engine::ArgumentError("FollowBehaviour.Get needs an object");
    }
    return sceneObject->GetOrAddComponent<FollowBehaviour>();
}

void FollowBehaviour::Remove(const Engine::Ref<Engine::SceneObject>& sceneObject) {
    if (!sceneObject) {
        return;
    }
    if (const auto follower = sceneObject->GetComponent<FollowBehaviour>()) {
        Engine::Destroy(follower);
    }
}

void FollowBehaviour::SetTarget(const Engine::Ref<Engine::Transform>& target) {
    SetTarget(target, {});
}

void FollowBehaviour::SetTarget(const Engine::Ref<Engine::Transform>& target, Engine::Vector2 offset) {
    _followTrsf = &transform();
    _targetTrsf = target;
    _offset = offset;
    // Both cameras are looked up once here, so a later change of layer goes unnoticed until
    // SetTarget is called again.
    _followCamera = GetCameraByLayer(sceneObject().Layer());
    _targetCamera = target ? GetCameraByLayer(target->sceneObject().Layer()) : nullptr;
}

// Wraps the layer into 0 to 31, negatives too: 33 becomes 1 and -1 becomes 31. The first camera
// that draws the layer wins.
Engine::Ref<Engine::Camera> FollowBehaviour::GetCameraByLayer(int layer) const {
    // The bit of layer 31 is the sign bit; it is tested as a bit, so that layer finds its camera too.
    const std::uint32_t bit = 1u << static_cast<unsigned>(((layer % LayerBits) + LayerBits) % LayerBits);
    for (const auto& camera : Engine::Camera::AllCameras()) {
        if ((static_cast<std::uint32_t>(camera->CullingMask()) & bit) != 0) {
            return camera;
        }
    }
    return nullptr;
}

void FollowBehaviour::LateTick() {
    UpdateFollow();
}

void FollowBehaviour::UpdateFollow() {
    const Engine::Ref<Engine::Transform> follower = _followTrsf;
    const Engine::Ref<Engine::Camera> followCamera = _followCamera;
    const Engine::Ref<Engine::Transform> target = _targetTrsf;
    const Engine::Ref<Engine::Camera> targetCamera = _targetCamera;
    if (!follower || !followCamera || !target || !targetCamera) {
        Engine::Console::LogError(
            "FollowBehaviour :: UpdateFollow :((_followTrsf == null) || (_followCamera == "
            "null) || (_targetTrsf == null) || (_targetCamera == null))");
        Engine::Destroy(Engine::Ref<FollowBehaviour>(this));
        return;
    }
    const Engine::Vector3 screen = targetCamera->WorldToScreenPoint(target->Position());
    // The follower's present distance from its camera serves as the depth of the new point; its
    // local z is set to 0 afterwards.
    const float distance =
        Engine::Vector3::Distance(followCamera->transform().Position(), follower->Position());
    follower->SetPosition(followCamera->ScreenToWorldPoint({screen.x, screen.y, distance}));
    const Engine::Vector3 local = follower->LocalPosition();
    // The position was set anew just above, so the offset does not pile up: a local (120, 40) with
    // an offset of (10, -5) ends at (130, 35, 0).
    follower->SetLocalPosition({local.x + _offset.x, local.y + _offset.y, 0});
}

} // namespace ZqFrame
