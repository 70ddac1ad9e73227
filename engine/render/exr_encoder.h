#pragma once

#include "render/image_codec.h"

namespace Engine {

/// Writes OpenEXR files: one scanline part with the channels A, B, G and R, each colour byte as a fraction of
/// 255. Any thread may use it.
class ExrEncoder {
public:
    enum class Compression : std::uint8_t { None = 0, Rle = 1, Zip = 3 };

    /// Halves unless `asFloat`, which writes 32-bit floats.
    static Bytes Encode(const ImagePixels& image, bool asFloat, Compression compression);
};

} // namespace Engine
