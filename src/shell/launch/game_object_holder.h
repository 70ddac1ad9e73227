#pragma once

#include "scene/behaviour.h"
#include "scene/scene_object.h"

namespace ZqPlugins {

/// Holds one object of the scene for whoever finds it.
class ZQ_CLASS GameObjectHolder : public Engine::Behaviour {
public:
    Engine::Weak<Engine::SceneObject> GameObject1;
};

} // namespace ZqPlugins
