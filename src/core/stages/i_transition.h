#pragma once

#include "core/stages/stage_step.h"
#include "runtime/delegate.h"
#include "runtime/steps.h"

#include <string>

namespace ZqFrame {

using TransitionHandler = Engine::Delegate<void(STAGE_STEP), struct TransitionHandlerTag>;

/// What the stage runner shows while it switches stages. The runner reports steps only while it is enabled,
/// and waits until it is prepared and its show animation has played.
class ZQ_CLASS ITransition {
public:
    virtual ~ITransition() = default;

    ZQ_PROPERTY virtual bool IsPrepared() const = 0;
    ZQ_PROPERTY virtual void SetIsPrepared(bool prepared) = 0;
    ZQ_PROPERTY virtual bool Loaded() const = 0;
    ZQ_PROPERTY virtual void SetLoaded(bool loaded) = 0;
    ZQ_PROPERTY virtual bool Enable() const = 0;
    ZQ_PROPERTY virtual void SetEnable(bool enable) = 0;
    ZQ_PROPERTY virtual const std::string& txtContent() const = 0;
    ZQ_PROPERTY virtual void SettxtContent(std::string text) = 0;
    ZQ_PROPERTY virtual bool OnlyNeedRealyTime() const = 0;
    ZQ_PROPERTY virtual void SetOnlyNeedRealyTime(bool only) = 0;
    /// Seconds.
    ZQ_PROPERTY virtual float ShowAnimTime() const = 0;
    virtual void AddEventRaise(const TransitionHandler& handler) = 0;
    virtual void RemoveEventRaise(const TransitionHandler& handler) = 0;
    virtual Engine::Steps Initialize() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void NotifyStageStep(STAGE_STEP step) = 0;
};

} // namespace ZqFrame
