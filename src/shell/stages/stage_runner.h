#pragma once

#include "core/services/service_behaviour.h"
#include "core/stages/i_stage_runner.h"
#include "core/stages/i_transition.h"
#include "core/stages/stage_load_params.h"
#include "shell/stages/base_stage.h"

#include <vector>

namespace ZqFrame {

/// A stage was changed.
class ZQ_CLASS StageChangeEventArgs final : public ZqEventArgs {
public:
    explicit StageChangeEventArgs(Engine::Ref<BaseStage> stage) : GameStage(std::move(stage)) {}

    Engine::Ref<BaseStage> GameStage;
};

using StageBegunCallback = Engine::Delegate<void(Engine::TypeRef, std::string), struct StageBegunTag>;

/// Switches from the current stage to a new one, one switch at a time: it waits for the transition, leaves
/// the old stage, loads a new scene when asked, makes the new stage from the stage template, loads it hidden
/// and deaf to input, shows it, destroys the old one and enters the new one, reporting each step to the
/// transition. It keeps a stack of saved stages that can be shown again.
///
/// A switch whose stage fails to load is logged and ends; the next request goes on. When no scene was
/// loaded the stage that was left becomes current again, with its input back on.
class ZQ_CLASS StageRunner : public ServiceBehaviour, public IStageRunner {
public:
    static constexpr std::string_view StageTemplatePath = "Prefabs/StageObject";

    /// Set by scripts; each is called when there is one.
    ZQ_TRANSIENT StageBegunCallback StageBegunLoadCallback;
    ZQ_TRANSIENT StageCallback StageEnterCallBack;
    ZQ_TRANSIENT StageCallback StageLeaveCallBack;

    ZQ_PROPERTY Engine::Ref<IStage> CurrentStage() const override { return _currentStage.Lock(); }
    ZQ_PROPERTY void SetCurrentStage(const Engine::Ref<IStage>& stage) { _currentStage = stage; }
    ZQ_PROPERTY const Engine::Ref<ITransition>& Transition() const { return _transition; }
    ZQ_PROPERTY void SetTransition(Engine::Ref<ITransition> transition) {
        _transition = std::move(transition);
    }
    /// The latest request.
    ZQ_PROPERTY const Engine::Ref<StageLoadParams>& CurrentStageParams() const { return _currentStageParams; }
    ZQ_PROPERTY bool IsLoading() const { return _isLoading; }
    ZQ_PROPERTY int SavedStageCount() const { return static_cast<int>(_stageStack.size()); }

    void ShowStage(const Engine::Type& stageType, const std::string& sceneName, bool needloadScene,
                   const StageCallback& addStageCallBack) override;
    void ReleaseGameStage() override;

    /// Saves the latest request.
    void PushStage();
    /// Shows the latest saved request again.
    void PopStage();
    void ClearSavedStage() { _stageStack.clear(); }

    /// A fresh copy of the stage template, in the scene; a bare object when the package has no template.
    Engine::Ref<Engine::SceneObject> CreateStageObject();
    /// Passes the step on while the transition is enabled.
    void NotifyStageStep(STAGE_STEP step);

    /// Registers the runner and reads the stage template.
    Engine::Steps BindService() override;

private:
    struct Switch;

    Engine::Steps LoadStage(Engine::TypeRef stageType, std::string sceneName, bool needloadScene,
                            StageCallback addStageCallBack);
    Engine::Steps LeaveAndLoadScene(Switch* change);
    void MakeStage(Switch& change);
    void FinishSwitch(Switch& change);
    void RecoverFromFailedSwitch(Switch& change);
    Engine::Steps DelayRequestUnload(float delay);

    std::vector<Engine::Ref<StageLoadParams>> _stageStack;
    Engine::Ref<StageLoadParams> _currentStageParams;
    Engine::Weak<IStage> _currentStage;
    Engine::Ref<Engine::SceneObject> _stageGameObject;
    Engine::Ref<ITransition> _transition;
    bool _isLoading = false;
};

} // namespace ZqFrame
