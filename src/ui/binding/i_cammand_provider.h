#pragma once

#include "reflect/markers.h"

namespace ZqPlugins {

/// A class whose commands templates can run by name. It has no operations of its own.
class ZQ_CLASS ICammandProvider {
public:
    virtual ~ICammandProvider() = 0;
};

inline ICammandProvider::~ICammandProvider() = default;

} // namespace ZqPlugins
