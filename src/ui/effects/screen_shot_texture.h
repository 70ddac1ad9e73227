#pragma once

#include "math/shapes.h"
#include "render/camera.h"
#include "render/texture_2d.h"
#include "scene/behaviour.h"

/// Renders a camera into a texture and keeps it as "Resources/ScreenShot/screenshot.png" in the persistent
/// data folder, which the game may write to.
class ZQ_CLASS ScreenShotTexture : public Engine::Behaviour {
public:
    /// Set in the editor; `ScreenShot` takes its camera as an argument instead.
    Engine::Weak<Engine::Camera> camera;

    /// The camera's whole view, rendered at the rectangle's size, at least one pixel each way; where the
    /// rectangle lies is not read. Kept as a file too, unless the folder cannot be written.
    static Engine::Ref<Engine::Texture2D> ScreenShot(const Engine::Ref<Engine::Camera>& camera,
                                                     Engine::Rect rect);
};
