#pragma once

#include "actions/base/cc_action.h"

namespace ZqAction {

/// An interval action on its node's camera, which it notes at the start. The node must carry a camera.
class ZQ_CLASS CCActionCamera : public CCActionInterval {
public:
    CCActionCamera() = default;
    explicit CCActionCamera(float duration) : CCActionInterval(duration) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// This action with its time reversed.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fCenterXOrig = 0;
    float m_fCenterYOrig = 0;
    float m_fCenterZOrig = 0;
    float m_fEyeXOrig = 0;
    float m_fEyeYOrig = 0;
    float m_fEyeZOrig = 0;
    float m_fUpXOrig = 0;
    float m_fUpYOrig = 0;
    float m_fUpZOrig = 0;
};

/// Moves the camera's eye round its centre on a sphere, from a radius and angles by changes, in degrees. A
/// radius or angle that is not a number is taken from the camera at the start.
class ZQ_CLASS CCOrbitCamera : public CCActionCamera {
public:
    CCOrbitCamera() = default;
    CCOrbitCamera(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                  float deltaAngleX);

    bool Init(float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

private:
    float m_fAngleX = 0;
    float m_fAngleZ = 0;
    float m_fDeltaAngleX = 0;
    float m_fDeltaAngleZ = 0;
    float m_fDeltaRadius = 0;
    float m_fRadDeltaX = 0;
    float m_fRadDeltaZ = 0;
    float m_fRadX = 0;
    float m_fRadZ = 0;
    float m_fRadius = 0;
};

} // namespace ZqAction
