#pragma once

#include "math/vector.h"
#include "scene/behaviour.h"
#include "scene/transform.h"

namespace ZqPlugins {

enum class ZQ_ENUM ShakeAmplitude { Slight, Middle, High };

/// Shakes a transform around its resting place in real time, so a paused game still shakes. It is enabled
/// only while it shakes and leaves the transform where it rested.
class ZQ_CLASS CameraShake : public Engine::Behaviour {
public:
    /// The transform that shakes; the own one when the template leaves it empty.
    Engine::Weak<Engine::Transform> camTransform;
    /// Seconds of shaking left.
    float shake = 0;
    /// The radius of the random offset.
    float shakeAmount = 0.2f;
    /// How fast the time left runs down.
    float decreaseFactor = 1;
    /// The local position to return to.
    Engine::Vector3 originalPos;

    /// Shakes for that long; enables the component.
    ZQ_PROPERTY void SetShake(float seconds);
    /// A tenth of a second at the amplitude's strength.
    void SetShake(ShakeAmplitude amplitude);
    void SetTarget(const Engine::Ref<Engine::Transform>& target);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;
};

} // namespace ZqPlugins
