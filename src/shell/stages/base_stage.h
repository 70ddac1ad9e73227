#pragma once

#include "core/services/i_service_container.h"
#include "core/stages/i_stage.h"
#include "ui/base/panel_manager.h"
#include "ui/base/ui_panel.h"
#include "ui/popups/pop_layout_stack_mgr.h"
#include "ui/popups/pop_manager.h"

#include <map>

namespace ZqFrame {

/// The base of every stage: a panel on its own object that owns what lives as long as the screen does, the
/// UI root with its panels, the pop-up root with its stack and queue, the 3D root, the stage's services and
/// the assets in its release list. Its load runs `Initialize`, binds the cameras and canvases, builds the
/// world, waits for the end of the frame and builds the UI.
class ZQ_CLASS BaseStage : public UIPanel, public IStage, public IServiceContainer {
public:
    /// The scene name the stage was shown with.
    std::string stageName;
    /// Milliseconds that the latest `LoadStage` took.
    static inline std::int32_t Time_LoadStage = 0;

    ZQ_PROPERTY Engine::Ref<Engine::Transform> StageScene() const { return _stageScene.Lock(); }
    ZQ_PROPERTY void SetStageScene(const Engine::Ref<Engine::Transform>& scene) { _stageScene = scene; }
    ZQ_PROPERTY Engine::Ref<Engine::Transform> UIList() const { return _uiList.Lock(); }
    ZQ_PROPERTY Engine::Ref<Engine::Transform> PopList() const { return _popList.Lock(); }
    ZQ_PROPERTY const Engine::Ref<PanelManager>& PanelMgr() const { return _panelMgr; }
    ZQ_PROPERTY const Engine::Ref<PopManager>& PopMgr() const { return _popMgr; }
    ZQ_PROPERTY Engine::Ref<PopLayoutStackMgr> popStackMgr() const { return _popStackMgr.Lock(); }

    ZQ_PROPERTY bool Stage_Loaded() const override { return _stageLoaded; }
    ZQ_PROPERTY void SetStage_Loaded(bool loaded) { _stageLoaded = loaded; }

    void BindLuaType(const std::string&) override {}
    /// Finds the three roots, borrowing missing ones from a copy of the stage template, and sets up the
    /// panel manager, the pop-up stack and the pop-up queue.
    void Initialize() override;
    void Enter() override {}
    void Leave() override {}
    Engine::Steps LoadStage() override;
    /// The camera's physics raycaster and the raycaster of every canvas below the stage, inactive ones too.
    void setEventEnable(bool enable) override;
    /// Empties the pop-up queue and the services, and releases the stage's assets.
    void Release() override;
    ZQ_PROPERTY float UnloadDelay() const override { return 2.0f; }

    /// A second service of one type is an argument error.
    void AddService(const Engine::Type& type, const Engine::Ref<IService>& service) override;
    Engine::Ref<IService> GetService(const Engine::Type& type) override;

    virtual Engine::Steps buildWorld();
    virtual Engine::Steps buildUI();
    /// Binds the scene camera and makes it the camera of the UI and pop-up canvases.
    virtual void InitCameraCanvas();

    void Show() override { UIPanel::Show(); }
    void Hide() override { UIPanel::Hide(); }

    Engine::Ref<UIPanel> AddPanel(const Engine::Type& panelType,
                                  const Engine::Ref<PanelDescriptor>& descriptor);
    /// Loads an asset into the stage's release list. The cache flag is not used.
    Engine::Ref<LoadedAsset> LoadAssetToStage(const Engine::Type& type, const std::string& bundlePath,
                                              const std::string& assetName, const AssetLoadCallback& callback,
                                              bool cache);
    void releaseAssetFromStage(const Engine::Ref<LoadedAsset>& handle);
    void ReleaseBundleFromStage(const std::string& bundlePath);
    /// A pop-up of the stage with a panel of the type, shown in its stack.
    Engine::Ref<PopLayout> ShowDialog(const Engine::Type& panelType,
                                      const Engine::Ref<PanelDescriptor>& descriptor, bool mode,
                                      bool isNeedBlur, bool isNeedAlpha, bool hideWhenNewDialog);

    /// Makes the object invisible through a group alpha of 0, adding the group when it has none.
    static void HideByCanvasGroup(const Engine::Ref<Engine::SceneObject>& obj);
    /// Removes the object's group alpha, so that its own settings hold again.
    static void ShowByCanvasGroup(const Engine::Ref<Engine::SceneObject>& obj);
    /// What the pop-up stack calls while a pop-up covers the stage, and once it has gone.
    void HideStageUIListAndScene();
    void ShowStageUIListAndScene();

    template <class T>
    void AddService(const Engine::Ref<T>& service) {
        AddService(Engine::TypeOf<T>(), Engine::Ref<IService>(service.Stored()));
    }
    template <class T>
    Engine::Ref<T> GetService() {
        return GetService(Engine::TypeOf<T>()).template As<T>();
    }

protected:
    Engine::Steps OnLoadRes() override;
    void OnTeardown() override;

private:
    void FindRoots();
    void BorrowMissingRoots();
    /// The panel manager's UI root and the 3D root, each when present.
    void ForStageRoots(void (*apply)(const Engine::Ref<Engine::SceneObject>&)) const;

    Engine::Weak<Engine::Transform> _stageScene;
    Engine::Weak<Engine::Transform> _uiList;
    Engine::Weak<Engine::Transform> _popList;
    std::map<const Engine::Type*, Engine::Ref<IService>> _Services;
    Engine::Ref<PanelManager> _panelMgr = Engine::New<PanelManager>();
    Engine::Ref<PopManager> _popMgr = Engine::New<PopManager>();
    Engine::Weak<PopLayoutStackMgr> _popStackMgr;
    bool _stageLoaded = false;
};

} // namespace ZqFrame
