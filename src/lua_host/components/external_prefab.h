#pragma once

#include "assets/handles/loaded_asset.h"
#include "assets/resources/prebuild_component.h"
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "core/objects/zq_behaviour.h"
#include "math/vector.h"

namespace ZqFrame {

/// Makes one instance of a template, given directly or by address, under its own object. A load that is
/// under way is joined, so however often the instance is asked for meanwhile, one instance is made.
class ZQ_CLASS ExternalPrefab final : public ZqBehaviour, public IPrebuildComponent {
public:
    enum class ZQ_ENUM AttachMode { Reset = 0, Local = 1, World = 2 };

    Engine::Ref<Engine::SceneObject> prefab;
    std::string instanceName;
    AttachMode attachMode = AttachMode::Reset;
    Engine::Vector3 position;
    Engine::Vector3 scale = {1, 1, 1};
    bool active = true;
    std::string param;
    /// 0 loads at creation, or before the first frame when the address came later; above 0 through a deferred
    /// task posted before the first frame; below 0 only when asked.
    int loadPriority = 0;
    int hierarchyLevel = -1;
    std::string AssetPathName;
    bool applyLayer = false;
    bool weakness = false;

    /// Starts a load when there is none.
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> instance();
    Engine::Ref<Engine::SceneObject> GetLoadedInstance() const { return _instance.Lock(); }
    void CheckInstance();
    void AddThisToQueue() { CheckInstance(); }
    void LoadPrefab() { CheckInstance(); }
    void LoadEditorPrefab() {}
    void DestroyPrefab();
    /// Loads the asset at `AssetPathName` as a `type` into this component's release list; none when the
    /// address is not one bundle path and one asset name. The first argument is not read.
    Engine::Ref<LoadedAsset> LoadAsset(const Engine::Ref<Engine::EngineObject>& ignored,
                                       const AssetLoadCallback& callback, const Engine::Type& type);

    static void ResetTransform(Engine::Transform& transform);
    /// Anchors from corner to corner and no offsets, so that it fills its parent.
    static void FillRectTransform(Engine::RectTransform& rectangle);
    /// The nearest root canvas among the object and its ancestors.
    static Engine::Ref<Engine::Canvas> GetRootCanvas(Engine::SceneObject& object);
    static Engine::Ref<Engine::Transform> GetRootTrans(Engine::SceneObject& object);
    static void SetLayerWithChildren(Engine::SceneObject& object, int layer);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void LoadRuntimePrefab();
    void InitInstance(const Engine::Ref<Engine::SceneObject>& made);

    Engine::Weak<Engine::SceneObject> _instance;
    bool _isLoading = false;
};

} // namespace ZqFrame
