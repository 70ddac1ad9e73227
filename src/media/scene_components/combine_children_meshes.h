#pragma once

#include "scene/behaviour.h"
#include "scene/scene_object.h"

namespace ZqPlugins {

/// Merges the meshes under its object into one mesh on a new root object at the first frame, and hides the
/// objects they came from. The merged mesh is drawn with the first material found among them.
class ZQ_CLASS CombineChildrenMeshes : public Engine::Behaviour {
public:
    /// The new object, once made.
    Engine::Weak<Engine::SceneObject> combineGameObj;

    void CombineMeshs();

protected:
    void OnFirstFrame() override { CombineMeshs(); }
};

} // namespace ZqPlugins
