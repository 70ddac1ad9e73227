#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// The ratio by which a background must grow so that a screen narrower than its canvas's reference
/// resolution is still covered: reference width over the width that the screen's aspect gives the
/// reference height; 0 when the screen is not narrower or there is no canvas scaler.
float BackgroundGrowth(const Engine::Component& component, float aspect);

/// Widens its rectangle, keeping its anchors, when the screen is narrower than its canvas's reference
/// resolution.
class ZQ_CLASS UIBackgroundScaler : public Engine::ScriptBehaviour {
public:
    float _aspect = 1;

protected:
    void OnFirstFrame() override;
};

/// Enlarges its object on all axes when the screen is narrower than its canvas's reference resolution.
class ZQ_CLASS UIZoomScaler : public Engine::ScriptBehaviour {
public:
    float _aspect = 1;

protected:
    void OnFirstFrame() override;
};

} // namespace ZqFrame
