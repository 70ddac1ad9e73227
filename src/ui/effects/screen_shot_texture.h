#pragma once

#include "math/shapes.h"
#include "render/camera.h"
#include "render/texture_2d.h"
#include "scene/behaviour.h"

/// Renders a camera into a texture and keeps it as "Resources/ScreenShot/screenshot.png" in the package's
/// data folder.
class ZQ_CLASS ScreenShotTexture : public Engine::Behaviour {
public:
    Engine::Weak<Engine::Camera> camera;

    /// The camera's view at the rectangle's size. The rectangle's origin is kept inside the rendered view.
    static Engine::Ref<Engine::Texture2D> ScreenShot(const Engine::Ref<Engine::Camera>& camera,
                                                     Engine::Rect rect);
};
