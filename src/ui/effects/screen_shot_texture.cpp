#include "ui/effects/screen_shot_texture.h"

#include "host/application.h"
#include "host/files.h"
#include "render/render_texture.h"
#include "runtime/console.h"
#include "runtime/errors.h"

#include <algorithm>

Engine::Ref<Engine::Texture2D> ScreenShotTexture::ScreenShot(const Engine::Ref<Engine::Camera>& camera,
                                                             Engine::Rect rect) {
    const int width = std::max(static_cast<int>(rect.width), 1);
    const int height = std::max(static_cast<int>(rect.height), 1);
    const auto target = Engine::New<Engine::RenderTexture>(width, height, 0);
    if (camera) {
        camera->SetTargetTexture(target);
        camera->Render();
    }
    Engine::RenderTexture::SetActive(target);
    const auto shot = Engine::New<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
    // The view is only as large as the rectangle, so the area read is moved back inside it.
    const float left = std::clamp(rect.x, 0.0f, static_cast<float>(width) - rect.width);
    const float bottom = std::clamp(rect.y, 0.0f, static_cast<float>(height) - rect.height);
    shot->ReadPixels(
        {std::max(left, 0.0f), std::max(bottom, 0.0f), static_cast<float>(width), static_cast<float>(height)},
        0, 0);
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
