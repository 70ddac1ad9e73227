#pragma once

#include "render/texture.h"

namespace Engine {

/// A texture that cameras and blits draw into. `GetTemporary` lends one from a pool, which keeps those that
/// were given back for a few frames.
class ZQ_CLASS RenderTexture : public Texture {
public:
    RenderTexture() : RenderTexture(256, 256) {}
    /// `depth` is the depth buffer's bits: 0, 16 or 24 (which has a stencil too).
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture() override;

    ZQ_PROPERTY int Depth() const { return _depth; }

    /// Where drawing goes when no camera says otherwise; none means the screen.
    ZQ_PROPERTY static Ref<RenderTexture> Active();
    ZQ_PROPERTY static void SetActive(const Ref<RenderTexture>& target);

    static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0);
    /// An empty reference is fine.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    ZQ_NATIVE static int PooledCount();

    bool Create();
    bool IsCreated() const { return _framebuffer != 0; }
    void Release();
    void DiscardContents() {}

    ZQ_NATIVE unsigned Bind() override;
    /// Makes it the target of the next draws.
    ZQ_NATIVE void BindAsTarget();

private:
    friend class RenderTexturePool;

    int _depth = 24;
    unsigned _framebuffer = 0;
    unsigned _depthBuffer = 0;
    bool _isLent = false;
    int _releasedAtFrame = 0;
};

} // namespace Engine
