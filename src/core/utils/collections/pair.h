#pragma once

#include "core/objects/zq_object.h"
#include "runtime/value.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ZqFrame {

/// Two values as one object, equal to another pair by both values.
template <class T1, class T2>
class Pair : public ZqObject {
public:
    Pair() = default;
    Pair(T1 a, T2 b) : A(std::move(a)), B(std::move(b)) {}
    Pair(const Pair& other) : ZqObject(), A(other.A), B(other.B) {}

    T1 A{};
    T2 B{};

    /// The weight of B in the hash, shared by all pairs of these two types.
    static inline int HashWidth = 64536;

    bool Equals(const Engine::Object& obj) const { return SameAs(obj); }
    int GetHashCode() const {
        const auto a = static_cast<std::uint32_t>(std::hash<T1>()(A));
        const auto b = static_cast<std::uint32_t>(std::hash<T2>()(B));
        return static_cast<int>(a + static_cast<std::uint32_t>(HashWidth) * b);
    }

    bool SameAs(const Engine::Object& other) const override {
        const auto* pair = dynamic_cast<const Pair*>(&other);
        return pair && pair->A == A && pair->B == B;
    }
    std::size_t Hash() const override { return static_cast<std::size_t>(GetHashCode()); }
    std::string ToString() const override {
        return "(" + Engine::Value::From(A).ToString() + ", " + Engine::Value::From(B).ToString() + ")";
    }

    /// Two missing pairs are equal, a missing and a present one are not, present ones compare by value.
    friend bool operator==(const Engine::Ref<Pair>& left, const Engine::Ref<Pair>& right) {
        return !left || !right ? !left && !right : left->SameAs(*right);
    }
};

} // namespace ZqFrame
