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

/// The drawing pass of one camera in one frame, as it is handed to whoever adds to that pass.
struct ZQ_CLASS RenderContext {
    /// The frame being drawn.
    int frame = 0;
    /// The camera's place in the frame's order of cameras, from 0.
    int cameraIndex = 0;
};

} // namespace Engine
