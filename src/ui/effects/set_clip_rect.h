#pragma once

#include "render/renderer.h"
#include "scene/behaviour.h"

#include <optional>
#include <vector>

namespace ZqPlugins {

/// Hands the rectangle of its UI rectangle, as its canvas's camera sees it, to the shared materials of
/// renderers as the vector "_ClipRect", for effects that must stay inside a frame without a mask.
class ZQ_CLASS SetClipRect : public Engine::Behaviour {
public:
    /// The given renderers, or without them the active ones below it. Nothing without a canvas camera.
    void SetRect(const std::optional<std::vector<Engine::Ref<Engine::Renderer>>>& renderers);
    /// The renderers among the components.
    void SetRectInChildren(const std::optional<std::vector<Engine::Ref<Engine::Component>>>& components);

protected:
    void OnFirstFrame() override;

private:
    std::vector<Engine::Ref<Engine::Renderer>> _tempList;
};

} // namespace ZqPlugins
