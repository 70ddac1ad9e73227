#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Marks an object that only a high-end device would show; no device here counts as one, so the object is
/// always hidden at creation.
class ZQ_CLASS HighQualityTag : public Engine::Behaviour {
public:
    bool isHighDevice() const { return false; }

protected:
    void OnCreate() override;
};

} // namespace ZqFrame
