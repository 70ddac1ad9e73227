/*
 * Preloads the transition templates and relays stage steps to subscribed handlers. `Initialize`
 * starts the loads, and each finished load comes back through `OnResLoaded`, which raises the
 * loaded flag once all three handles are ready. Steps reach the handlers through `Raise`, in the
 * order of subscription.
 */
#include "ui/popups/transition.h"

#include "assets/service/i_asset_service.h"
#include "core/services/services.h"
#include "runtime/errors.h"
#include "runtime/listeners.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace ZqFrame {
namespace {

struct Template {
    const char* bundle;
    const char* asset;
};

constexpr Template MatchPanel{"prefab/ui/transition/match_transition_panel", "match_transition_panel"};
constexpr Template MatchVs{"prefab/ui/transition/match_transition_vs", "match_transition_vs"};
constexpr Template TransitionPanel{"prefab/ui/transition/transition_panel", "transition_panel"};

} // namespace

void Transition::AddEventRaise(const TransitionHandler& handler) {
    _transitionHandler.push_back(handler);
}

void Transition::RemoveEventRaise(const TransitionHandler& handler) {
    Engine::RemoveListener(_transitionHandler, handler);
}

// Returns the callable of the converted handler, the same one that was stored, so the caller can
// later remove it by that key.
Engine::Value Transition::AddEventRaise(const Engine::Value& handler) {
    const auto added = handler.As<TransitionHandler>();
    AddEventRaise(added);
    return Engine::Value(added.GetCallable());
}

void Transition::RemoveEventRaise(const Engine::Value& key) {
    RemoveEventRaise(key.As<TransitionHandler>());
}

Engine::Steps Transition::Initialize() {
    const Engine::Ref<IAssetService> assets = Services::GetAssetService();
    if (assets) {
        // The weak reference keeps a pending load from prolonging this object's life, and a late
        // callback then does nothing.
        const Engine::Weak<Transition> self(this);
        const AssetLoadCallback loaded([self](Engine::Ref<Engine::EngineObject> asset, std::string bundle) {
            if (const Engine::Ref<Transition> transition = self.Lock()) {
                transition->OnResLoaded(asset, bundle);
            }
        });
        const Engine::Type& type = Engine::TypeOf<Engine::SceneObject>();
        for (auto [handle, which] :
             {std::pair(&matchTransitionAsset, MatchPanel), std::pair(&matchTransitionVS, MatchVs),
              std::pair(&transitionAsset, TransitionPanel)}) {
            *handle = assets->LoadAsset(which.bundle, which.asset, type, loaded, false);
            // A null handle is skipped here and counts as not ready in `OnResLoaded`.
            if (*handle) {
                ExtendRefCount::Retain(**handle);
            }
        }
    }
    co_return;
}

// Ignores its arguments and checks all three handles each time, so the order in which the loads
// finish does not matter.
void Transition::OnResLoaded(const Engine::Ref<Engine::EngineObject>&, const std::string&) {
    const auto ready = [](const Engine::Ref<LoadedAsset>& handle) { return handle && handle->IsLoaded(); };
    if (ready(transitionAsset) && ready(matchTransitionAsset) && ready(matchTransitionVS)) {
        _loaded = true;
    }
}

void Transition::Raise(STAGE_STEP step) {
    // Handlers may subscribe or unsubscribe while being called, so the loop walks a copy. Such
    // changes take effect from the next step, and a handler removed midway is still called once.
    const std::vector<TransitionHandler> handlers = _transitionHandler;
    for (const TransitionHandler& handler : handlers) {
        if (handler) {
            handler(step);
        }
    }
}

void Transition::NotifyStageStep(STAGE_STEP step) {
    // Recorded first, so a handler that reads `CurStep` sees the step it is being told about.
    _curStep = step;
    Raise(step);
}

void Transition::Hide() {
    // The list is emptied before the first `Dispose`, so a layout that touches `popLayoutList`
    // while closing cannot disturb the loop.
    for (const Engine::Ref<ZqObject>& layout : std::exchange(popLayoutList, {})) {
        if (layout) {
            layout->Dispose();
        }
    }
    Raise(STAGE_STEP::STAGE_STEP_HIDE);
}

} // namespace ZqFrame
