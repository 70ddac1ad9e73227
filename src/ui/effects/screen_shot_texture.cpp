#include "ui/effects/screen_shot_texture.h"

#include "host/application.h"
#include "host/files.h"
#include "render/render_texture.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

#include <algorithm>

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
    // The view is only as large as the rectangle, so the whole of it is read, wherever the rectangle lies.
    shot->ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    shot->Apply();
    if (camera) {
        camera->SetTargetTexture(nullptr);
    }
    Engine::RenderTexture::SetActive(nullptr);
    // Into the data folder: the package's own folder is no place for what the game writes.
    const std::filesystem::path file = std::filesystem::path(Engine::Application::PersistentDataPath()) /
                                       "Resources/ScreenShot/screenshot.png";
    try {
        Engine::Files::WriteAtomically(file, shot->EncodeToPNG());
    } catch (const Engine::IoError& error) {
        Engine::Console::LogWarning(std::string("ScreenShotTexture: the picture was not kept: ") +
                                    error.what());
    }
    return shot;
}
