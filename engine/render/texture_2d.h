#pragma once

#include "math/color.h"
#include "math/shapes.h"
#include "render/texture.h"

#include <vector>

namespace Engine {

enum class ZQ_ENUM TextureFormat { RGBA32, ARGB32, RGB24 };

/// A texture whose pixels live in memory too, the bottom row first. Changes reach the GPU with `Apply`.
class ZQ_CLASS Texture2D : public Texture {
public:
    /// How `EncodeToEXR` writes the pixels: as halves unless `OutputAsFloat`, uncompressed unless one
    /// compression is chosen (with both, Zip).
    enum class ZQ_ENUM HdrExportFlags { None = 0, OutputAsFloat = 1, CompressZip = 2, CompressRle = 4 };

    Texture2D() : Texture2D(1, 1) {}
    /// Transparent black. Throws for a size below 1 or beyond 8192.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    /// A white pixel, a black one and a transparent one, shared.
    ZQ_PROPERTY static const Ref<Texture2D>& WhiteTexture();
    ZQ_PROPERTY static const Ref<Texture2D>& BlackTexture();

    ZQ_PROPERTY TextureFormat Format() const { return _format; }
    ZQ_PROPERTY bool IsReadable() const { return true; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Bilinear, at a point from 0 to 1.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color32> GetPixels32() const { return _pixels; }
    /// Throws unless there is one for every pixel.
    void SetPixels32(const std::vector<Color32>& pixels);
    ZQ_NATIVE const std::vector<Color32>& Pixels() const { return _pixels; }
    /// Writes a block of pixels, the block's bottom row first, and marks it for the next `Apply`.
    ZQ_NATIVE void WriteBlock(int x, int y, int width, int height, const std::vector<Color32>& block);

    /// Sends the changed pixels to the GPU.
    void Apply(bool updateMipmaps = true);
    /// Changes the size and clears the pixels.
    bool Reinitialize(int width, int height);

    /// Replaces size and pixels with a PNG or JPEG file's. A file that cannot be read leaves the texture as
    /// it was, logs the reason and answers false.
    bool LoadImage(const Bytes& file);

    /// Copies a block of the current render target (a render texture, or the screen) to (x, y).
    void ReadPixels(Rect source, int x, int y);

    Bytes EncodeToPNG() const;
    Bytes EncodeToJPG(int quality = 75) const;
    /// An OpenEXR file of the pixels, each channel a fraction of 1. `flags` combines `HdrExportFlags` values.
    Bytes EncodeToEXR(int flags = 0) const;

    ZQ_NATIVE unsigned Bind() override;
    /// The pixels, here and on the graphics card.
    ZQ_NATIVE std::size_t RuntimeMemorySize() const override;

private:
    void Upload();
    std::size_t IndexOf(int x, int y) const;

    std::vector<Color32> _pixels;
    TextureFormat _format = TextureFormat::RGBA32;
    bool _hasMipmaps = false;
    bool _isDirty = true;
    /// The rows to send, when only a block changed since the last upload.
    int _dirtyBottom = 0;
    int _dirtyTop = 0;
    unsigned _storedHandle = 0;
    int _storedWidth = 0;
    int _storedHeight = 0;
};

} // namespace Engine
