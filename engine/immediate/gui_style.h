#pragma once

#include "canvas/text_generator.h"
#include "math/color.h"

namespace Engine {

/// How a control of the immediate-mode pass looks. A background with no alpha is not drawn.
struct ZQ_CLASS GuiStyle {
    /// In pixels.
    int fontSize = 14;
    Color textColor = Color::White();
    Color background = Color::Clear();
    /// Under the pointer, and while pressed or taking the keys.
    Color hoverBackground = Color::Clear();
    Color activeBackground = Color::Clear();
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Between the edge and the text, in pixels.
    float padding = 4;
    bool wordWrap = false;

    /// The looks that the controls have when given none.
    static GuiStyle Box();
    static GuiStyle Label();
    static GuiStyle Button();
    static GuiStyle TextField();
};

} // namespace Engine
