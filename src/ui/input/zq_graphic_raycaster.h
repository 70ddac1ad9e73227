#pragma once

#include "canvas/graphic_raycaster.h"

namespace ZqFrame {

/// The raycaster of the framework's canvases: the engine's hit test, with distances in steps of 1/10000 and
/// no world position, normal or display.
class ZQ_CLASS ZqGraphicRaycaster : public Engine::GraphicRaycaster {
public:
    /// Leaves the hits that the list already held as they were.
    void Raycast(Engine::PointerEventData& eventData, std::vector<Engine::RaycastResult>& results) override;
};

} // namespace ZqFrame
