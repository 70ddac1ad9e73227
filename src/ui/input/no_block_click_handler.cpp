/*
 * Counts releases that land on the rectangle, each less than clickInterval after the previous one,
 * and calls clickListener when the count reaches clickTimes.
 */
#include "ui/input/no_block_click_handler.h"

#include "scene/time.h"

namespace ZqFrame {

void NoBlockClickHandler::OnNoBlockPointerUp() {
    const float now = Engine::Time::RealtimeSinceStartup();
    clickCounter = now - pruvClickTime < clickInterval ? clickCounter + 1 : 1;
    if (clickCounter < clickTimes) {
        pruvClickTime = now;
        return;
    }
    clickCounter = 0;
    pruvClickTime = 0;
    clickListener();
}

} // namespace ZqFrame
