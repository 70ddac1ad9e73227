#pragma once

#include "scene/behaviour.h"
#include "scene/scene_object.h"

/// Shows or hides an object by platform at the first frame. This build runs as the Android one.
class ZQ_CLASS PlatformEnabled : public Engine::Behaviour {
public:
    Engine::Weak<Engine::SceneObject> target;
    bool enabledOnEditor = false;
    bool enabledOnIOS = false;
    bool enabledOnAndroid = false;

protected:
    void OnFirstFrame() override;
};
