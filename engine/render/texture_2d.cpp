/*
 * Keeps a texture's pixels in memory and copies them to the GPU when it is bound. Edits change
 * `_pixels` and record a range of dirty rows; `Bind` makes the GL texture if needed, lets `Upload`
 * send the rows and then applies the sampling. A new size or image drops the GL texture, so the
 * next bind starts afresh. Encoding works from the copy in memory, while `ReadPixels` fills that
 * copy from the current framebuffer.
 */
#include "render/texture_2d.h"

#include "render/exr_encoder.h"
#include "render/gpu.h"
#include "render/image_codec.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

#include <cmath>

namespace Engine {
namespace {

Ref<Texture2D> Filled(Color32 color) {
    auto texture = New<Texture2D>(1, 1);
    texture->SetPixels32({color});
    return texture;
}

void CheckTextureSize(int width, int height) {
    if (width < 1 || height < 1 || width > ImageCodec::LargestSide || height > ImageCodec::LargestSide) {
        throw ArgumentError("A texture of " + std::to_string(width) + "x" + std::to_string(height) +
                            " cannot be made.");
    }
}

ImagePixels PixelsOf(const Texture2D& texture) {
    return {texture.Width(), texture.Height(), texture.Pixels()};
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : _format(format), _hasMipmaps(mipChain) {
    CheckTextureSize(width, height);
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
}

const Ref<Texture2D>& Texture2D::WhiteTexture() {
    static const Ref<Texture2D> white = Filled({255, 255, 255, 255});
    return white;
}

const Ref<Texture2D>& Texture2D::BlackTexture() {
    static const Ref<Texture2D> black = Filled({0, 0, 0, 255});
    return black;
}

std::size_t Texture2D::IndexOf(int x, int y) const {
    // Clamping makes a read beyond the edge repeat the edge texel, and needs sides of at least 1.
    // With a width of 4, (1, 2) is index 9 and (7, 2) is index 11.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return static_cast<std::size_t>(y) * _width + x;
}

Color Texture2D::GetPixel(int x, int y) const {
    return _pixels[IndexOf(x, y)].ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Unlike a read, a write outside is dropped, since `IndexOf` would move it onto an edge texel.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    _pixels[IndexOf(x, y)] = Color32(color);
    _isDirty = true;
    _dirtyBottom = 0;
    _dirtyTop = _height;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centers lie at halves: at width 4, u 0.5 gives x 1.5, an even blend of texels 1 and 2.
    const float x = u * static_cast<float>(_width) - 0.5f;
    const float y = v * static_cast<float>(_height) - 0.5f;
    // Samples beyond the edge read the edge texels, so a far coordinate can be brought near first.
    const int left = FloorToInt(std::clamp(x, -1.0f, static_cast<float>(_width)));
    // At -1 or at the full size both neighbors clamp to the same edge texel, so the blend factor
    // no longer matters.
    const int bottom = FloorToInt(std::clamp(y, -1.0f, static_cast<float>(_height)));
    const float across = x - static_cast<float>(left);
    const float up = y - static_cast<float>(bottom);
    const Color low = Color::Lerp(GetPixel(left, bottom), GetPixel(left + 1, bottom), across);
    const Color high = Color::Lerp(GetPixel(left, bottom + 1), GetPixel(left + 1, bottom + 1), across);
    return Color::Lerp(low, high, up);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != _pixels.size()) {
        throw ArgumentError("SetPixels32 needs " + std::to_string(_pixels.size()) + " pixels, not " +
                            std::to_string(pixels.size()) + ".");
    }
    _pixels = pixels;
    _isDirty = true;
    _dirtyBottom = 0;
    _dirtyTop = _height;
}

void Texture2D::WriteBlock(int x, int y, int width, int height, const std::vector<Color32>& block) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > _width || y + height > _height ||
        block.size() != static_cast<std::size_t>(width) * height) {
        throw ArgumentError("The block does not fit the texture.");
    }
    for (int row = 0; row < height; ++row) {
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                    _pixels.begin() + static_cast<std::ptrdiff_t>(IndexOf(x, y + row)));
    }
    // The range excludes `_dirtyTop` and grows to cover both edits: 2 to 5 pending plus a block at
    // 8 of height 2 give 2 to 10. On a clean texture the old range is ignored.
    _dirtyBottom = _isDirty ? std::min(_dirtyBottom, y) : y;
    _dirtyTop = _isDirty ? std::max(_dirtyTop, y + height) : y + height;
    _isDirty = true;
}

void Texture2D::Apply(bool updateMipmaps) {
    _hasMipmaps = _hasMipmaps && updateMipmaps;
    // Marks all rows even if one block changed; the narrower range serves a `Bind` without
    // `Apply`.
    _isDirty = true;
    _dirtyBottom = 0;
    _dirtyTop = _height;
    Bind();
}

bool Texture2D::Reinitialize(int width, int height) {
    // Checked before anything changes, so a throw leaves the texture as it was.
    CheckTextureSize(width, height);
    DeleteHandle();
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
    // GL may hand out the deleted name again, and with an equal size `Upload` would then take the
    // storage for present. Marking all rows sends it to `glTexImage2D` regardless.
    _isDirty = true;
    _dirtyBottom = 0;
    _dirtyTop = _height;
    return true;
}

bool Texture2D::LoadImage(const Bytes& file) {
    try {
        // Decoding comes before the first change, which is what keeps the old texture on a
        // `FormatError`; other exceptions pass through.
        ImagePixels image = ImageCodec::Decode(file, Name());
        DeleteHandle();
        _width = image.width;
        _height = image.height;
        _pixels = std::move(image.pixels);
        _isDirty = true;
        _dirtyBottom = 0;
        _dirtyTop = _height;
        return true;
    } catch (const FormatError& error) {
        Console::LogError(error.what());
        return false;
    }
}

void Texture2D::ReadPixels(Rect source, int x, int y) {
    Gpu::RequireContext();
    const int left = static_cast<int>(source.x);
    const int bottom = static_cast<int>(source.y);
    // Cut to what fits right of x: at width 64, x 60 and a source 10 wide, 4 columns are read. The
    // height is cut the same way.
    const int width = std::min(static_cast<int>(source.width), _width - x);
    const int height = std::min(static_cast<int>(source.height), _height - y);
    if (width <= 0 || height <= 0 || x < 0 || y < 0) {
        return;
    }
    std::vector<Color32> block(static_cast<std::size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Gpu::CurrentFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, the order of `_pixels`, so no flip is needed.
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    WriteBlock(x, y, width, height, block);
}

Bytes Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePng(PixelsOf(*this));
}

Bytes Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpeg(PixelsOf(*this), quality);
}

Bytes Texture2D::EncodeToEXR(int flags) const {
    const auto has = [flags](HdrExportFlags flag) { return (flags & static_cast<int>(flag)) != 0; };
    ExrEncoder::Compression compression = ExrEncoder::Compression::None;
    if (has(HdrExportFlags::CompressZip)) {
        compression = ExrEncoder::Compression::Zip;
    } else if (has(HdrExportFlags::CompressRle)) {
        compression = ExrEncoder::Compression::Rle;
    }
    return ExrEncoder::Encode(PixelsOf(*this), has(HdrExportFlags::OutputAsFloat), compression);
}

std::size_t Texture2D::RuntimeMemorySize() const {
    const std::size_t stored =
        static_cast<std::size_t>(_storedWidth) * static_cast<std::size_t>(_storedHeight);
    return sizeof(Texture2D) + (_pixels.size() + stored) * sizeof(Color32);
}

unsigned Texture2D::Bind() {
    const bool isNew = EnsureHandle();
    // Without a window nothing is sent, and the dirty flag stays set for a later bind.
    if (!_handle) {
        return 0;
    }
    if (!isNew) {
        glBindTexture(GL_TEXTURE_2D, _handle);
    }
    if (isNew || _isDirty) {
        Upload();
        if (isNew) {
            // Set before `ApplySampling`, which picks a mipmap filter by it; such a filter on a
            // texture without mip levels would leave it incomplete in GL.
            _usesMipmaps = _hasMipmaps;
        }
    }
    ApplySampling();
    return _handle;
}

void Texture2D::Upload() {
    // A different name has no storage yet, whatever size the last one had.
    if (_handle != _storedHandle) {
        _storedHandle = _handle;
        _storedWidth = 0;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool hasStorage = _storedWidth == _width && _storedHeight == _height;
    if (!hasStorage || (_dirtyBottom == 0 && _dirtyTop == _height)) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _pixels.data());
        _storedWidth = _width;
        _storedHeight = _height;
    } else {
        // Storage of this size exists, so part of it is overwritten: at width 4 and range 2 to 5,
        // three rows go out from `_pixels[8]`.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _dirtyBottom, _width, _dirtyTop - _dirtyBottom, GL_RGBA,
                        GL_UNSIGNED_BYTE, &_pixels[static_cast<std::size_t>(_dirtyBottom) * _width]);
    }
    // Mip levels are derived from level 0, so this must follow the upload.
    if (_hasMipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    _isDirty = false;
}

} // namespace Engine
