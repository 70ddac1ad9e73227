#pragma once

#include "math/vector.h"
#include "render/camera.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Keeps a UI object over a 3D object: the target is projected to the screen by the camera that renders it
/// and back into the world by the camera that renders the follower, once a frame after everything moved.
class ZQ_CLASS FollowBehaviour : public Engine::Behaviour {
public:
    /// The object's follower, added when it has none.
    static Engine::Ref<FollowBehaviour> Get(const Engine::Ref<Engine::SceneObject>& sceneObject);
    static void Remove(const Engine::Ref<Engine::SceneObject>& sceneObject);

    void SetTarget(const Engine::Ref<Engine::Transform>& target);
    /// The offset is added in the parent's space.
    void SetTarget(const Engine::Ref<Engine::Transform>& target, Engine::Vector2 offset);
    /// Without a follower, target or either camera, logs an error and destroys the component.
    void UpdateFollow();
    /// The first enabled camera that renders the layer.
    Engine::Ref<Engine::Camera> GetCameraByLayer(int layer) const;

protected:
    void LateTick() override;

private:
    Engine::Weak<Engine::Camera> _followCamera;
    Engine::Weak<Engine::Transform> _followTrsf;
    Engine::Weak<Engine::Camera> _targetCamera;
    Engine::Weak<Engine::Transform> _targetTrsf;
    Engine::Vector2 _offset;
};

} // namespace ZqFrame
