#pragma once

#include "physics/collision.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Tells a throw recorder when a recorded die starts touching something.
class ZQ_CLASS DiceCollisionReporter final : public Engine::Behaviour, public Engine::CollisionReceiver {
public:
    Engine::Action Reported;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

} // namespace ZqFrame
