#pragma once

#include "reflect/markers.h"

namespace ZqPlugins {

/// The mark of a class whose instances enter the object registry: a class carries it by deriving from it,
/// and its subclasses carry it too.
class ZQ_CLASS ObjectRegistAttribute {
public:
    virtual ~ObjectRegistAttribute() = 0;
};

inline ObjectRegistAttribute::~ObjectRegistAttribute() = default;

} // namespace ZqPlugins
