#pragma once

#include "scene/component.h"

namespace ZqFrame {

/// A component that wants to know when a pool made, handed out or took back its object.
class ZQ_CLASS IPoolable {
public:
    virtual ~IPoolable() = default;

    /// `spawner` is the template component that the object was made from.
    virtual void OnPooledAlloc(const Engine::Ref<Engine::Component>& spawner) = 0;
    virtual void OnPooledGet() = 0;
    virtual void OnPooledRelease() = 0;
};

} // namespace ZqFrame
