#include "debug/overlay/debug_canvas.h"
#include "scene/scene_object.h"
#include "ui/adapt/special_screen_adapter.h"

#include <string_view>

namespace ZqFrame::Extensions::GameDebug {
namespace {

using ScreenType = SpecialScreenAdapter::SpecialScreenType;

/// Shows the debug overlay's mask of one device class and adapts every component to that class.
void SelectScreenClass(const Engine::Ref<DebugCanvas>& canvas, ScreenType type, std::string_view maskName) {
    if (const Engine::Ref<Engine::Transform> masks =
            canvas->transform().Find(SpecialScreenAdapter::node_screen_masks)) {
        for (const Engine::Ref<Engine::SceneObject>& mask : std::vector(masks->sceneObject().Children())) {
            mask->SetActive(mask->Name() == maskName);
        }
    }
    SpecialScreenAdapter::SetScreenType(type);
}

/// Two toggles of the debug overlay try the notched classes on any screen.
void AddDebugToggles(const Engine::Ref<DebugCanvas>& canvas) {
    const Engine::Weak<DebugCanvas> overlay = canvas;
    const auto toggle = [&](const std::string& path, ScreenType type, std::string_view maskName) {
        canvas->AddDebugToggle(
            path, SpecialScreenAdapter::GetScreenType() == type, [overlay, type, maskName](bool on) {
                if (const auto target = overlay.Lock()) {
                    SelectScreenClass(target, on ? type : ScreenType::Normal, on ? maskName : "Normal");
                }
            });
    };
    toggle("适配/iPhone X", ScreenType::iPhone_X, "iPhone_X");
    toggle("适配/iPhone XS MAX", ScreenType::iPhone_XS_MAX, "iPhone_XS_MAX");
}

[[maybe_unused]] const bool overlayTriesTheScreenClasses =
    (SpecialScreenAdapter::debugToggles = &AddDebugToggles, true);

} // namespace
} // namespace ZqFrame::Extensions::GameDebug
