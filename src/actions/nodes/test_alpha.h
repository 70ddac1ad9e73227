#pragma once

#include "core/objects/zq_behaviour.h"

namespace ZqAction {

/// Fades the UI graphics on its object and its active descendants by 1% a frame. Only scenes and templates
/// add it.
class ZQ_CLASS ZQ_NAME("Assets.Scripts.ZqFrame.ZqAction.base_nodes.TestAlpha") TestAlpha
    : public ZqFrame::ZqBehaviour {
protected:
    void Tick() override;
};

} // namespace ZqAction
