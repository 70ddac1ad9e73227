#pragma once

#include "canvas/canvas_renderer.h"
#include "canvas/toggle.h"
#include "debug/overlay/builtin_item.h"
#include "render/camera.h"
#include "render/material.h"
#include "render/renderer.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZqFrame::Extensions::GameDebug {

/// The overlay's overdraw view: while on, every renderer and every UI graphic outside the overlay draws
/// with the overdraw materials, and the lowest camera clears to black. Its label counts the distinct
/// materials it replaced. Switching off, or the item's end, puts back what was there.
class ZQ_CLASS ProfilerItemOverdrawChecker : public BuiltinItem {
public:
    Engine::Weak<Engine::Toggle> tog;
    Engine::Weak<Engine::Text> text;
    std::string itemName;
    /// Cloned once a render queue, so that drawing keeps its order by queue.
    Engine::Ref<Engine::Material> matRender;
    Engine::Ref<Engine::Material> matUI;

    Engine::Ref<Engine::Text> getTextComponent() override { return text.Lock(); }
    void doSwitch(bool b);
    /// Answers how many distinct materials were replaced.
    std::int32_t ApplySettings();
    void revertSettings();
    Engine::Ref<Engine::Material> getOverdrawMat(const Engine::Ref<Engine::Material>& material);

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    struct SavedCamera {
        Engine::Weak<Engine::Camera> camera;
        Engine::Color color;
        Engine::CameraClearFlags flags = Engine::CameraClearFlags::SolidColor;
    };

    void SaveLowestCamera();

    std::vector<std::pair<Engine::Weak<Engine::Renderer>, std::vector<Engine::Ref<Engine::Material>>>>
        _savedRenderMats;
    std::vector<std::pair<Engine::Weak<Engine::CanvasRenderer>, std::vector<Engine::Ref<Engine::Material>>>>
        _savedUIMats;
    std::map<std::int32_t, Engine::Ref<Engine::Material>> _overdrawMats;
    std::optional<SavedCamera> _savedCamera;
    std::set<const Engine::Material*> _matSetCache;
};

} // namespace ZqFrame::Extensions::GameDebug
