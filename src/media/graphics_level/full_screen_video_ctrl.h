#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// Stop requests for a full-screen video, which this system never plays: each only logs that.
class ZQ_CLASS FullScreenVideoCtrl {
public:
    static void OvaneStopFullScreenVideoIfPlaying();
    /// The delay is ignored.
    static void OvaneDelayStopFullScreenVideoIfPlaying(float delay);
};

} // namespace ZqFrame
