#pragma once

#include "runtime/ref.h"

#include <optional>
#include <utility>
#include <vector>

namespace ZqFrame {

/// The value that each component had when an effect first changed it, kept for the effect's lifetime.
/// Components are held weakly: one that is gone is simply never found again.
template <class Component, class Value>
class CapturedValues {
public:
    bool Contains(const Component& component) const { return Find(component).has_value(); }

    std::optional<Value> Find(const Component& component) const {
        for (const auto& [held, value] : _entries) {
            if (held.Get() == &component) {
                return value;
            }
        }
        return std::nullopt;
    }

    /// Keeps the first value of a component; later ones are ignored.
    void Capture(Component& component, Value value) {
        if (!Contains(component)) {
            _entries.emplace_back(Engine::Ref<Component>(&component), std::move(value));
        }
    }

private:
    std::vector<std::pair<Engine::Weak<Component>, Value>> _entries;
};

} // namespace ZqFrame
