/*
 * Divides the pixel counts as floats, reading the height once for test and division.
 */
#include "ui/adapt/screen_aspect.h"

#include "host/screen.h"

namespace ZqFrame {

float ScreenAspect() {
    const int height = Engine::Screen::Height();
    return height > 0 ? static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height) : 0;
}

} // namespace ZqFrame
