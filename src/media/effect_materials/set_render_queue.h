#pragma once

#include "scene/behaviour.h"

/// Holds every material of the renderers under its object at one render queue, once a frame.
class ZQ_CLASS SetRenderQueue : public Engine::Behaviour {
public:
    int m_queue = 3000;

protected:
    void Tick() override;
};
