#pragma once

#include "scene/behaviour.h"

/// Shakes the main camera a while after its own object is shown, as a template sets it up. The post effect
/// and the two switches are kept for the templates; nothing reads them.
class ZQ_CLASS ZqCameraEffectsProxy : public Engine::ScriptBehaviour {
public:
    bool bShake = false;
    /// Seconds of game time from activation to the shake.
    float shakeDelay = 0;
    float shakeTime = 0;
    float shakeAmount = 0.2f;
    float decreaseFactor = 1;
    bool bPostEffects = false;
    float postEffectDelay = 0;
    float postEffectLife = 0;

    /// Shakes the main camera's `CameraShake`, if it has one by then.
    Engine::Steps CameraShake();

protected:
    void OnActivate() override;
};
