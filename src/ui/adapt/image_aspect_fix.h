#pragma once

#include "canvas/image.h"
#include "canvas/layout_element.h"
#include "canvas/rect_transform.h"
#include "canvas/ui_behaviour.h"

namespace ZqFrame {

/// Keeps an image or a raw image filling its parent without distortion. A content narrower than the parent
/// is stretched with a fixed overhang for the class of the parent's aspect ratio; a wider one keeps its
/// aspect at the parent's height and overflows left and right alike.
class ZQ_CLASS ImageAspectFix : public Engine::UIBehaviour, public Engine::ILayoutController {
public:
    enum class ImageAspectType { IPHONE6 = 0, IPHONEX = 1, IPAD = 2, DEFAULT = 3 };

    static constexpr float IPHONE6Radio = 1.7f;
    static constexpr float DEFAULTRadio = 2.0f;
    static constexpr float iPhoneXRadio = 2.1f;
    static constexpr float ScaleOffsetY = 131;
    static constexpr float ScaleOffsetIphone6 = 151;
    static constexpr float ScaleOffsetDefault = 68;
    static constexpr float ScaleOffsetDefaultIX = 6;

    static ImageAspectType ClassOf(float aspect);

    void SetLayoutHorizontal() override { UpdateSize(); }
    void SetLayoutVertical() override { UpdateSize(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRectTransformDimensionsChange() override;

private:
    void UpdateSize();
    void SetDirty();
    Engine::Ref<Engine::MaskableGraphic> Shown();

    Engine::Weak<Engine::RectTransform> m_Rect;
    Engine::Weak<Engine::MaskableGraphic> m_Image;
    /// It sets the anchors, the position and the size of its rectangle.
    bool m_Tracker = false;
};

} // namespace ZqFrame
