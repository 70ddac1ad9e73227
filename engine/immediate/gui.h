#pragma once

#include "immediate/gui_style.h"
#include "math/shapes.h"

#include <string>
#include <vector>

namespace Engine {

enum class ZQ_ENUM GuiControlKind { Box, Label, Button, TextField };

/// One control as the pass drew it.
struct ZQ_CLASS GuiControl {
    GuiControlKind kind = GuiControlKind::Box;
    /// In pixels from the top left corner of the screen.
    Rect position;
    std::string text;
    GuiStyle style;
    Color tint = Color::White();
    int depth = 0;
    bool isHovered = false;
    /// Pressed, for a button; taking the keys, for a text field.
    bool isActive = false;
};

/// The immediate-mode pass: behaviours call these from `OnImmediateGui` to show controls at pixel
/// rectangles, measured from the top left corner of the screen, over everything that the frame drew. A
/// control answers from the pointer and the keys of the frame: a button whether it was clicked, a text
/// field the text as typing has changed it. Controls are told apart by the order of the calls in a frame,
/// so a frame should call them in the same order as the last.
class ZQ_CLASS Gui {
public:
    /// Tints what is drawn from now on. White at first.
    ZQ_PROPERTY static Color GetColor();
    ZQ_PROPERTY static void SetColor(Color color);
    /// Controls of a lower depth go over those of a higher one. 0 at first.
    ZQ_PROPERTY static int Depth();
    ZQ_PROPERTY static void SetDepth(int depth);

    static void Box(Rect position, const std::string& text);
    static void Box(Rect position, const std::string& text, const GuiStyle& style);
    static void Label(Rect position, const std::string& text);
    static void Label(Rect position, const std::string& text, const GuiStyle& style);
    /// True in the frame in which the pointer is let go over it after it was pressed on it.
    static bool Button(Rect position, const std::string& text);
    static bool Button(Rect position, const std::string& text, const GuiStyle& style);
    /// A press on it gives it the keys, a press elsewhere takes them away. Return and tab type nothing; a
    /// backspace takes the last character away. At most `maxLength` characters when it is not negative.
    static std::string TextField(Rect position, const std::string& text, int maxLength = -1);
    static std::string TextField(Rect position, const std::string& text, int maxLength,
                                 const GuiStyle& style);

    /// What this frame's pass has shown so far, in the order of the calls. Emptied once it is drawn.
    ZQ_NATIVE static const std::vector<GuiControl>& Controls();
};

} // namespace Engine
