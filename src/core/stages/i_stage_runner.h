#pragma once

#include "core/callbacks/zq_event_args.h"
#include "core/services/service.h"
#include "core/stages/i_stage.h"
#include "reflect/type.h"

namespace ZqFrame {

using StageCallback = Engine::Delegate<void(Engine::Ref<IStage>), struct StageCallbackTag>;

/// The service that switches stages, one switch at a time.
class ZQ_CLASS IStageRunner : public IService {
public:
    /// Kept for listeners that scripts add; the runner raises neither.
    ZqEvent CreateStageProgressChange;
    ZqEvent StageChange;

    ZQ_PROPERTY virtual Engine::Ref<IStage> CurrentStage() const = 0;
    /// Asks for a switch to a new stage of the class, a `BaseStage`, and returns at once. The callback gets
    /// the new stage before it loads.
    virtual void ShowStage(const Engine::Type& stageType, const std::string& sceneName, bool needloadScene,
                           const StageCallback& addStageCallBack) = 0;
    /// Releases the current stage, which must exist.
    virtual void ReleaseGameStage() = 0;
};

} // namespace ZqFrame
