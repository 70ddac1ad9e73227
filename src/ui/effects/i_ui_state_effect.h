#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// Something that a widget switches on and off.
class ZQ_CLASS IUIStateEffect {
public:
    virtual ~IUIStateEffect() = default;

    ZQ_PROPERTY virtual bool Active() const = 0;
    ZQ_PROPERTY virtual void SetActive(bool active) = 0;
};

} // namespace ZqFrame
