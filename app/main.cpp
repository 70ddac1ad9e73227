#include "host/application.h"
#include "scene/frame_loop.h"
#include "scene/scene_manager.h"

#include <filesystem>

int main() {
    using namespace Engine;
    const std::filesystem::path build =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    Application::SetFolders(build / "package", build / "data");
    const bool hasBooted = SceneManager::LoadScene("Boot");
    FrameLoop::RunFrame();
    FrameLoop::Shutdown();
    return hasBooted ? 0 : 1;
}
