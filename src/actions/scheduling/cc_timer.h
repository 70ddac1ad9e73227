#pragma once

#include "actions/base/cc_copyable.h"
#include "runtime/delegate.h"

#include <cstdint>
#include <string>

namespace ZqAction {

class CCScheduler;

/// Calls a selector after an optional delay and then at an interval, a given number of times or for ever.
/// Its first update only arms it.
class ZQ_CLASS CCTimer : public Engine::Object, public ICCSelectorProtocol {
public:
    using Selector = Engine::Delegate<void(float)>;

    CCTimer(const Engine::Ref<CCScheduler>& scheduler, const Engine::Ref<Engine::Object>& target,
            Selector selector);
    CCTimer(const Engine::Ref<CCScheduler>& scheduler, const Engine::Ref<Engine::Object>& target,
            Selector selector, float seconds);
    /// A repeat of r fires r + 1 times, the delayed firing first.
    CCTimer(const Engine::Ref<CCScheduler>& scheduler, const Engine::Ref<Engine::Object>& target,
            Selector selector, float seconds, std::uint32_t repeat, float delay);

    ZQ_PROPERTY float OriginalInterval() const { return _originalInterval; }
    /// The current period.
    ZQ_PROPERTY float Interval() const { return _interval; }
    ZQ_PROPERTY void SetInterval(float interval) { _interval = interval; }
    ZQ_PROPERTY ZQ_NAME("Selector") const Selector& GetSelector() const { return _selector; }

    void Update(float dt) override;
    /// Calls the selector with the time since the last firing. A selector that throws is logged and ends the
    /// timer.
    void ExecuteSelector();

    /// "Timer[" + the target's text + "]".
    std::string ToString() const override;

private:
    /// Takes this timer, and no other, off its scheduler.
    void UnscheduleSelf();

    Engine::Weak<CCScheduler> _scheduler;
    Engine::Weak<Engine::Object> m_pTarget;
    bool m_bRunForever = false;
    float m_fDelay = 0;
    std::uint32_t m_uRepeat = 0;
    float m_fElapsed = -1;
    bool m_bUseDelay = false;
    mutable std::string stringDesc;
    std::uint32_t m_uTimesExecuted = 0;
    float _originalInterval = 0;
    float _interval = 0;
    Selector _selector;
};

} // namespace ZqAction
