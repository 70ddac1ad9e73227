#pragma once

#include "assets/handles/loaded_asset.h"
#include "assets/requests/asset_load_request.h"
#include "runtime/delegate.h"
#include "runtime/steps.h"
#include "scene/routine.h"
#include "ui/base/zq_ui_behaviour.h"
#include "ui/binding/binding_context.h"

#include <optional>
#include <vector>

namespace ZqFrame {

class UIPanel;

using PanelLoadedNotify = Engine::Delegate<void(Engine::Ref<UIPanel>, Engine::Ref<Engine::SceneObject>),
                                           struct PanelLoadedNotifyTag>;

/// A component that loads one UI template from a bundle into itself, ties it to its Lua behaviour, runs its
/// load steps (`OnLoadRes`, `OnLoaded`, `OnInit`) and then shows or hides itself, as the last `Show` or
/// `Hide` asked. Stages, pop-ups and the panels of a stage are panels. The steps go on while the panel's
/// object is inactive, and end when the panel is destroyed.
class ZQ_CLASS UIPanel : public ZqUIBehaviour {
public:
    /// The tag of effect objects that are switched off while a panel is hidden.
    static inline const std::string EFFECT_HIDE_TAG = "PopEffectHide";

    /// Names the template of one of the framework's own pop-ups, which work without a script behaviour: its
    /// panel notes a missing one without warning. A panel of the game's own content that names a behaviour
    /// the script bundle lacks has lost it, and warns.
    ZQ_NATIVE static void RunsWithoutScript(const std::string& resName);

    /// Set by the pop-up that owns the panel when it is disposed; a later load is ignored.
    bool HasDisposed = false;
    /// Real time since start-up at the last `LoadPanel`.
    ZQ_TRANSIENT float LoadPanelTime = 0;
    ZQ_TRANSIENT std::vector<PanelLoadedNotify> loadedNotify;
    ZQ_TRANSIENT std::vector<Engine::Action> loadedErrorNotify;
    /// What `WaitForLoadingOver` waits for. None until something is added.
    ZQ_TRANSIENT std::optional<std::vector<Engine::Ref<LoadedAsset>>> assetLoadingWaitList;

    /// The load steps have finished.
    ZQ_PROPERTY bool Loaded() const { return _loaded; }
    ZQ_PROPERTY bool VisiableOnLoaded() const { return _visiableOnLoaded; }
    ZQ_PROPERTY void SetVisiableOnLoaded(bool visible) { _visiableOnLoaded = visible; }
    /// Where the panel's owner keeps its dispose action. The panel never calls it.
    ZQ_PROPERTY const Engine::Action& DisposeNotify() const { return _disposeNotify; }
    ZQ_PROPERTY void SetDisposeNotify(Engine::Action action) { _disposeNotify = std::move(action); }
    /// The instance of the template; none until it has loaded.
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> PanelGO() const { return _PanelGO.Lock(); }

    /// Starts loading the template. Without a path or a name it loads nothing and reports a load error.
    /// A Lua behaviour name that is empty means the asset name followed by "Behaviour".
    virtual void LoadPanel(const std::string& resPath, const std::string& resName,
                           const std::string& luaBehaviourName);

    void AddLoadedNotify(const PanelLoadedNotify& notify) { loadedNotify.push_back(notify); }
    void RemoveLoadedNotify(const PanelLoadedNotify& notify);
    void AddLoadedErrorNotify(const Engine::Action& notify) { loadedErrorNotify.push_back(notify); }
    void RemoveLoadedErrorNotify(const Engine::Action& notify);

    virtual Engine::Steps OnInit();
    /// Shows the panel.
    virtual Engine::Steps OnLoadedShow();
    virtual void SetUp(const Engine::Value& sender);
    /// Shows the panel's object and the effects that `Hide` switched off.
    virtual void Show();
    /// Hides the panel's object and the tagged effects below it.
    virtual void Hide();
    /// Destroys the panel's object, with its template.
    virtual void Close();

    /// Loads an asset into the panel's release list. The handle is not waited for.
    Engine::Ref<LoadedAsset> LoadAssetToPanel(const std::string& bundlePath, const std::string& assetName,
                                              const Engine::Type& type, const AssetLoadCallback& callback);
    void addToLoadingWaitList(const Engine::Ref<LoadedAsset>& handle);
    /// Waits until every asset added so far has loaded, or for the whole seconds of `overTime` when that is
    /// above 0. Assets added later belong to the next wait.
    Engine::Steps WaitForLoadingOver(float overTime);

protected:
    /// Runs the template's script function "OnPreloadRes" and waits on what it gives back.
    virtual Engine::Steps OnLoadRes();
    virtual Engine::Steps OnLoaded();

    void OnTeardown() override;

    Engine::Weak<Engine::SceneObject> _PanelGO;
    /// The first binding context below the panel once its template has loaded.
    Engine::Weak<ZqPlugins::BindingContext> _binderContext;
    std::string _resName;

private:
    void OnResLoadEnd(const Engine::Ref<Engine::SceneObject>& prefab, const std::string& resName,
                      const std::string& luaBehaviourName);
    void PlaceTemplate(const Engine::Ref<Engine::SceneObject>& prefab, const std::string& resName,
                       const std::string& luaBehaviourName);
    void RunLoadErrorNotify();
    void StartInit();
    Engine::Steps Initing();
    void HidePanelEffect();
    void ShowPanelEffect();

    bool _loaded = false;
    bool _visiableOnLoaded = true;
    Engine::Action _disposeNotify;
    std::vector<Engine::Weak<Engine::SceneObject>> _hideGos;
    Engine::Weak<Engine::ScriptBehaviour> _initingHost;
    Engine::RoutineHandle _initing;
};

} // namespace ZqFrame
