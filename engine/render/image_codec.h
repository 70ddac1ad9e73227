#pragma once

#include "math/color.h"
#include "runtime/bytes.h"

#include <string_view>
#include <vector>

namespace Engine {

/// Pixels of an image, the bottom row first.
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// PNG and JPEG files. Any thread may use them.
class ImageCodec {
public:
    /// The largest side that is decoded. Anything larger is refused before its pixels are read.
    static constexpr int LargestSide = 8192;

    /// Throws `FormatError`, naming the file when given its name, for one that is not a whole PNG or JPEG of
    /// a sensible size.
    static ImagePixels Decode(const Bytes& file, std::string_view name);
    static Bytes EncodePng(const ImagePixels& image);
    /// `quality` from 1 to 100.
    static Bytes EncodeJpeg(const ImagePixels& image, int quality);
};

} // namespace Engine
