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
    /// Black with the layout's mask alpha.
    static Engine::Color GetAlphaColor(const Engine::Ref<PopLayout>& popLayout);
    static Engine::Ref<Engine::Image> GetAlphaBG(const Engine::Ref<PopLayout>& popLayout);
    static void ShowAlphaBG(const Engine::Ref<PopLayout>& popLayout);
    static void HideAlphaBG(const Engine::Ref<PopLayout>& popLayout);
};

} // namespace ZqFrame
