#pragma once

#include "runtime/event.h"
#include "scene/routine.h"
#include "scene/scene_object.h"

namespace Engine {

enum class ZQ_ENUM LoadSceneMode { Single, Additive };

struct ZQ_CLASS Scene {
    /// Different for every load; 0 for no scene.
    int Handle = 0;
    std::string Name;

    bool IsValid() const { return Handle != 0; }
    bool operator==(const Scene&) const = default;
};

/// Loads scenes by name, from the open bundles or the built-in resources.
class ZQ_CLASS SceneManager {
public:
    static Event<void(Scene, LoadSceneMode)> SceneLoaded;
    static Event<void(Scene)> SceneUnloaded;
    /// Gets the old scene and the new.
    static Event<void(Scene, Scene)> ActiveSceneChanged;

    /// A single load first destroys every root object that is not marked to survive. A scene that is missing
    /// or damaged is logged by name, changes nothing and makes the answer false.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    /// Loads at the start of the next frame. A missing scene is logged by name and answers none.
    static Ref<AsyncOperation> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);

    /// The scene of the last single load.
    static Scene GetActiveScene();
    static std::vector<Ref<SceneObject>> GetRootObjects();

private:
    static void UnloadScenes();
};

} // namespace Engine
