/*
 * Switch, colour setter and activation all end in `updateColor`, which walks the whole branch anew
 * and either captures and tints or restores.
 */
#include "ui/effects/zq_color.h"

#include "canvas/mask.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void ZqColor::SetenableColor(bool enable) {
    _enableColor = enable;
    updateColor();
}

void ZqColor::setColor(Engine::Color color) {
    textColor = color;
    updateColor();
}

void ZqColor::OnActivate() {
    Behaviour::OnActivate();
    updateColor();
}

void ZqColor::updateColor() {
    const bool apply = _enableColor && textColor != Engine::Color::White();
    for (const Engine::Ref<Engine::Image>& image : GetComponentsInChildren<Engine::Image>(true)) {
        if (apply) {
            // Only images are exempt by a mask; a text is tinted whatever its object carries.
            if (image->GetComponent<Engine::Mask>()) {
                continue;
            }
            // The capture must come before the tint, or the tint would be recorded as the image's
            // own colour.
            dicImageOriginColor.Capture(*image, image->GetColor());
            image->SetColor(textColor);
        } else if (const std::optional<Engine::Color> color = dicImageOriginColor.Find(*image)) {
            // An image without a captured colour, such as one never tinted, is left as it is.
            image->SetColor(*color);
        }
    }
    for (const Engine::Ref<Engine::Text>& text : GetComponentsInChildren<Engine::Text>(true)) {
        if (apply) {
            _texts.Apply(*text, textColor);
        } else {
            _texts.Restore(*text);
        }
    }
}

} // namespace ZqFrame
