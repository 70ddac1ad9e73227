/*
 * Drives a coroutine as an `Enumerator`, resuming it once per `MoveNext` and destroying its frame
 * when it finishes, throws or is closed, after which a null handle marks the end.
 */
#include "runtime/steps.h"

#include "runtime/lifetime.h"

namespace Engine {
namespace {

class CoroutineEnumerator final : public Enumerator {
public:
    explicit CoroutineEnumerator(std::coroutine_handle<Detail::StepsPromise> coroutine)
        : _coroutine(coroutine) {}
    ~CoroutineEnumerator() override { Close(); }

    bool MoveNext() override {
        if (_isRunning) {
            throw InvalidOperationError("A routine cannot be advanced from inside its own step.");
        }
        if (!_coroutine) {
            return false;
        }
        // The step may drop the last outside reference to this enumerator, whose members are still
        // used afterwards.
        const Ref<Enumerator> keepAlive(this);
        Resume();
        return _coroutine != nullptr;
    }

    Value Current() const override { return _coroutine ? _coroutine.promise().current : Value(); }

    void Close() override {
        _isClosed = true;
        if (_coroutine && !_isRunning) {
            // Nulled before the frame goes, so a local's destructor that calls back in finds the
            // sequence ended.
            std::exchange(_coroutine, nullptr).destroy();
        }
    }

private:
    void Resume() {
        _isRunning = true;
        // Also runs when the step throws, which leaves the coroutine done. The flag is cleared
        // first because `Close` destroys nothing while it is set.
        const ScopeExit finish([this] {
            _isRunning = false;
            if (_isClosed || _coroutine.done()) {
                Close();
            }
        });
        _coroutine.resume();
    }

    std::coroutine_handle<Detail::StepsPromise> _coroutine;
    bool _isRunning = false;
    bool _isClosed = false;
};

} // namespace

void Enumerator::Reset() {
    throw InvalidOperationError("This sequence cannot be reset.");
}

Ref<Enumerator> Detail::MakeCoroutineEnumerator(std::coroutine_handle<StepsPromise> coroutine) {
    return New<CoroutineEnumerator>(coroutine);
}

} // namespace Engine
