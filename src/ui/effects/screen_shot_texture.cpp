#include "ui/effects/screen_shot_texture.h"

#include "host/application.h"
#include "host/files.h"
#include "render/render_texture.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

#include <algorithm>

namespace {

/// The origin moved into [0, last]; one that is no number, or a last below 0, gives 0.
float Inside(float origin, float last) {
    if (!(origin > 0) || !(last > 0)) {
        return 0;
    }
    return std::min(origin, last);
}

} // namespace

Engine::Ref<Engine::Texture2D> ScreenShotTexture::ScreenShot(const Engine::Ref<Engine::Camera>& camera,
                                                             Engine::Rect rect) {
    // A script's rectangle may be anything: one too large for a texture is refused by the texture.
    const int width = std::max(Engine::TruncateTo(rect.width), 1);
    const int height = std::max(Engine::TruncateTo(rect.height), 1);
    const auto target = Engine::New<Engine::RenderTexture>(width, height, 0);
    if (camera) {
        camera->SetTargetTexture(target);
        camera->Render();
    }
    Engine::RenderTexture::SetActive(target);
    const auto shot = Engine::New<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
    // The view is only as large as the rectangle, so the area read is moved back inside it.
    const float left = Inside(rect.x, static_cast<float>(width) - rect.width);
    const float bottom = Inside(rect.y, static_cast<float>(height) - rect.height);
    shot->ReadPixels({left, bottom, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    shot->Apply();
    if (camera) {
        camera->SetTargetTexture(nullptr);
    }
    Engine::RenderTexture::SetActive(nullptr);
    const std::filesystem::path file =
        std::filesystem::path(Engine::Application::DataPath()) / "Resources/ScreenShot/screenshot.png";
    try {
        Engine::Files::WriteAtomically(file, shot->EncodeToPNG());
    } catch (const Engine::IoError& error) {
        Engine::Console::LogWarning(std::string("ScreenShotTexture: the picture was not kept: ") +
                                    error.what());
    }
    return shot;
}
