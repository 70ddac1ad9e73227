/*
 * Makes framebuffers with a colour texture and an optional depth buffer, and reuses short-lived
 * ones through a pool. Constructing a texture only checks and records its size; the GL objects
 * come with the first `Create`, which `Bind` and `BindAsTarget` call themselves. The one pool also
 * holds the active target that `SetActive` stores and `Active` returns. Making GL objects needs a
 * context, while `Release` also works without a window.
 */
#include "render/render_texture.h"

#include "host/window.h"
#include "render/gpu.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

#include <algorithm>
#include <vector>

namespace Engine {

/// Lends render textures and keeps those given back for a few frames, so that a blur every frame makes
/// none.
class RenderTexturePool {
public:
    static constexpr int FramesKept = 15;

    RenderTexturePool() {
        FrameLoop::On(FramePhase::Present) += [this] { DropStale(); };
        // The pool lets go of its references in this phase, so textures that nothing else holds
        // are destroyed then.
        FrameLoop::On(FramePhase::Shutdown) += [this] {
            _free.clear();
            _active = nullptr;
        };
    }

    Ref<RenderTexture> Lend(int width, int height, int depth) {
        // Only an exact match in size and depth is reused, and it still holds the last borrower's
        // pixels.
        const auto found = std::ranges::find_if(_free, [&](const Ref<RenderTexture>& texture) {
            return texture->Width() == width && texture->Height() == height && texture->Depth() == depth;
        });
        Ref<RenderTexture> texture;
        if (found != _free.end()) {
            texture = *found;
            _free.erase(found);
        } else {
            texture = New<RenderTexture>(width, height, depth);
            texture->SetName("TempBuffer");
        }
        texture->_isLent = true;
        return texture;
    }

    void Take(const Ref<RenderTexture>& texture) {
        // The flag turns away a second return and textures that were never lent. A texture listed
        // twice could go to two borrowers at once.
        if (!texture || !texture->_isLent) {
            return;
        }
        texture->_isLent = false;
        texture->_releasedAtFrame = Time::FrameCount();
        _free.push_back(texture);
    }

    int Count() const { return static_cast<int>(_free.size()); }

    Ref<RenderTexture> _active;

private:
    void DropStale() {
        std::erase_if(_free, [](const Ref<RenderTexture>& texture) {
            // Given back in frame 100, a texture is kept through frame 115 (a difference of 15)
            // and dropped in frame 116.
            return Time::FrameCount() - texture->_releasedAtFrame > FramesKept;
        });
    }

    std::vector<Ref<RenderTexture>> _free;
};

namespace {

RenderTexturePool& Pool() {
    return Immortal<RenderTexturePool>();
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : _depth(depth) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        throw ArgumentError("A render texture of " + std::to_string(width) + "x" + std::to_string(height) +
                            " cannot be made.");
    }
    _width = width;
    _height = height;
}

RenderTexture::~RenderTexture() {
    Release();
}

Ref<RenderTexture> RenderTexture::Active() {
    return Pool()._active;
}

void RenderTexture::SetActive(const Ref<RenderTexture>& target) {
    Pool()._active = target;
    if (target) {
        target->BindAsTarget();
    } else if (Window::IsOpen()) {
        Gpu::BindScreen();
    }
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    return Pool().Lend(width, height, depth);
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    Pool().Take(texture);
}

int RenderTexture::PooledCount() {
    return Pool().Count();
}

bool RenderTexture::Create() {
    if (_framebuffer) {
        return true;
    }
    Gpu::RequireContext();
    EnsureHandle();
    glBindTexture(GL_TEXTURE_2D, _handle);
    // The null pointer reserves storage without filling it, so the first contents are undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling();
    // Remembered so that creating a texture in the middle of drawing leaves the current target
    // bound.
    const GLuint previous = Gpu::CurrentFramebuffer();
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _handle, 0);
    if (_depth > 0) {
        glGenRenderbuffers(1, &_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        // The format and the attachment point below must agree: 24 bits give depth with stencil,
        // 16 give depth alone.
        glRenderbufferStorage(GL_RENDERBUFFER, _depth > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                              _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  _depth > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, _depthBuffer);
    }
    const bool isComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    // An incomplete framebuffer is torn down at once, so `IsCreated` stays false and a later call
    // tries again.
    if (!isComplete) {
        Release();
    }
    return isComplete;
}

void RenderTexture::Release() {
    if (Window::IsOpen()) {
        if (_framebuffer) {
            glDeleteFramebuffers(1, &_framebuffer);
        }
        if (_depthBuffer) {
            glDeleteRenderbuffers(1, &_depthBuffer);
        }
    }
    // Zeroed even without a window, so a second call deletes nothing and `Create` starts afresh.
    _framebuffer = 0;
    _depthBuffer = 0;
    DeleteHandle();
}

unsigned RenderTexture::Bind() {
    if (!Window::IsOpen() || !Create()) {
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, _handle);
    ApplySampling();
    return _handle;
}

void RenderTexture::BindAsTarget() {
    if (!Create()) {
        throw InvalidOperationError("The render texture " + Name() + " cannot be drawn into.");
    }
    Gpu::BindFramebuffer(_framebuffer, _width, _height);
}

} // namespace Engine
