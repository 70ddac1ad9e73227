#pragma once

#include "bundle/asset.h"
#include "math/vector.h"

namespace Engine {

enum class ZQ_ENUM FilterMode { Point, Bilinear, Trilinear };
enum class ZQ_ENUM TextureWrapMode { Repeat, Clamp, Mirror };

/// Pixels that a shader samples.
class ZQ_CLASS Texture : public Asset {
public:
    ~Texture() override;

    ZQ_PROPERTY int Width() const { return _width; }
    ZQ_PROPERTY int Height() const { return _height; }
    ZQ_PROPERTY Vector2 TexelSize() const;
    ZQ_PROPERTY FilterMode GetFilterMode() const { return _filterMode; }
    ZQ_PROPERTY void SetFilterMode(FilterMode mode);
    ZQ_PROPERTY TextureWrapMode WrapMode() const { return _wrapMode; }
    ZQ_PROPERTY void SetWrapMode(TextureWrapMode mode);

    /// The textures that hold pixels on the graphics card.
    ZQ_PROPERTY static int UploadedCount();

    /// The GL name, uploading what changed first. 0 without a context.
    ZQ_NATIVE virtual unsigned Bind();

protected:
    Texture() = default;

    /// Makes the GL texture when there is none; answers whether it was made now.
    bool EnsureHandle();
    void ApplySampling();
    void DeleteHandle();

    int _width = 0;
    int _height = 0;
    unsigned _handle = 0;
    bool _usesMipmaps = false;

private:
    ZQ_FIELD FilterMode _filterMode = FilterMode::Bilinear;
    ZQ_FIELD TextureWrapMode _wrapMode = TextureWrapMode::Clamp;
    bool _isSamplingStale = true;
};

} // namespace Engine
