/*
 * Keeps a texture's GL name and its sampling state in step with the settings. The name is made on
 * the first bind with an open window, and filter and wrap changes wait behind a stale flag until
 * `ApplySampling` runs with the texture bound. A process-wide count follows the names made and
 * given up.
 */
#include "render/texture.h"

#include "host/window.h"
#include "render/gpu.h"

#include <atomic>

namespace Engine {
namespace {

std::atomic<int> uploadedCount = 0;

} // namespace

Texture::~Texture() {
    DeleteHandle();
}

Vector2 Texture::TexelSize() const {
    // A side of 0 counts as 1, which avoids a division by zero; 4x2 texels give (0.25, 0.5).
    return {1.0f / static_cast<float>(std::max(_width, 1)), 1.0f / static_cast<float>(std::max(_height, 1))};
}

int Texture::UploadedCount() {
    return uploadedCount.load(std::memory_order_relaxed);
}

void Texture::SetFilterMode(FilterMode mode) {
    _filterMode = mode;
    _isSamplingStale = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    _wrapMode = mode;
    _isSamplingStale = true;
}

unsigned Texture::Bind() {
    // `EnsureHandle` leaves a texture it just made bound, so only an older one needs binding here.
    if (!EnsureHandle() && _handle) {
        glBindTexture(GL_TEXTURE_2D, _handle);
    }
    ApplySampling();
    return _handle;
}

bool Texture::EnsureHandle() {
    if (_handle || !Window::IsOpen()) {
        return false;
    }
    glGenTextures(1, &_handle);
    uploadedCount.fetch_add(1, std::memory_order_relaxed);
    glBindTexture(GL_TEXTURE_2D, _handle);
    // A new GL texture starts with GL's default sampling, so the settings must be sent again.
    _isSamplingStale = true;
    return true;
}

void Texture::ApplySampling() {
    if (!_handle || !_isSamplingStale) {
        return;
    }
    _isSamplingStale = false;
    const bool isPoint = _filterMode == FilterMode::Point;
    GLint minify = isPoint ? GL_NEAREST : GL_LINEAR;
    if (_usesMipmaps) {
        minify = isPoint ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    // In the order of `TextureWrapMode`, whose value is the index.
    static constexpr GLint Wraps[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
    const GLint wrap = Wraps[static_cast<int>(_wrapMode)];
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, isPoint ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::DeleteHandle() {
    if (!_handle) {
        return;
    }
    uploadedCount.fetch_sub(1, std::memory_order_relaxed);
    // Without a window no GL call is made, but the count still drops.
    if (Window::IsOpen()) {
        glDeleteTextures(1, &_handle);
    }
    _handle = 0;
}

} // namespace Engine
