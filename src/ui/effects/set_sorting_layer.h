#pragma once

#include "scene/behaviour.h"

#include <string>

namespace ZqPlugins {

/// Puts the renderers below it, and with `setCanvas` the canvases, into a sorting layer with an order, so
/// that effects draw between layers of UI.
class ZQ_CLASS SetSortingLayer : public Engine::Behaviour {
public:
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    bool setCanvas = false;
    /// Adds `orderInLayer` to each order rather than replacing it, at every call.
    bool addOrderTo = false;

    void SetOrder();
    void ResetOrder(int newOrder);

protected:
    void OnFirstFrame() override;
};

} // namespace ZqPlugins
