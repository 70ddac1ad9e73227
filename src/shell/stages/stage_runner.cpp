/*
 * Carries a stage request through to the entered stage as a chain of routines. ShowStage records
 * the request and starts LoadStage, which waits for `_isLoading` to clear and then leaves the old
 * stage, makes the new one, lets it load and finishes. These steps share one Switch that lives in
 * LoadStage's frame, and its destructor frees the runner when a step throws. The current stage is
 * held weakly and can vanish between steps, so it is asked for again after waits. The stack saves
 * requests, not stages, so going back loads a stage anew.
 */
#include "shell/stages/stage_runner.h"

#include "assets/service/i_asset_service.h"
#include "bundle/resources.h"
#include "canvas/rect_transform.h"
#include "core/log/diagnostic.h"
#include "core/routines/routine.h"
#include "core/services/scene_load.h"
#include "core/services/services.h"
#include "core/system/system_manager.h"
#include "runtime/errors.h"

namespace ZqFrame {
namespace {

using Engine::Ref;
using Engine::SceneObject;

constexpr int UnloadTaskPriority = 100;

// A reference can still lock onto a stage that has been destroyed; such a stage counts as none.
Ref<BaseStage> LiveBaseStage(const Ref<IStage>& stage) {
    const Ref<BaseStage> base = stage.As<BaseStage>();
    return base && !base->Destroyed() ? base : nullptr;
}

} // namespace

/// One stage switch, from the moment it holds the runner until it ends. Should its routine end early with an
/// exception, the runner is freed for the next request when the switch goes away.
struct StageRunner::Switch {
    // Strong, so the runner is still there when the destructor calls it.
    Ref<StageRunner> runner;
    Engine::TypeRef stageType;
    std::string sceneName;
    bool needloadScene = false;
    Engine::Weak<IStage> lastStage;
    Engine::Weak<IStage> newStage;
    // Once set, a failure no longer brings the old stage back; recovery only frees the runner.
    bool isShown = false;
    bool isFinished = false;

    ~Switch() {
        if (!isFinished) {
            runner->RecoverFromFailedSwitch(*this);
        }
    }
};

Engine::Steps StageRunner::BindService() {
    // Registered before the template is read, so the runner can be found even when the template is
    // missing.
    Services::AddService<IStageRunner>(Ref<IStageRunner>(this));
    _stageGameObject = Engine::Resources::Load<SceneObject>(StageTemplatePath);
    if (!_stageGameObject) {
        Diagnostic::Error("StageRunner: the package has no stage template " + std::string(StageTemplatePath) +
                              "; stages get bare objects.",
                          true);
    }
    co_return;
}

Ref<SceneObject> StageRunner::CreateStageObject() {
    if (_stageGameObject) {
        return Engine::Clone(*_stageGameObject);
    }
    const Ref<SceneObject> bare = Engine::New<SceneObject>("Stage");
    // The bare object has no children, so a stage that tries to borrow roots from it gets none.
    bare->AddComponent<Engine::RectTransform>();
    return bare;
}

void StageRunner::NotifyStageStep(STAGE_STEP step) {
    if (_transition && _transition->Enable()) {
        _transition->NotifyStageStep(step);
    }
}

void StageRunner::ShowStage(const Engine::Type& stageType, const std::string& sceneName, bool needloadScene,
                            const StageCallback& addStageCallBack) {
    // The new scene replaces the one the saved stage was shown in, so returning to it must load
    // its scene again. Only the top entry is marked, as the ones below were marked when their own
    // successors loaded a scene.
    if (!_stageStack.empty() && needloadScene) {
        _stageStack.back()->BNeedSceneLoad = true;
    }
    // Replaced at once, before the switch gets its turn. While requests wait, this is the newest
    // one and not the stage on screen.
    _currentStageParams = Engine::New<StageLoadParams>(Engine::TypeRef(&stageType), false, sceneName);
    NotifyStageStep(STAGE_STEP::STAGE_STEP_INIT);
    OvaneRoutine::StartRoutine(
        *this, LoadStage(Engine::TypeRef(&stageType), sceneName, needloadScene, addStageCallBack));
}

// The arguments are taken by value because the routine outlives the call that started it.
Engine::Steps StageRunner::LoadStage(Engine::TypeRef stageType, std::string sceneName, bool needloadScene,
                                     StageCallback addStageCallBack) {
    // No yield lies between the end of this wait and setting the flag, so of several waiting
    // routines only the first to resume gets through.
    while (_isLoading) {
        co_yield Engine::NextFrame;
    }
    _isLoading = true;
    // Made only after the flag is taken: its destructor clears the flag, which during the wait
    // would belong to another switch.
    Switch change{.runner = Ref<StageRunner>(this),
                  .stageType = stageType,
                  .sceneName = std::move(sceneName),
                  .needloadScene = needloadScene};
    while (_transition && _transition->Enable() && !_transition->IsPrepared()) {
        co_yield Engine::NextFrame;
    }
    co_yield LeaveAndLoadScene(&change);
    MakeStage(change);
    const Ref<IStage> stage = change.newStage.Lock();
    // Called before the stage loads, so the requester can still set it up.
    addStageCallBack.CallIfSet(stage);
    stage->BindLuaType(change.sceneName);
    const Ref<BaseStage> base = stage.As<BaseStage>();
    BaseStage::HideByCanvasGroup(Ref<SceneObject>(base->sceneObject()));
    stage->setEventEnable(false);
    NotifyStageStep(STAGE_STEP::STAGE_STEP_LOAD_CONTENT);
    co_yield stage->LoadStage();
    FinishSwitch(change);
}

// Without a scene load the old stage stays alive and current, which leaves something to return to
// if the new one fails. With a scene load it is released and destroyed here.
Engine::Steps StageRunner::LeaveAndLoadScene(Switch* change) {
    if (const Ref<IStage> current = CurrentStage()) {
        StageLeaveCallBack.CallIfSet(current);
        current->Leave();
        if (const Ref<BaseStage> base = LiveBaseStage(current)) {
            base->setEventEnable(false);
            base->UnRegisterFromObjectRegistor();
        }
    }
    // Noted before `_currentStage` is cleared below, since FinishSwitch and the recovery both need
    // it.
    change->lastStage = _currentStage;
    StageBegunLoadCallback.CallIfSet(change->stageType, change->sceneName);
    if (!change->needloadScene) {
        co_return;
    }
    NotifyStageStep(STAGE_STEP::STAGE_STEP_START);
    // Gives the transition its show time before the old stage is taken away.
    if (_transition && _transition->ShowAnimTime() > 0) {
        co_yield Routine::WaitForSeconds(_transition->ShowAnimTime());
    }
    if (const Ref<IStage> current = CurrentStage()) {
        current->Release();
        _currentStage = nullptr;
        if (const Ref<BaseStage> base = current.As<BaseStage>(); base && !base->HasBeenDestroyed()) {
            Engine::DestroyImmediate(base);
        }
    }
    NotifyStageStep(STAGE_STEP::STAGE_STEP_LOAD_SCENE);
    const Ref<ISceneLoad> scenes = Services::GetService<ISceneLoad>();
    scenes->LoadScene(change->sceneName);
    while (scenes->Loading()) {
        co_yield Engine::NextFrame;
    }
    Diagnostic::Log("Scene load end!", true);
}

void StageRunner::MakeStage(Switch& change) {
    // Checked before the object is created, so a wrong type leaves no stray object in the scene.
    if (!change.stageType->IsA(Engine::TypeOf<BaseStage>())) {
        throw Engine::ArgumentError("A stage must be a BaseStage, not " + change.stageType->FullName() + ".");
    }
    const Ref<SceneObject> object = CreateStageObject();
    object->SetName("[Stage]" + change.sceneName);
    const Ref<BaseStage> stage = object->AddComponent(*change.stageType).As<BaseStage>();
    // Set after AddComponent, so the name is still empty while the component is being created.
    stage->stageName = change.sceneName;
    _currentStage = Ref<IStage>(stage);
    change.newStage = _currentStage;
}

void StageRunner::FinishSwitch(Switch& change) {
    const Ref<IStage> stage = change.newStage.Lock();
    const Ref<BaseStage> base = stage.As<BaseStage>();
    const Ref<SceneObject> object(base->sceneObject());
    Diagnostic::Log(object->Name() + " is shown", true);
    BaseStage::ShowByCanvasGroup(object);
    // Set before the old stage is destroyed, because from here on there is no way back to it.
    change.isShown = true;
    // There is no last stage on the first switch or after a scene load, which has already
    // destroyed it.
    if (const Ref<BaseStage> last = LiveBaseStage(change.lastStage.Lock()); last && last != base) {
        last->Release();
        Engine::DestroyImmediate(Ref<SceneObject>(last->sceneObject()));
    }
    change.lastStage = nullptr;
    if (const Ref<IStage> current = CurrentStage()) {
        // A negative delay turns the unload off, and 0 still requests it. BaseStage's 2.0 asks for
        // it two seconds after the switch.
        if (current->UnloadDelay() >= 0) {
            StartRoutine(DelayRequestUnload(current->UnloadDelay()));
        }
        current->setEventEnable(true);
    }
    NotifyStageStep(STAGE_STEP::STAGE_STEP_END);
    if (const Ref<IStage> current = CurrentStage()) {
        current->Enter();
        StageEnterCallBack.CallIfSet(current);
    }
    // Set last: should Enter or a callback throw, the destructor still runs the recovery, which
    // then just clears `_isLoading`.
    change.isFinished = true;
    _isLoading = false;
}

// Called from a destructor, possibly while an exception is unwinding, so a second one must not
// escape: that would end the program. The flag is cleared first, so waiting requests go on
// whatever happens below.
void StageRunner::RecoverFromFailedSwitch(Switch& change) {
    _isLoading = false;
    if (change.isShown || HasBeenDestroyed()) {
        return;
    }
    try {
        Diagnostic::Error("StageRunner: the stage " + change.sceneName +
                              " failed to load; the next stage request goes on.",
                          true);
        if (const Ref<BaseStage> failed = LiveBaseStage(change.newStage.Lock())) {
            Engine::Destroy(Ref<SceneObject>(failed->sceneObject()));
        }
        const Ref<IStage> last = change.lastStage.Lock();
        _currentStage = last;
        // Undoes the input switch and the unregistering done in LeaveAndLoadScene. After a scene
        // load no live stage is left, and nothing is turned back on.
        if (const Ref<BaseStage> base = LiveBaseStage(last)) {
            base->RegisterToObjectRegistor();
            base->setEventEnable(true);
        }
    } catch (const std::exception& error) {
        Diagnostic::Error(error, true);
    }
}

Engine::Steps StageRunner::DelayRequestUnload(float delay) {
    co_yield Engine::WaitSeconds(delay);
    const Ref<SystemManager> system = SystemManager::getInstance();
    if (!system) {
        co_return;
    }
    system->PostExpensiveTask(
        Ref<Engine::EngineObject>(this), "StageRunner.DelayRequestUnload",
        [] {
            // The host's memory is not collected, so only the engine's assets are.
            if (const Ref<IAssetService> assets = Services::GetAssetService()) {
                assets->RequestUnloadOvaneUnusedAsset();
            }
        },
        UnloadTaskPriority);
}

void StageRunner::PushStage() {
    if (!_currentStageParams) {
        Diagnostic::Warn(" can not push stage, current stage null...! ", true);
        return;
    }
    // Stores the request object itself, not a copy. The next ShowStage makes a new one, so the
    // saved entry keeps its type and scene name.
    _stageStack.push_back(_currentStageParams);
}

void StageRunner::PopStage() {
    if (_stageStack.empty()) {
        Diagnostic::Warn(" pop stage error, stage stack empty. ", true);
        return;
    }
    const Ref<StageLoadParams> saved = _stageStack.back();
    // Removed before ShowStage runs, so that its scene mark falls on the entry below. With A and B
    // saved, popping B with a scene load marks A.
    _stageStack.pop_back();
    ShowStage(*saved->StageType, saved->SceneName, saved->BNeedSceneLoad, {});
}

void StageRunner::ReleaseGameStage() {
    const Ref<IStage> current = CurrentStage();
    if (!current) {
        throw Engine::InvalidOperationError("There is no current stage to release.");
    }
    // The stage stays current and its object stays alive; only what it holds is let go.
    current->Release();
}

} // namespace ZqFrame
