#pragma once

#include "assets/handles/loaded_asset.h"
#include "core/objects/zq_object.h"
#include "core/stages/i_transition.h"

#include <vector>

namespace ZqFrame {

/// The stage-change transition: it preloads its three templates and passes every step of a stage switch to
/// its subscribers, the scripts, which show and hide the transition panels. It never makes the stage runner
/// wait.
class ZQ_CLASS Transition final : public Engine::Object, public ITransition {
public:
    /// Pop-up layouts that `Hide` disposes.
    ZQ_TRANSIENT std::vector<Engine::Ref<ZqObject>> popLayoutList;

    ZQ_PROPERTY STAGE_STEP CurStep() const { return _curStep; }
    ZQ_PROPERTY void SetCurStep(STAGE_STEP step) { _curStep = step; }

    ZQ_PROPERTY bool IsPrepared() const override { return true; }
    ZQ_PROPERTY void SetIsPrepared(bool) override {}
    ZQ_PROPERTY bool Loaded() const override { return _loaded; }
    ZQ_PROPERTY void SetLoaded(bool loaded) override { _loaded = loaded; }
    ZQ_PROPERTY bool Enable() const override { return _enable; }
    ZQ_PROPERTY void SetEnable(bool enable) override { _enable = enable; }
    ZQ_PROPERTY const std::string& txtContent() const override { return _txtContent; }
    ZQ_PROPERTY void SettxtContent(std::string text) override { _txtContent = std::move(text); }
    ZQ_PROPERTY bool OnlyNeedRealyTime() const override { return _onlyNeedRealyTime; }
    ZQ_PROPERTY void SetOnlyNeedRealyTime(bool only) override { _onlyNeedRealyTime = only; }
    ZQ_PROPERTY float ShowAnimTime() const override { return 0; }

    /// Subscribes the handler and gives back the callback it keeps, the key for `RemoveEventRaise`. It comes
    /// first, so that a script's function gets here and its key back.
    Engine::Value AddEventRaise(const Engine::Value& handler);
    void AddEventRaise(const TransitionHandler& handler) override;
    /// Takes off the first handler that the key or a script's function stands for.
    void RemoveEventRaise(const TransitionHandler& handler) override;
    void RemoveEventRaise(const Engine::Value& key);

    /// Asks for the three templates and ends in its first step.
    Engine::Steps Initialize() override;
    void Show() override {}
    /// Disposes the listed layouts, then reports `STAGE_STEP_HIDE`.
    void Hide() override;
    /// Records the step and passes it to every subscriber in order.
    void NotifyStageStep(STAGE_STEP step) override;

    /// The load callback of the templates.
    void OnResLoaded(const Engine::Ref<Engine::EngineObject>& asset, const std::string& bundleName);

private:
    void Raise(STAGE_STEP step);

    STAGE_STEP _curStep = STAGE_STEP::STAGE_STEP_INIT;
    std::vector<TransitionHandler> _transitionHandler;
    bool _loaded = false;
    bool _enable = false;
    std::string _txtContent;
    bool _onlyNeedRealyTime = false;
    Engine::Ref<LoadedAsset> matchTransitionAsset;
    Engine::Ref<LoadedAsset> matchTransitionVS;
    Engine::Ref<LoadedAsset> transitionAsset;
};

} // namespace ZqFrame
