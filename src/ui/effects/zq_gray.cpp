/*
 * Both setters and activation lead to `updateGray`, which looks the branch up anew and either
 * captures and greys or restores.
 */
#include "ui/effects/zq_gray.h"

#include "canvas/mask.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void ZqGray::SetenableGray(bool enable) {
    _enableGray = enable;
    updateGray();
}

void ZqGray::setGray(bool gray) {
    _enableGray = gray;
    updateGray();
}

void ZqGray::OnActivate() {
    Behaviour::OnActivate();
    updateGray();
}

void ZqGray::updateGray() {
    for (const Engine::Ref<Engine::Image>& image : GetComponentsInChildren<Engine::Image>(true)) {
        if (_enableGray) {
            if (image->GetComponent<Engine::Mask>()) {
                continue;
            }
            // An image without a material of its own answers with the default one. Keeping null
            // for it lets the restore clear the material instead of assigning the shared default.
            const Engine::Ref<Engine::Material> own =
                image->GetMaterial() == Engine::Graphic::DefaultGraphicMaterial() ? nullptr
                                                                                  : image->GetMaterial();
            dicImageOriginMaterials.Capture(*image, own);
            image->SetMaterial(imageGrayMaterial);
        } else if (const auto material = dicImageOriginMaterials.Find(*image)) {
            // The test above asks whether an entry was found, not whether its material is set, so
            // a captured null is restored too.
            image->SetMaterial(*material);
        }
    }
    for (const Engine::Ref<Engine::Text>& text : GetComponentsInChildren<Engine::Text>(true)) {
        if (_enableGray) {
            _texts.Apply(*text, textGrayColor);
        } else {
            _texts.Restore(*text);
        }
    }
}

} // namespace ZqFrame
