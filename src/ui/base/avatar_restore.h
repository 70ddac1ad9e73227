#pragma once

#include "render/skinned_mesh_renderer.h"
#include "scene/behaviour.h"
#include "scene/transform.h"

namespace ZqLua::Util {

/// Puts an avatar back into its plain state: no blend shape weighed in and none of its optional parts
/// shown. The parts are the direct children of `root` and the objects of a `GameObjectList` on its own
/// object.
class ZQ_CLASS AvatarRestore final : public Engine::Behaviour {
public:
    Engine::Weak<Engine::SkinnedMeshRenderer> renderer;
    Engine::Weak<Engine::Transform> root;

    /// Does nothing once its object is gone.
    void reset();
};

} // namespace ZqLua::Util
