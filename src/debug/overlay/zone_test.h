#pragma once

#include "canvas/text.h"

namespace ZqFrame::Extensions::GameDebug {

/// A text that logs, every frame, whether its object reference is empty. Nothing refers to it.
class ZQ_CLASS ZoneTest : public Engine::Text {
public:
    Engine::Weak<Engine::SceneObject> ept;

protected:
    void Tick() override;
};

} // namespace ZqFrame::Extensions::GameDebug
