/*
 * Gives a pop-up's layout object a mask image of its parent's size, works out the mask's colour
 * and switches the image on and off. `CreateAlphaMask` puts the image on the layout object itself,
 * while showing and hiding act on the image that `GetAlphaBG` picks, which may belong to a child.
 * A null layout is accepted throughout and counts as having mask alpha 0.
 */
#include "ui/popups/alpha_back_ground_util.h"

#include "canvas/rect_transform.h"
#include "core/config/zq_frame_config.h"
#include "scene/scene_object.h"

namespace ZqFrame {

namespace {

Engine::Ref<Engine::SceneObject> AlphaChild(const Engine::SceneObject& object) {
    const Engine::Ref<Engine::Transform> child =
        object.transform().Find(AlphaBackGroundUtil::ms_alpha_bg_name);
    return child ? Engine::Ref<Engine::SceneObject>(&child->sceneObject()) : nullptr;
}

} // namespace

Engine::Color AlphaBackGroundUtil::GetAlphaColor(const Engine::Ref<PopLayout>& popLayout) {
    const float alpha = popLayout ? popLayout->AlphaMask() : 0;
    const Engine::Ref<ZqFrameConfig> config = ZqFrameConfig::Instance();
    if (config && config->IsNewAlphaBGMethod()) {
        // Here the layout's alpha is only a switch: 0.3 and 0.9 both give the configured colour
        // unchanged, including its own alpha.
        return alpha > 0 ? config->AlphaBgColor() : Engine::Color{0, 0, 0, 0};
    }
    Engine::Color color = PopLayout::ms_AlphaColor;
    color.a = alpha;
    return color;
}

void AlphaBackGroundUtil::CreateAlphaMask(const Engine::Ref<PopLayout>& popLayout, int) {
    const Engine::Ref<Engine::SceneObject> object = popLayout ? popLayout->layoutObject.Lock() : nullptr;
    if (!object) {
        return;
    }
    // An existing image is reused, so calling this again recolours it instead of adding a second
    // one.
    const Engine::Ref<Engine::Image> image = object->GetOrAddComponent<Engine::Image>();
    image->SetColor(GetAlphaColor(popLayout));
    const Engine::Ref<Engine::RectTransform> rect = object->GetOrAddComponent<Engine::RectTransform>();
    // Anchors at the parent's opposite corners with a size delta of zero give the rectangle
    // exactly the parent's size, and it follows when the parent is resized.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}

Engine::Ref<Engine::Image> AlphaBackGroundUtil::GetAlphaBG(const Engine::Ref<PopLayout>& popLayout) {
    const Engine::Ref<Engine::SceneObject> object = popLayout ? popLayout->layoutObject.Lock() : nullptr;
    if (!object) {
        return nullptr;
    }
    const Engine::Ref<ZqFrameConfig> config = ZqFrameConfig::Instance();
    if (config && config->PopAlphaBgAct()) {
        const Engine::Ref<Engine::SceneObject> child = AlphaChild(*object);
        // A missing child, or one without an image, falls through to the layout object's own
        // image.
        if (const Engine::Ref<Engine::Image> image = child ? child->GetComponent<Engine::Image>() : nullptr) {
            return image;
        }
    }
    return object->GetComponent<Engine::Image>();
}

void AlphaBackGroundUtil::AlphaMaskDisposeAct(const Engine::Ref<PopLayout>& popLayout) {
    const Engine::Ref<Engine::SceneObject> object = popLayout ? popLayout->layoutObject.Lock() : nullptr;
    if (object) {
        AlphaChild(*object);
    }
}

void AlphaBackGroundUtil::ShowAlphaBG(const Engine::Ref<PopLayout>& popLayout) {
    if (const Engine::Ref<Engine::Image> image = GetAlphaBG(popLayout)) {
        // Only the image component is switched; the object and its children stay active.
        image->SetEnabled(true);
    }
}

void AlphaBackGroundUtil::HideAlphaBG(const Engine::Ref<PopLayout>& popLayout) {
    if (const Engine::Ref<Engine::Image> image = GetAlphaBG(popLayout)) {
        image->SetEnabled(false);
    }
}

} // namespace ZqFrame
