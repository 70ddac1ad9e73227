#pragma once

#include "debug/profiler/node_item_base.h"

namespace ZqFrame::Extensions::GameDebug {

/// Measures the renderers of the node and its active descendants, with every canvas off.
class ZQ_CLASS TreeItemRenderCap : public NodeItemCap {
public:
    static constexpr int Repetitions = 300;

    bool checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) override;
    float doTestStep(const Engine::Ref<Engine::RenderTexture>& rt) override;
};

/// Measures the UI graphics of the node and its active descendants, with every renderer off.
class ZQ_CLASS TreeItemUICap : public NodeItemCap {
public:
    static constexpr int Repetitions = 300;

    bool checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) override;
    float doTestStep(const Engine::Ref<Engine::RenderTexture>& rt) override;
};

} // namespace ZqFrame::Extensions::GameDebug
