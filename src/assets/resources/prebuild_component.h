#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// The mark of a component that designers place on an object to bring in assets when it is made.
class ZQ_CLASS IPrebuildComponent {
public:
    virtual ~IPrebuildComponent() = 0;
};

inline IPrebuildComponent::~IPrebuildComponent() = default;

} // namespace ZqFrame
