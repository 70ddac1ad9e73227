/*
 * Adds up frame time for one selector and calls it when the delay or the period has passed. The
 * scheduler drives `Update`, and the timer takes itself off through `UnscheduleSelf` once its
 * repeats are used up or the selector throws.
 */
#include "actions/scheduling/cc_timer.h"

#include "actions/base/kit_log.h"
#include "actions/scheduling/cc_scheduler.h"
#include "core/log/diagnostic.h"
#include "lua/lua_exception.h"
#include "runtime/errors.h"

namespace ZqAction {

using Engine::Ref;

namespace {

/// Characters of a failing selector's stack trace that its error line keeps.
constexpr int StackTraceLength = 200;

} // namespace

CCTimer::CCTimer(const Ref<CCScheduler>& scheduler, const Ref<Engine::Object>& target, Selector selector)
    : CCTimer(scheduler, target, std::move(selector), 0, 0, 0) {}

CCTimer::CCTimer(const Ref<CCScheduler>& scheduler, const Ref<Engine::Object>& target, Selector selector,
                 float seconds)
    : CCTimer(scheduler, target, std::move(selector), seconds, 0, 0) {}

CCTimer::CCTimer(const Ref<CCScheduler>& scheduler, const Ref<Engine::Object>& target, Selector selector,
                 float seconds, std::uint32_t repeat, float delay)
    : _scheduler(scheduler),
      m_pTarget(target),
      m_bRunForever(repeat == CCScheduler::kCCRepeatForever),
      m_fDelay(delay),
      m_uRepeat(repeat),
      m_bUseDelay(delay > 0),
      _originalInterval(seconds),
      _interval(seconds),
      _selector(std::move(selector)) {}

void CCTimer::Update(float dt) {
    // -1 means not started: the first update only sets the clock to zero, and its `dt` is not
    // counted.
    if (m_fElapsed == -1) {
        m_uTimesExecuted = 0;
        m_fElapsed = 0;
        return;
    }
    m_fElapsed += dt;
    if (m_bRunForever && !m_bUseDelay) {
        if (m_fElapsed >= _interval) {
            ExecuteSelector();
            // The overshoot shortens the next period: with a period of 1, a call at 1.2 makes the
            // next wait 0.8. After 2.5 the result would be -0.5, so the full period is used and
            // the missed call is dropped.
            _interval = _originalInterval - (m_fElapsed - _interval);
            m_fElapsed = 0;
            if (_interval < 0) {
                _interval = _originalInterval;
            }
        }
        return;
    }
    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            ExecuteSelector();
            m_bUseDelay = false;
            ++m_uTimesExecuted;
            // The excess counts towards the first period: a delay of 1 reached at 1.1 leaves 0.1.
            m_fElapsed -= m_fDelay;
        }
    } else if (m_fElapsed >= _interval) {
        const float elapsed = m_fElapsed;
        ExecuteSelector();
        m_fElapsed = 0;
        ++m_uTimesExecuted;
        // May go negative here, so a late timer catches up: after 2.5 with a period of 1, the next
        // update fires at once.
        _interval = _originalInterval - (elapsed - _interval);
    }
    // `repeat` counts the calls after the first, so 0 runs once and 2 runs three times.
    if (!m_bRunForever && m_uTimesExecuted > m_uRepeat) {
        UnscheduleSelf();
    }
}

void CCTimer::ExecuteSelector() {
    if (!_selector) {
        return;
    }
    try {
        _selector(m_fElapsed);
    } catch (const std::exception& exception) {
        Engine::LuaException::Show(exception);
        const Engine::ExceptionInfo info(exception);
        Detail::LogKitError("ExecuteSelector error:" + info.ToString() + " stack:" +
                            ZqFrame::Diagnostic::TruncateString(info.StackTrace(), StackTraceLength));
        UnscheduleSelf();
    }
}

std::string CCTimer::ToString() const {
    if (stringDesc.empty()) {
        const Ref<Engine::Object> target = m_pTarget.Lock();
        stringDesc = "Timer[" + (target ? target->ToString() : std::string()) + "]";
    }
    return stringDesc;
}

void CCTimer::UnscheduleSelf() {
    // Does nothing once the scheduler is gone. The target's address serves only as a lookup key.
    if (const Ref<CCScheduler> scheduler = _scheduler.Lock()) {
        scheduler->UnscheduleTimer(*this, m_pTarget.StoredObject());
    }
}

} // namespace ZqAction
