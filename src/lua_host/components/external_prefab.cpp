/*
 * Clones a template under this component's object, taking it from `prefab` or loading it from
 * `AssetPathName`. The lifecycle methods, the deferred task and explicit requests all go through
 * `CheckInstance`, which starts nothing while an instance exists or a load is pending.
 * `InitInstance` then names, places and layers the clone and looks for its script. An address load
 * finishes in a callback, so `instance()` can return none at first.
 */
#include "lua_host/components/external_prefab.h"

#include "assets/resources/resource_util.h"
#include "core/log/diagnostic.h"
#include "core/routines/routine.h"
#include "core/system/system_manager.h"
#include "lua_host/behaviour/lua_behaviour_class_tool.h"
#include "scene/scene_object.h"

namespace ZqFrame {

using Engine::Ref;

namespace {

constexpr int NormalTaskPriority = 100;

} // namespace

void ExternalPrefab::OnCreate() {
    ZqBehaviour::OnCreate();
    // With neither a template nor an address set yet, this attempt changes no state, so
    // `OnFirstFrame` can try again.
    if (loadPriority == 0) {
        CheckInstance();
    }
}

void ExternalPrefab::OnFirstFrame() {
    ZqBehaviour::OnFirstFrame();
    // Decided here rather than at creation, so that a component that a script added and then filled in
    // loads as its fields now say.
    if (_instance || _isLoading || loadPriority < 0) {
        return;
    }
    if (loadPriority == 0) {
        CheckInstance();
        return;
    }
    // Goes through `CheckInstance`, so the task does nothing if someone asked for the instance
    // before it ran.
    const Engine::Action load(this, [this] { CheckInstance(); });
    if (const Ref<SystemManager> system = SystemManager::getInstance()) {
        system->PostExpensiveTask(Ref<Engine::EngineObject>(this), "LoadExternal", load, NormalTaskPriority);
    } else {
        OvaneRoutine::ProcessNextFrame(Ref<Engine::ScriptBehaviour>(this), load, 1);
    }
}

Ref<Engine::SceneObject> ExternalPrefab::instance() {
    CheckInstance();
    return _instance.Lock();
}

void ExternalPrefab::CheckInstance() {
    if (!_instance && !_isLoading) {
        LoadRuntimePrefab();
    }
}

void ExternalPrefab::DestroyPrefab() {
    if (const Ref<Engine::SceneObject> made = _instance.Lock()) {
        Engine::DestroyImmediate(made);
    }
}

Ref<LoadedAsset> ExternalPrefab::LoadAsset(const Ref<Engine::EngineObject>& /*ignored*/,
                                           const AssetLoadCallback& callback, const Engine::Type& type) {
    const std::vector<std::string> parts = ResourceUtil::SplitPathAndName(AssetPathName);
    if (parts.size() != 2) {
        return nullptr;
    }
    return ResourceUtil::LoadAssetToReleaseList(parts[0], parts[1], type, callback, Ref<IReleaseList>(this));
}

void ExternalPrefab::LoadRuntimePrefab() {
    // A template given directly wins over the address, and its clone is ready before this call
    // returns.
    if (prefab) {
        InitInstance(Engine::Clone(*prefab));
        return;
    }
    // An empty address is a component not filled in yet and passes silently; a malformed one is
    // warned about below.
    if (AssetPathName.empty()) {
        return;
    }
    if (ResourceUtil::SplitPathAndName(AssetPathName).size() != 2) {
        Diagnostic::Warn("weak external prefab load fail! " + ToString(), true);
        return;
    }
    const std::vector<std::string> parts = ResourceUtil::SplitPathAndName(AssetPathName);
    // Set before the request is made: if the callback ran during the call, setting it afterwards
    // would leave the flag on and block later loads.
    _isLoading = true;
    const AssetLoadCallback loaded(this, [this](Ref<Engine::EngineObject> asset, std::string message) {
        // Cleared before the result is examined, so that after a failed load a later request can
        // try again.
        _isLoading = false;
        const auto root = asset.As<Engine::SceneObject>();
        if (!root) {
            Diagnostic::Error("weak external prefab load fail! " + ToString() + " path:" + AssetPathName +
                                  " msg:" + message,
                              true);
            return;
        }
        if (!_instance) {
            InitInstance(Engine::Clone(*root));
        }
    });
    ResourceUtil::LoadAssetToReleaseListGameObject(parts[0], parts[1], loaded, Ref<IReleaseList>(this));
}

void ExternalPrefab::InitInstance(const Ref<Engine::SceneObject>& made) {
    // Recorded before the setup below, so that code asking for the instance meanwhile gets this
    // one instead of starting another clone.
    _instance = made;
    if (!made) {
        return;
    }
    std::string name = instanceName.empty() ? made->Name() : instanceName;
    // The suffix has 7 characters: "Panel(Clone)" becomes "Panel". A configured `instanceName` is
    // trimmed the same way.
    if (name.ends_with("(Clone)")) {
        name.resize(name.size() - 7);
    }
    made->SetName(name);
    made->SetActive(active);
    switch (attachMode) {
    case AttachMode::Reset:
        // Attached without keeping the world placement, then set to zero position, no rotation and
        // unit scale. A UI rectangle is also stretched over its parent, whatever its template
        // said.
        made->transform().SetParent(Ref<Engine::Transform>(&transform()), false);
        ResetTransform(made->transform());
        if (auto* rectangle = dynamic_cast<Engine::RectTransform*>(&made->transform())) {
            FillRectTransform(*rectangle);
        }
        break;
    case AttachMode::Local:
        made->transform().SetParent(Ref<Engine::Transform>(&transform()), false);
        // `position` and `scale` replace the template's values, but its local rotation is left as
        // it was.
        made->transform().SetLocalPosition(position);
        made->transform().SetLocalScale(scale);
        break;
    case AttachMode::World:
        if (dynamic_cast<Engine::RectTransform*>(&made->transform())) {
            // A UI rectangle takes the canvas's space first, so that keeping its world placement means
            // keeping its place on the canvas.
            const Ref<Engine::Canvas> canvas = GetRootCanvas(sceneObject());
            const Ref<Engine::Transform> space =
                canvas ? Ref<Engine::Transform>(&canvas->transform()) : GetRootTrans(sceneObject());
            made->transform().SetParent(space, false);
        }
        // Here the world placement is kept while attaching. The next two lines overwrite local
        // position and scale, so of that placement it is the rotation that carries over.
        made->transform().SetParent(Ref<Engine::Transform>(&transform()), true);
        made->transform().SetLocalPosition(position);
        made->transform().SetLocalScale(scale);
        break;
    }
    // Done after attaching and for the whole subtree, so that the clone's children take this
    // object's layer too.
    if (applyLayer) {
        SetLayerWithChildren(*made, sceneObject().Layer());
    }
    // The default of -1 leaves the clone where attaching put it among its siblings. The clone is
    // already counted in `ChildCount` here.
    if (hierarchyLevel >= 0 && transform().ChildCount() >= hierarchyLevel) {
        made->transform().SetSiblingIndex(hierarchyLevel);
    }
    // The instance's own script, "NameBehaviour", when the script bundle has one.
    LuaFramework::LuaBehaviourClassTool::AddLuaBehaviourUIPanel(made);
}

void ExternalPrefab::ResetTransform(Engine::Transform& transform) {
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    transform.SetLocalScale({1, 1, 1});
}

void ExternalPrefab::FillRectTransform(Engine::RectTransform& rectangle) {
    rectangle.SetAnchorMin({0, 0});
    rectangle.SetAnchorMax({1, 1});
    rectangle.SetOffsetMin({0, 0});
    rectangle.SetOffsetMax({0, 0});
}

Ref<Engine::Canvas> ExternalPrefab::GetRootCanvas(Engine::SceneObject& object) {
    for (const Ref<Engine::Canvas>& canvas : object.GetComponentsInParent<Engine::Canvas>(true)) {
        // Canvases nested in another are passed over. When no root canvas is found the caller
        // falls back to the top of the hierarchy.
        if (canvas->IsRootCanvas()) {
            return canvas;
        }
    }
    return nullptr;
}

Ref<Engine::Transform> ExternalPrefab::GetRootTrans(Engine::SceneObject& object) {
    return Ref<Engine::Transform>(&object.transform().Root());
}

void ExternalPrefab::SetLayerWithChildren(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    // Recurses through children at every depth, after the object itself has been set.
    for (int index = 0; index < object.transform().ChildCount(); ++index) {
        SetLayerWithChildren(object.transform().GetChild(index).sceneObject(), layer);
    }
}

} // namespace ZqFrame
