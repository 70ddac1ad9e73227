#pragma once

#include "actions/base/cc_action.h"
#include "math/quaternion.h"

namespace ZqAction {

/// Turns the node's rotation by a quaternion. Turns made by other actions meanwhile are kept, so several
/// turns on one node add up, and the last step leaves the node turned by exactly the rotation.
class ZQ_CLASS CCQuaternionBy : public CCActionInterval {
public:
    CCQuaternionBy(float duration, float x, float y, float z, float w)
        : CCActionInterval(duration), _rotation(x, y, z, w) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    /// The inverse turn.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

private:
    Engine::Quaternion _rotation;
    Engine::Quaternion _startRotation;
    Engine::Quaternion _previousPosition;
};

} // namespace ZqAction
