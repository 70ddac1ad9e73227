#pragma once

#include "scene/behaviour.h"
#include "scene/transform.h"

namespace ZqPlugins {

/// Orbits a target at a fixed distance and looks at it: `_angleY` degrees about the world up axis, then
/// `_angleX` about the world right axis.
class ZQ_CLASS CameraLookAt : public Engine::Behaviour {
public:
    Engine::Weak<Engine::Transform> LookAt;

protected:
    void OnFirstFrame() override;
    void Tick() override;

private:
    ZQ_FIELD float _distance = 0;
    ZQ_FIELD float _angleY = 0;
    ZQ_FIELD float _angleX = 0;
    Engine::Weak<Engine::Transform> _tran;
};

} // namespace ZqPlugins
