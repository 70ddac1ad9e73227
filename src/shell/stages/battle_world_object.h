#pragma once

#include "scene/behaviour.h"
#include "scene/scene_object.h"

namespace ZqFrame {

/// Marks the object that holds a stage's 3D world; the latest one created is `Instance`.
class ZQ_CLASS BattleWorldObject : public Engine::Behaviour {
public:
    ZQ_PROPERTY static Engine::Ref<BattleWorldObject> Instance();

    /// The root of the world, whose first camera is the scene camera.
    Engine::Weak<Engine::SceneObject> WorldRoot;
    Engine::Weak<Engine::SceneObject> WorldPlane;

protected:
    void OnCreate() override;
};

} // namespace ZqFrame
