#include "ui/popups/alpha_back_ground_util.h"

#include "canvas/rect_transform.h"
#include "scene/scene_object.h"

namespace ZqFrame {

Engine::Color AlphaBackGroundUtil::GetAlphaColor(const Engine::Ref<PopLayout>& popLayout) {
    Engine::Color color = PopLayout::ms_AlphaColor;
    color.a = popLayout ? popLayout->AlphaMask() : 0;
    return color;
}

void AlphaBackGroundUtil::CreateAlphaMask(const Engine::Ref<PopLayout>& popLayout, int) {
    const Engine::Ref<Engine::SceneObject> object = popLayout ? popLayout->layoutObject.Lock() : nullptr;
    if (!object) {
        return;
    }
    const Engine::Ref<Engine::Image> image = object->GetOrAddComponent<Engine::Image>();
    image->SetColor(GetAlphaColor(popLayout));
    const Engine::Ref<Engine::RectTransform> rect = object->GetOrAddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}

Engine::Ref<Engine::Image> AlphaBackGroundUtil::GetAlphaBG(const Engine::Ref<PopLayout>& popLayout) {
    const Engine::Ref<Engine::SceneObject> object = popLayout ? popLayout->layoutObject.Lock() : nullptr;
    return object ? object->GetComponent<Engine::Image>() : nullptr;
}

void AlphaBackGroundUtil::ShowAlphaBG(const Engine::Ref<PopLayout>& popLayout) {
    if (const Engine::Ref<Engine::Image> image = GetAlphaBG(popLayout)) {
        image->SetEnabled(true);
    }
}

void AlphaBackGroundUtil::HideAlphaBG(const Engine::Ref<PopLayout>& popLayout) {
    if (const Engine::Ref<Engine::Image> image = GetAlphaBG(popLayout)) {
        image->SetEnabled(false);
    }
}

} // namespace ZqFrame
