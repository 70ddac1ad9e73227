#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// The mark of a service that registers itself in `Services`.
class ZQ_CLASS IService {
public:
    virtual ~IService() = 0;
};

inline IService::~IService() = default;

} // namespace ZqFrame
