#pragma once

#include "bundle/asset.h"

namespace Engine {

/// How a collider's surface rubs and bounces. Its files are ".physicsMaterial". Where two touch, they rub
/// and bounce by the average of theirs.
class ZQ_CLASS PhysicsMaterial final : public Asset {
public:
    /// From 0, ice, upward.
    ZQ_PROPERTY float Friction() const { return _friction; }
    ZQ_PROPERTY void SetFriction(float friction) { _friction = std::max(friction, 0.0f); }
    /// From 0, no bounce, to 1, a bounce that loses nothing.
    ZQ_PROPERTY float Bounciness() const { return _bounciness; }
    ZQ_PROPERTY void SetBounciness(float bounciness) { _bounciness = std::clamp(bounciness, 0.0f, 1.0f); }

private:
    ZQ_FIELD float _friction = 0.6f;
    ZQ_FIELD float _bounciness = 0;
};

} // namespace Engine
