#pragma once

#include "math/vector.h"
#include "scene/behaviour.h"
#include "scene/scene_object.h"

/// Tilts a scene object with the phone's gravity sensor, or with a drag where there is none. The angles
/// follow the sensor every frame, unsmoothed, within the limits.
class ZQ_CLASS SceneTilter : public Engine::Behaviour {
public:
    float sensorMult = 40;
    float touchMult = 0.05f;
    float rotLimit_X = 20;
    float rotLimit_Y = 20;
    /// The gravity's y at which the scene lies level.
    float defaultH = -0.3f;
    bool sensorEnable = true;
    Engine::Vector3 lastAngle;
    Engine::Vector3 lastMouseDown;
    bool isDraging = false;
    Engine::Weak<Engine::SceneObject> ObjScene;
    float mTouchesRange = 0;

    void ShowScene();
    /// Destroys the scene and this object, and switches the sensor off.
    void CloseScene();
    void rotByGSensor();
    void rotByTouch();
    /// Angles above 180 turned negative, x and y within their limits; z kept.
    Engine::Vector3 limitAngle(Engine::Vector3 angle) const;
    void OnPressMove() {}
    void OnPressDouble() {}

protected:
    /// Whether there is a sensor to follow.
    virtual bool HasSensor() const = 0;
    void OnCreate() override;
    void Tick() override;
};

/// Asks the device facts for the sensor.
class ZQ_CLASS SensorRotator final : public SceneTilter {
protected:
    bool HasSensor() const override;
};

/// Asks the input system for the sensor, and says when it starts.
class ZQ_CLASS LodingSceneControl final : public SceneTilter {
protected:
    bool HasSensor() const override;
    void OnFirstFrame() override;
};
