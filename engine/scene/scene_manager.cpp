/*
 * Loads a scene by reading its contents as a detached object and turning that object's children
 * into roots. The contents are read before anything is unloaded, so a failed read leaves the
 * current scene standing. After that the order is fixed: unload, record the new scene, release the
 * objects, then tell the listeners and the behaviours.
 */
#include "scene/scene_manager.h"

#include "bundle/resources.h"
#include "runtime/lifetime.h"
#include "runtime/main_thread.h"
#include "scene/frame_loop.h"
#include "scene/world.h"

namespace Engine {
namespace {

struct LoadedScenes {
    /// The active scene, then the additive ones.
    std::vector<Scene> scenes;
    int lastHandle = 0;
};

Ref<Bundle> FindSceneOrComplain(std::string_view name) {
    const Ref<Bundle> bundle = Resources::FindBundleWithScene(name);
    if (!bundle) {
        Console::LogError("The scene '" + std::string(name) + "' is neither built in nor in an open bundle.");
    }
    return bundle;
}

} // namespace

Event<void(Scene, LoadSceneMode)> SceneManager::SceneLoaded;
Event<void(Scene)> SceneManager::SceneUnloaded;
Event<void(Scene, Scene)> SceneManager::ActiveSceneChanged;

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Ref<Bundle> bundle = FindSceneOrComplain(name);
    const Ref<SceneObject> contents = bundle ? bundle->ReadScene(name) : nullptr;
    if (!contents) {
        return false;
    }

    LoadedScenes& loaded = Immortal<LoadedScenes>();
    // Read now, because `UnloadScenes` empties the list.
    const Scene previous = GetActiveScene();
    // Counting up before use gives the first load handle 1 and keeps 0 for no scene.
    const Scene scene = {++loaded.lastHandle, contents->Name()};
    if (mode == LoadSceneMode::Single) {
        UnloadScenes();
    }
    // Recorded before the release, so hooks that run there already find the scene in the list.
    loaded.scenes.push_back(scene);
    contents->ReleaseChildrenIntoScene();

    if (mode == LoadSceneMode::Single) {
        Guarded([&] { ActiveSceneChanged(previous, scene); });
    }
    Guarded([&] { SceneLoaded(scene, mode); });
    FrameLoop::TellSceneLoaded();
    return true;
}

Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    if (!FindSceneOrComplain(name)) {
        return nullptr;
    }
    const Ref<AsyncOperation> operation = New<AsyncOperation>();
    // The operation completes even when the load fails, so completion alone does not prove that
    // the scene is there.
    MainThread::Post([=] {
        LoadScene(name, mode);
        operation->Complete();
    });
    return operation;
}

Scene SceneManager::GetActiveScene() {
    const std::vector<Scene>& scenes = Immortal<LoadedScenes>().scenes;
    return scenes.empty() ? Scene() : scenes.front();
}

std::vector<Ref<SceneObject>> SceneManager::GetRootObjects() {
    return World::Get().roots;
}

void SceneManager::UnloadScenes() {
    for (const Ref<SceneObject>& root : GetRootObjects()) {
        // The list is a copy, and destroying one root can run hooks that destroy a later one or
        // give it a parent; hence the checks at each turn.
        if (root && !root->_survivesLoads && !root->ParentObject()) {
            DestroyImmediate(root);
        }
    }
    // The list is emptied before the first listener runs, so the active scene is none by then.
    for (const Scene& scene : std::exchange(Immortal<LoadedScenes>().scenes, {})) {
        Guarded([&] { SceneUnloaded(scene); });
    }
}

} // namespace Engine
