#pragma once

#include "runtime/ref.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {

/// Reads one argument of a type-erased call. An argument that goes by value is moved out of its place.
template <class Parameter>
Parameter&& Argument(void* address) {
    return static_cast<Parameter&&>(*static_cast<std::remove_reference_t<Parameter>*>(address));
}

} // namespace Detail

/// What a delegate calls. Scripts see it as the callback itself.
class ZQ_CLASS ZQ_NAME("Runtime.Delegate") Callable : public Object {
public:
    /// `arguments` point at one value per parameter; `result` points at a default value to assign to.
    ZQ_NATIVE virtual void Invoke(void** arguments, void* result) = 0;

    /// The object whose method is called, or that the closure was bound to. Empty for a free closure.
    ZQ_PROPERTY virtual Ref<Object> Target() const { return nullptr; }

    /// Whether taking `other` off a listener list takes this one off. Equality, unless a kind of callback
    /// that is made anew for each hand-over lets its twins stand for it.
    ZQ_NATIVE virtual bool Matches(const Callable& other) const { return SameAs(other); }

    /// The delegate type under which it was last handed to the registry or to a script.
    const Type& GetType() const override { return _delegateType ? *_delegateType : Object::GetType(); }
    ZQ_NATIVE void SetDelegateType(const Type& type) { _delegateType = &type; }

private:
    const Type* _delegateType = nullptr;
};

/// The part of `Delegate` that does not depend on the signature.
class DelegateBase {
public:
    DelegateBase() = default;
    explicit DelegateBase(Ref<Callable> callable) : _callable(std::move(callable)) {}

    explicit operator bool() const { return _callable.Stored() != nullptr; }
    const Ref<Callable>& GetCallable() const { return _callable; }
    Ref<Object> Target() const { return _callable ? _callable->Target() : nullptr; }

    /// True when the target is an engine object that has been destroyed.
    bool IsTargetDestroyed() const {
        const Ref<Object> target = Target();
        return target.Stored() && !target;
    }

    bool operator==(const DelegateBase& other) const {
        return _callable == other._callable || (*this && other && _callable->SameAs(*other._callable));
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    /// Whether taking `other` off a list takes this one off: equality, or a twin made anew from the same
    /// script function (`Callable::Matches`). Host lists remove by this, as events do.
    bool Matches(const DelegateBase& other) const {
        return *this == other || (*this && other && _callable->Matches(*other._callable));
    }

protected:
    Ref<Callable> _callable;
};

/// A callback. It owns its target. Two delegates are equal when they call the same method on the same
/// object, or the same free function; a closure equals only its own copies.
///
/// A `Tag` makes a callback type of its own, named after the tag, which converts to and from its twins:
///
///     using FunVoid = Delegate<void(), struct FunVoidTag>;
template <class Signature, class Tag = void>
class Delegate;

namespace Detail {

template <class Function, class Result, class... Parameters>
class BoundCallable final : public Callable {
public:
    BoundCallable(Ref<Object> target, Function function)
        : _target(std::move(target)), _function(std::move(function)) {}

    void Invoke(void** arguments, void* result) override {
        Call(arguments, result, std::index_sequence_for<Parameters...>());
    }

    Ref<Object> Target() const override { return _target; }

    bool SameAs(const Object& other) const override {
        if constexpr (std::equality_comparable<Function> && !std::is_empty_v<Function>) {
            const auto* twin = dynamic_cast<const BoundCallable*>(&other);
            return twin && twin->_function == _function;
        } else {
            return this == &other;
        }
    }

    std::size_t Hash() const override { return std::hash<Ref<Object>>()(_target); }

private:
    template <std::size_t... Index>
    void Call([[maybe_unused]] void** arguments, void* result, std::index_sequence<Index...>) {
        if constexpr (std::is_void_v<Result>) {
            _function(Argument<Parameters>(arguments[Index])...);
        } else {
            *static_cast<Result*>(result) = _function(Argument<Parameters>(arguments[Index])...);
        }
    }

    Ref<Object> _target;
    Function _function;
};

template <class Class, class Method>
struct MethodCall {
    Class* object;
    Method Class::* method;

    template <class... Arguments>
    decltype(auto) operator()(Arguments&&... arguments) const {
        return (object->*method)(std::forward<Arguments>(arguments)...);
    }
    bool operator==(const MethodCall&) const = default;
};

} // namespace Detail

template <class Result, class... Parameters, class Tag>
class Delegate<Result(Parameters...), Tag> : public DelegateBase {
    static_assert(!std::is_reference_v<Result>, "A callback returns by value.");

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    explicit Delegate(Ref<Callable> callable) : DelegateBase(std::move(callable)) {}

    template <class OtherTag>
    Delegate(const Delegate<Result(Parameters...), OtherTag>& twin) : DelegateBase(twin) {}

    /// A closure or a free function.
    template <class Function>
        requires(!std::is_base_of_v<DelegateBase, Function> &&
                 std::is_invocable_r_v<Result, Function&, Parameters...>)
    Delegate(Function function) : DelegateBase(Bind(nullptr, std::move(function))) {}

    /// A method of `target`: `{this, &Timer::Fire}`.
    template <class Class, class Method>
    Delegate(std::type_identity_t<Class>* target, Method Class::* method)
        : DelegateBase(Bind(Detail::ObjectOf(target), Detail::MethodCall<Class, Method>{target, method})) {}

    /// A closure that keeps `target` in memory, so that it may capture `this`: `{this, [this] { ... }}`.
    template <class Function>
        requires(std::is_class_v<Function> && std::is_invocable_r_v<Result, Function&, Parameters...>)
    Delegate(Ref<Object> target, Function function)
        : DelegateBase(Bind(std::move(target), std::move(function))) {}

    /// Throws when empty. The callback may replace or free this delegate while it runs.
    Result operator()(Parameters... arguments) const { return Call(_callable, arguments...); }

    /// Calls it unless it is empty.
    void CallIfSet(Parameters... arguments) const {
        if (*this) {
            Call(_callable, arguments...);
        }
    }

private:
    template <class Function>
    static Ref<Callable> Bind(Ref<Object> target, Function function) {
        return New<Detail::BoundCallable<Function, Result, Parameters...>>(std::move(target),
                                                                           std::move(function));
    }

    static Result Call(Ref<Callable> callable, Parameters&... arguments) {
        void* addresses[] = {Detail::AddressOf(&arguments)..., nullptr};
        if constexpr (std::is_void_v<Result>) {
            callable->Invoke(addresses, nullptr);
        } else {
            Result result{};
            callable->Invoke(addresses, &result);
            return result;
        }
    }
};

using Action = Delegate<void()>;

} // namespace Engine

template <class Signature, class Tag>
struct std::hash<Engine::Delegate<Signature, Tag>> {
    std::size_t operator()(const Engine::DelegateBase& delegate) const {
        return delegate ? delegate.GetCallable()->Hash() : 0;
    }
};
