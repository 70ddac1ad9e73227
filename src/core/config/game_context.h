#pragma once

#include "scene/behaviour.h"
#include "scene/transform.h"

namespace ZqPlugins {

/// The scene roots of the application, set in the boot scene: the UI camera, the root of system pop-ups and
/// the UI root.
class ZQ_CLASS GameContext : public Engine::Behaviour {
public:
    Engine::Weak<Engine::Transform> UICamera;
    Engine::Weak<Engine::Transform> PopList;
    Engine::Weak<Engine::Transform> UIList;
};

} // namespace ZqPlugins
