/*
 * Answers both stop requests with a log line alone, so callers can make them without changing any
 * playback state.
 */
#include "media/graphics_level/full_screen_video_ctrl.h"

#include "core/log/diagnostic.h"

namespace ZqFrame {

void FullScreenVideoCtrl::OvaneStopFullScreenVideoIfPlaying() {
    Diagnostic::Log("OvaneStopFullScreenVideoIfPlaying not support", true);
}

void FullScreenVideoCtrl::OvaneDelayStopFullScreenVideoIfPlaying(float /*delay*/) {
    Diagnostic::Log("OvaneDelayStopFullScreenVideoIfPlaying not support", true);
}

} // namespace ZqFrame
