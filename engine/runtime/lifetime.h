#pragma once

#include <utility>

namespace Engine {

/// Runs a clean-up when the scope is left, by whatever way.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function cleanUp) : _cleanUp(std::move(cleanUp)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _cleanUp(); }

private:
    Function _cleanUp;
};

/// Gives a variable another value until the scope is left.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : _variable(variable), _before(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { _variable = std::move(_before); }

private:
    T& _variable;
    T _before;
};

/// The one T of the process. It is never destroyed, so other statics may still use it while they are.
template <class T>
T& Immortal() {
    static T& instance = *new T;
    return instance;
}

} // namespace Engine
