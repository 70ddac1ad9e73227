#pragma once

#include "canvas/image.h"
#include "ui/popups/pop_layout.h"

namespace ZqFrame {

/// The dark, translucent mask that a pop-up without blur shows over what lies below it.
class ZQ_CLASS AlphaBackGroundUtil {
public:
    static inline const std::string ms_alpha_bg_name = "Pop_AlphaBg";

    /// A dark image stretched over the layout object's parent.
    static void CreateAlphaMask(const Engine::Ref<PopLayout>& popLayout, int popCount);
    /// Black with the layout's mask alpha; with the configuration's newer method, its mask colour when the
    /// layout has a mask alpha, else transparent black.
    static Engine::Color GetAlphaColor(const Engine::Ref<PopLayout>& popLayout);
    /// With `PopAlphaBgAct`, the image of the layout object's child "Pop_AlphaBg" when it has one; else the
    /// layout object's own image.
    static Engine::Ref<Engine::Image> GetAlphaBG(const Engine::Ref<PopLayout>& popLayout);
    static void ShowAlphaBG(const Engine::Ref<PopLayout>& popLayout);
    static void HideAlphaBG(const Engine::Ref<PopLayout>& popLayout);
    /// An animated pop-up is going; its mask stays as it is.
    static void AlphaMaskDisposeAct(const Engine::Ref<PopLayout>& popLayout);
};

} // namespace ZqFrame
