#pragma once

#include "runtime/value.h"

#include <coroutine>
#include <exception>

namespace Engine {

/// A sequence that is advanced one step at a time: the body of a routine.
class ZQ_CLASS ZQ_NAME("Runtime.Enumerator") Enumerator : public Object {
public:
    /// Runs to the next yield. False when the sequence has ended.
    virtual bool MoveNext() = 0;

    /// What was last yielded.
    ZQ_PROPERTY virtual Value Current() const = 0;

    /// Throws unless the sequence can start over.
    virtual void Reset();

    /// Ends the sequence early and cleans up its locals; from inside its own step, once that step is over.
    ZQ_NATIVE virtual void Close() {}
};

/// What a routine yields to wait for the next frame.
inline constexpr std::nullptr_t NextFrame = nullptr;

namespace Detail {

class StepsPromise;

Ref<Enumerator> MakeCoroutineEnumerator(std::coroutine_handle<StepsPromise> coroutine);

} // namespace Detail

/// The result of a coroutine that runs over several frames. Nothing runs until it is first advanced.
/// It may yield `NextFrame`, other `Steps`, a routine handle, an operation or a wait such as `WaitSeconds`.
///
/// Parameters go by value, and a member coroutine keeps its object in memory.
class Steps : public Ref<Enumerator> {
public:
    using Ref::Ref;
    Steps() = default;
    Steps(Ref<Enumerator> enumerator) : Ref(std::move(enumerator)) {}
};

namespace Detail {

class StepsPromise {
public:
    StepsPromise() = default;
    template <class Self, class... Rest>
        requires std::is_base_of_v<Object, Self>
    StepsPromise(Self& self, Rest&...) : _self(&self) {}

    Steps get_return_object() {
        return MakeCoroutineEnumerator(std::coroutine_handle<StepsPromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    template <class T>
    std::suspend_always yield_value(T&& value) {
        if constexpr (std::is_base_of_v<Object, T>) {
            current = New<T>(std::move(value));
        } else {
            current = Value::From(value);
        }
        return {};
    }

    Value current;

private:
    Ref<const Object> _self;
};

} // namespace Detail
} // namespace Engine

template <>
struct std::coroutine_traits<Engine::Steps> {
    using promise_type = Engine::Detail::StepsPromise;
};

template <class SelfOrFirst, class... Rest>
struct std::coroutine_traits<Engine::Steps, SelfOrFirst, Rest...> : std::coroutine_traits<Engine::Steps> {
    static_assert((!std::is_reference_v<Rest> && ...),
                  "A routine outlives its call: take parameters by value.");
};
