#pragma once

#include "canvas/image.h"
#include "math/color.h"
#include "render/material.h"
#include "scene/behaviour.h"
#include "ui/effects/captured_values.h"
#include "ui/effects/text_color_capture.h"

namespace ZqFrame {

/// Greys its branch out, inactive objects too: every image gets the grey material and every text the grey
/// colour, for disabled buttons and locked items. Switched off, each gets back what it had. Mask images
/// keep their material, so that stencil masking goes on.
class ZQ_CLASS ZqGray : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Material> imageGrayMaterial;
    Engine::Color textGrayColor = {0.82f, 0.82f, 0.82f, 1};

    ZQ_PROPERTY bool enableGray() const { return _enableGray; }
    ZQ_PROPERTY void SetenableGray(bool enable);
    void setGray(bool gray);
    void updateGray();

protected:
    void OnActivate() override;

private:
    bool _enableGray = false;
    /// Empty for an image that drew with the default material.
    CapturedValues<Engine::Image, Engine::Ref<Engine::Material>> dicImageOriginMaterials;
    TextColorCapture _texts;
};

} // namespace ZqFrame
