#include "media/camera/zq_camera_manager.h"
#include "render/camera.h"
#include "scene/scene_object.h"
#include "ui/popups/pop_manager.h"

namespace ZqFrame {
namespace {

/// The blurred backgrounds of the application's pop-ups and of the current stage's follow the scene's camera.
void FollowSceneCamera(Engine::Ref<Engine::Camera> camera) {
    if (!PopLayout::StackFor) {
        return;
    }
    for (const bool systemStack : {true, false}) {
        const Engine::Ref<PopManager> stack = PopLayout::StackFor(systemStack);
        if (const Engine::Ref<BlurBackground> blur = stack ? stack->blur() : nullptr) {
            blur->targetCameraObj = Engine::Weak<Engine::SceneObject>(&camera->sceneObject());
        }
    }
}

[[maybe_unused]] const bool blursFollowTheCamera =
    (ZqCameraManager::SceneCameraChanged += &FollowSceneCamera, true);

} // namespace
} // namespace ZqFrame
