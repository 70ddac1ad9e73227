#pragma once

#include "scene/behaviour.h"
#include "scene/transform.h"

/// Turns its object towards a target every frame, with the world up axis as up.
class ZQ_CLASS Lookat : public Engine::Behaviour {
public:
    Engine::Weak<Engine::Transform> target;

protected:
    void Tick() override;
};
