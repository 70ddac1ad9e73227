/*
 * Sizes an image's rectangle against its parent each time the layout system calls in. Activation,
 * deactivation and a change of dimensions only mark the layout for rebuild; the work itself is in
 * UpdateSize, which both layout callbacks run in full. It finds the graphic, stretches the anchors
 * over the parent, compares the two aspect ratios and writes either a fixed or a computed
 * overhang.
 */
#include "ui/adapt/image_aspect_fix.h"

#include "render/texture.h"
#include "scene/scene_object.h"

namespace ZqFrame {

// The upper bounds are exclusive and tested in rising order: 1.33 is IPAD, 1.78 is IPHONE6, 2.0 is
// already DEFAULT and 2.17 is IPHONEX.
ImageAspectFix::ImageAspectType ImageAspectFix::ClassOf(float aspect) {
    if (aspect < IPHONE6Radio) {
        return ImageAspectType::IPAD;
    }
    if (aspect < DEFAULTRadio) {
        return ImageAspectType::IPHONE6;
    }
    return aspect < iPhoneXRadio ? ImageAspectType::DEFAULT : ImageAspectType::IPHONEX;
}

Engine::Ref<Engine::MaskableGraphic> ImageAspectFix::Shown() {
    if (const Engine::Ref<Engine::MaskableGraphic> shown = m_Image.Lock()) {
        return shown;
    }
    // An Image takes precedence over a RawImage. When neither is found, nothing is remembered, so
    // the next call searches again.
    Engine::Ref<Engine::MaskableGraphic> shown = GetComponent<Engine::Image>();
    if (!shown) {
        shown = GetComponent<Engine::RawImage>();
    }
    m_Image = shown;
    return shown;
}

void ImageAspectFix::UpdateSize() {
    const Engine::Ref<Engine::MaskableGraphic> shown = Shown();
    if (!shown) {
        return;
    }
    if (!m_Rect) {
        m_Rect = GetComponent<Engine::RectTransform>();
    }
    const Engine::Ref<Engine::RectTransform> rect = m_Rect.Lock();
    if (!rect) {
        return;
    }
    m_Tracker = true;
    // With the anchors on the parent's corners, the offsets written below count from the parent's
    // edges, and zero offsets mean an exact fit.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    const Engine::Ref<Engine::Transform> parentTransform = rect->Parent();
    const Engine::Ref<Engine::RectTransform> parent =
        parentTransform ? parentTransform->GetComponent<Engine::RectTransform>() : nullptr;
    if (!parent) {
        return;
    }
    const Engine::Vector2 parentSize = parent->GetRect().Size();
    Engine::Vector2 content;
    if (const auto image = Engine::Ref<Engine::Image>(dynamic_cast<Engine::Image*>(shown.Get()))) {
        content = image->GetSprite() ? image->GetSprite()->GetRect().Size() : Engine::Vector2();
    } else if (const auto raw = Engine::Ref<Engine::RawImage>(dynamic_cast<Engine::RawImage*>(shown.Get()))) {
        const Engine::Ref<Engine::Texture>& texture = raw->GetTexture();
        content = texture ? Engine::Vector2(static_cast<float>(texture->Width()),
                                            static_cast<float>(texture->Height()))
                          : Engine::Vector2();
    }
    // Both heights are divisors below. A graphic without a sprite or texture has a zero size and
    // also stops here.
    if (parentSize.y <= 0 || content.y <= 0) {
        return;
    }
    const float aspect = parentSize.x / parentSize.y;
    const float contentAspect = content.x / content.y;
    const ImageAspectType type = ClassOf(aspect);
    if (aspect > contentAspect) {
        // An IPAD-class parent keeps the offsets the rectangle already has.
        if (type == ImageAspectType::IPAD) {
            return;
        }
        const float overhang = type == ImageAspectType::IPHONE6   ? ScaleOffsetIphone6
                               : type == ImageAspectType::DEFAULT ? ScaleOffsetDefault
                                                                  : ScaleOffsetDefaultIX;
        // The minimum goes negative and the maximum positive, so the rectangle grows outward: in
        // the IPHONE6 class it ends 302 wider and 262 taller than the parent.
        rect->SetOffsetMin({-overhang, -ScaleOffsetY});
        rect->SetOffsetMax({overhang, ScaleOffsetY});
        return;
    }
    // For a parent of 1000 by 1000 and a content of 2000 by 1000, the excess is 2 * 1000 - 1000 =
    // 1000, or 500 on each side. Equal ratios give 0.
    const float excess = contentAspect * parentSize.y - parentSize.x;
    rect->SetOffsetMin({-excess / 2, 0});
    rect->SetOffsetMax({excess / 2, 0});
}

void ImageAspectFix::SetDirty() {
    if (IsActive()) {
        Engine::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

void ImageAspectFix::OnActivate() {
    UIBehaviour::OnActivate();
    SetDirty();
}

void ImageAspectFix::OnRectTransformDimensionsChange() {
    SetDirty();
}

void ImageAspectFix::OnDeactivate() {
    m_Tracker = false;
    Engine::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDeactivate();
}

} // namespace ZqFrame
