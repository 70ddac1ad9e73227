#pragma once

#include "reflect/markers.h"
#include "runtime/bytes.h"

namespace Engine {

/// A change of what a culling group saw of one of its spheres between two frames.
struct ZQ_CLASS CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    /// The distance band that the sphere is in now, and was in before.
    int currentDistance = 0;
    int previousDistance = 0;

    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

/// Whether a reflection probe joined or left the scene.
enum class ZQ_ENUM ReflectionProbeEvent { ReflectionProbeAdded, ReflectionProbeRemoved };

/// A frame captured for a debugger: rows of RGBA pixels, bottom row first.
struct ZQ_CLASS DebugScreenCapture {
    Bytes rawImageData;
    int width = 0;
    int height = 0;
};

/// A read of pixels back from the GPU: done once the data has arrived, or once it has failed.
struct ZQ_CLASS AsyncGPUReadbackRequest {
    bool done = false;
    bool hasError = false;
    int width = 0;
    int height = 0;
    Bytes data;
};

} // namespace Engine
