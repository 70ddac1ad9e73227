/*
 * Loads a panel's template, places an instance under the panel's object, ties it to its script and
 * takes it through its start-up steps. `LoadPanel` requests the asset; `OnResLoadEnd` places it or
 * reports the failure, then starts the `Initing` routine, which runs the preload, loaded and init
 * steps in turn, calls the loaded callbacks and shows or hides the panel. A `Show` or `Hide`
 * before that leaves its wish in `_visiableOnLoaded`, which the routine reads at its end. An empty
 * `_PanelGO` means that there is no instance to work on.
 */
#include "ui/base/ui_panel.h"

#include "assets/resources/resource_util.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/routines/routine.h"
#include "core/services/services.h"
#include "core/system/system_manager.h"
#include "lua/lua_exception.h"
#include "lua/lua_handles.h"
#include "lua_host/behaviour/lua_behaviour_class_tool.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "scene/time.h"
#include "ui/adapt/special_screen_adapter.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace ZqFrame {
namespace {

using ZqPlugins::ScriptBinding::ScriptBehaviourBinder;

/// A script's function is converted anew for each call, so its twin stands for it.
template <class List, class Entry>
void EraseFirst(List& list, const Entry& entry) {
    const auto found =
        std::ranges::find_if(list, [&entry](const Entry& listed) { return listed.Matches(entry); });
    // An entry that was added twice loses one place here and stays in the other.
    if (found != list.end()) {
        list.erase(found);
    }
}

/// About thirty thousand years.
constexpr float MaxWaitSeconds = 1e12f;

// Whole seconds, so a wait counted with them may end up to a second early: started at 10.9 with a
// limit of 2, it has its deadline at 12, after 1.1 s.
std::int64_t WallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The templates that `RunsWithoutScript` names. Main thread only.
std::set<std::string>& FrameworkTemplates() {
    return Engine::Immortal<std::set<std::string>>();
}

} // namespace

void UIPanel::RunsWithoutScript(const std::string& resName) {
    // A template named here logs an absent script as plain information, even when `LoadPanel` was
    // given a script name.
    FrameworkTemplates().insert(resName);
}

void UIPanel::RemoveLoadedNotify(const PanelLoadedNotify& notify) {
    EraseFirst(loadedNotify, notify);
}

void UIPanel::RemoveLoadedErrorNotify(const Engine::Action& notify) {
    EraseFirst(loadedErrorNotify, notify);
}

void UIPanel::LoadPanel(const std::string& resPath, const std::string& resName,
                        const std::string& luaBehaviourName) {
    if (!Services::GetAssetService()) {
        Diagnostic::Level_Assert(false, " AssetService not Registry ");
    }
    _resName = resName;
    LoadPanelTime = Engine::Time::RealtimeSinceStartup();
    // With no path or no name there is nothing to request, so the load ends at once as a failure,
    // through the same route as a real one.
    if (resPath.empty() || resName.empty()) {
        OnResLoadEnd(nullptr, resName, luaBehaviourName);
        return;
    }
    // Held weakly, so a pending load does not keep the panel alive; the callback checks whether it
    // still exists.
    const Engine::Weak<UIPanel> self(this);
    ResourceUtil::LoadAssetToReleaseList(
        resPath, resName, Engine::TypeOf<Engine::SceneObject>(),
        AssetLoadCallback(
            [self, resPath, resName, luaBehaviourName](Engine::Ref<Engine::EngineObject> asset, std::string) {
                // An asset of another type counts as a failure too, and the failure is logged even
                // when the panel has gone.
                if (!asset.As<Engine::SceneObject>()) {
                    Engine::Console::LogError("The panel template " + resName +
                                              " cannot be loaded from the bundle " + resPath + ".");
                }
                if (const Engine::Ref<UIPanel> panel = self.Lock()) {
                    panel->OnResLoadEnd(asset.As<Engine::SceneObject>(), resName, luaBehaviourName);
                }
            }),
        Engine::Ref<IReleaseList>(this));
}

void UIPanel::OnResLoadEnd(const Engine::Ref<Engine::SceneObject>& prefab, const std::string& resName,
                           const std::string& luaBehaviourName) {
    // A load may end after the panel was disposed; nothing may be placed or started then.
    if (HasDisposed) {
        return;
    }
    if (prefab) {
        PlaceTemplate(prefab, resName, luaBehaviourName);
    } else {
        RunLoadErrorNotify();
    }
    // Started after a failure too: with no template placed, the routine ends before the loaded
    // callbacks.
    StartInit();
}

void UIPanel::PlaceTemplate(const Engine::Ref<Engine::SceneObject>& prefab, const std::string& resName,
                            const std::string& luaBehaviourName) {
    const Engine::Ref<Engine::SceneObject> instance =
        Engine::Clone(*prefab, Engine::Ref<Engine::Transform>(transform()), false);
    // Active however the template was saved; whether the panel stays visible is settled at the end
    // of `Initing`.
    instance->SetActive(true);
    _PanelGO = instance;
    sceneObject().SetName("[" + GetType().Name() + "] " + _resName);
    // An adapter authored with the template is kept, and no second one is added.
    if (!instance->GetComponent<SafeAreaRootAdapter>()) {
        instance->AddComponent<SafeAreaRootAdapter>();
    }
    // The template's own name, not the latest load's: a second load may have begun before this one ended.
    const std::string luaName = luaBehaviourName.empty() ? resName + "Behaviour" : luaBehaviourName;
    // A template `ShopPanel` loaded without a script name asks for `ShopPanelBehaviour` here. A
    // miss is only logged, and the panel goes on without a script.
    if (!LuaFramework::LuaBehaviourClassTool::AddLuaBehaviourUIPanel(instance, luaName)) {
        const std::string text = "The panel " + resName +
                                 " runs without a script behaviour: the script bundle has no " + luaName +
                                 ".lua.";
        // A panel may well have none of its own; one that was given a name has lost it.
        if (luaBehaviourName.empty() || FrameworkTemplates().contains(resName)) {
            Engine::Console::Log(text);
        } else {
            Engine::Console::LogWarning(text);
        }
    }
    _binderContext = GetComponentInChildren<ZqPlugins::BindingContext>(true);
    // Needs the instance, and comes before the start-up steps so that they can use the filled
    // fields.
    InitObjectProperty(Engine::Ref<Engine::Object>(this), instance);
    // Tagged effects below the panel stay off while the steps run, until `Show` brings them back.
    HidePanelEffect();
}

void UIPanel::RunLoadErrorNotify() {
    // Walked as a copy, since a callback may add or remove entries; such changes count from the
    // next failure on.
    const std::vector<Engine::Action> notifications = loadedErrorNotify;
    for (const Engine::Action& notify : notifications) {
        if (notify) {
            notify();
        }
    }
}

void UIPanel::StartInit() {
    // The steps run on the system object, so that hiding the panel's object does not end them; teardown does.
    const Engine::Ref<SystemManager> system = SystemManager::getInstance();
    Engine::Ref<Engine::ScriptBehaviour> host = system;
    // Without an active system object the panel hosts its own steps, and hiding it may then end
    // them early.
    if (!host || !host->sceneObject().ActiveInHierarchy()) {
        host = Engine::Ref<Engine::ScriptBehaviour>(this);
    }
    // Kept with the handle, because teardown has to stop the routine on the object that started
    // it.
    _initingHost = host;
    _initing = host->StartRoutine(Initing());
}

// Each yielded step ends before the next begins, so `OnInit` can build on what the preload step
// waited for.
Engine::Steps UIPanel::Initing() {
    co_yield OnLoadRes();
    if (!_PanelGO) {
        co_return;
    }
    co_yield OnLoaded();
    co_yield OnInit();
    // Set before the callbacks, so they already find the panel loaded.
    _loaded = true;
    const Engine::Ref<UIPanel> self(this);
    const Engine::Ref<Engine::SceneObject> instance = _PanelGO.Lock();
    const std::vector<PanelLoadedNotify> notifications = loadedNotify;
    for (const PanelLoadedNotify& notify : notifications) {
        if (notify) {
            notify(self, instance);
        }
    }
    // Read only after the callbacks, so a `Show` or `Hide` made during the load or by a callback
    // decides the outcome.
    if (_visiableOnLoaded) {
        co_yield OnLoadedShow();
    } else {
        Hide();
    }
}

// Calls the script's `OnPreloadRes` and waits for what it returns. A panel without a script, a
// table or that function goes straight on.
Engine::Steps UIPanel::OnLoadRes() {
    const Engine::Ref<Engine::SceneObject> instance = _PanelGO.Lock();
    const Engine::Ref<ScriptBehaviourBinder> binder =
        instance ? instance->GetComponent<ScriptBehaviourBinder>() : nullptr;
    if (!binder || !binder->proxy()) {
        co_return;
    }
    const Engine::Ref<Engine::LuaTable> table =
        binder->proxy()->GetScriptHandle().AsObject<Engine::LuaTable>();
    if (!table) {
        co_return;
    }
    Engine::Ref<Engine::LuaFunction> preload = table->GetFunction(Engine::Value("OnPreloadRes"));
    if (!preload) {
        co_return;
    }
    Engine::Value result;
    try {
        // The table is passed as the first argument, as a Lua colon call passes self.
        const std::vector<Engine::Value> results = preload->Invoke({Engine::Value(table)});
        if (!results.empty()) {
            result = results.front();
        }
    } catch (const Engine::LuaException& error) {
        // The result stays nil after a script error, so the panel goes on opening without the
        // preload.
        Engine::Console::LogError(error.what());
    }
    // The function is given back before the wait, which may last many frames.
    preload->Dispose();
    if (!result.IsNil()) {
        co_yield result;
    }
}

Engine::Steps UIPanel::OnLoaded() {
    co_return;
}

Engine::Steps UIPanel::OnInit() {
    co_return;
}

Engine::Steps UIPanel::OnLoadedShow() {
    Show();
    co_return;
}

void UIPanel::SetUp(const Engine::Value&) {}

void UIPanel::Show() {
    _visiableOnLoaded = true;
    if (const Engine::Ref<Engine::SceneObject> instance = _PanelGO.Lock()) {
        // `Hide` switches off the parent alone, so the parent has to be switched on here; the
        // instance is too, in case something else turned it off.
        Engine::SceneObject* parent = instance->ParentObject();
        if (parent) {
            if (!instance->ActiveSelf()) {
                instance->SetActive(true);
            }
            parent->SetActive(true);
        } else {
            instance->SetActive(true);
        }
    }
    ShowPanelEffect();
}

void UIPanel::Hide() {
    _visiableOnLoaded = false;
    if (const Engine::Ref<Engine::SceneObject> instance = _PanelGO.Lock()) {
        Engine::SceneObject* parent = instance->ParentObject();
        (parent ? *parent : *instance).SetActive(false);
    } else {
        // Reached when `Hide` comes before the template is placed or after its instance was
        // destroyed; the flag above still holds the wish.
        Log::ColorInfo("UIPanel " + sceneObject().Name() + " Hide _PanelGO is null", LogColor::Red);
    }
    HidePanelEffect();
}

void UIPanel::Close() {
    // Destroys the panel's whole object, with the instance under it, and not this component alone.
    Engine::Destroy(Engine::Ref<Engine::SceneObject>(sceneObject()));
}

void UIPanel::HidePanelEffect() {
    // A second hide before a show adds to what the first switched off, so that the show brings all back.
    for (const Engine::Ref<Engine::SceneObject>& tagged :
         Engine::SceneObject::FindAllWithTag(EFFECT_HIDE_TAG)) {
        if (std::ranges::find(_hideGos, Engine::Weak<Engine::SceneObject>(tagged)) == _hideGos.end()) {
            _hideGos.emplace_back(tagged);
        }
    }
    const Engine::Transform& own = transform();
    for (const Engine::Weak<Engine::SceneObject>& effect : _hideGos) {
        // The tag search is not limited to this panel, so the parent check leaves effects
        // elsewhere in the scene on.
        if (effect && effect->transform().IsChildOf(own)) {
            effect->SetActive(false);
        }
    }
}

void UIPanel::ShowPanelEffect() {
    // Taken out of the member first, so the next hide starts from an empty list.
    const std::vector<Engine::Weak<Engine::SceneObject>> remembered = std::exchange(_hideGos, {});
    for (const Engine::Weak<Engine::SceneObject>& effect : remembered) {
        if (effect) {
            effect->SetActive(true);
        }
    }
}

Engine::Ref<LoadedAsset> UIPanel::LoadAssetToPanel(const std::string& bundlePath,
                                                   const std::string& assetName, const Engine::Type& type,
                                                   const AssetLoadCallback& callback) {
    return ResourceUtil::LoadAssetToReleaseList(bundlePath, assetName, type, callback,
                                                Engine::Ref<IReleaseList>(this));
}

void UIPanel::addToLoadingWaitList(const Engine::Ref<LoadedAsset>& handle) {
    if (!assetLoadingWaitList) {
        assetLoadingWaitList.emplace();
    }
    assetLoadingWaitList->push_back(handle);
}

Engine::Steps UIPanel::WaitForLoadingOver(float overTime) {
    // Takes the list over: handles added during the wait go into a new list, which needs a call of
    // its own.
    const std::optional<std::vector<Engine::Ref<LoadedAsset>>> waiting =
        std::exchange(assetLoadingWaitList, std::nullopt);
    if (!waiting) {
        co_return;
    }
    // A limit beyond any clock's reach is held to one that is still far off, so that it stays countable.
    const std::optional<std::int64_t> deadline =
        overTime > 0
            ? std::optional(WallSeconds() + static_cast<std::int64_t>(std::min(overTime, MaxWaitSeconds)))
            : std::nullopt;
    // A limit of 0 or less gives no deadline, and the wait lasts until all are loaded. A limit of
    // 5.9 counts as 5: begun at second 100, the wait ends at 105 even if handles are still
    // pending.
    while (!deadline || WallSeconds() < *deadline) {
        // An empty handle counts as finished, so it can't hold up the wait.
        const bool pending = std::ranges::any_of(
            *waiting, [](const Engine::Ref<LoadedAsset>& handle) { return handle && !handle->IsLoaded(); });
        if (!pending) {
            co_return;
        }
        co_yield Engine::NextFrame;
    }
}

void UIPanel::OnTeardown() {
    // The system object may outlive the panel, and its routine would go on with a panel that is
    // torn down.
    if (const Engine::Ref<Engine::ScriptBehaviour> host = _initingHost.Lock(); host && _initing) {
        host->StopRoutine(_initing);
    }
    ZqUIBehaviour::OnTeardown();
}

} // namespace ZqFrame
