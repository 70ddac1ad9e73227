/*
 * Builds the default looks from a few translucent greys; what a look leaves out keeps the default
 * of GuiStyle, such as white text.
 */
#include "immediate/gui_style.h"

namespace Engine {
namespace {

constexpr Color Panel = {0.1f, 0.1f, 0.1f, 0.75f};
constexpr Color Face = {0.32f, 0.32f, 0.32f, 0.9f};
constexpr Color Lit = {0.42f, 0.42f, 0.42f, 0.9f};
constexpr Color Sunk = {0.2f, 0.2f, 0.2f, 0.9f};
constexpr Color Field = {0.12f, 0.12f, 0.12f, 0.9f};

} // namespace

GuiStyle GuiStyle::Box() {
    // The three backgrounds are set alike, since one left out would be clear and the panel would
    // vanish under the pointer.
    return {.background = Panel,
            .hoverBackground = Panel,
            .activeBackground = Panel,
            .alignment = TextAnchor::UpperCenter};
}

GuiStyle GuiStyle::Label() {
    return {.wordWrap = true};
}

GuiStyle GuiStyle::Button() {
    return {.background = Face,
            .hoverBackground = Lit,
            .activeBackground = Sunk,
            .alignment = TextAnchor::MiddleCenter};
}

GuiStyle GuiStyle::TextField() {
    return {.background = Field,
            .hoverBackground = Field,
            .activeBackground = Sunk,
            .alignment = TextAnchor::MiddleLeft};
}

} // namespace Engine
