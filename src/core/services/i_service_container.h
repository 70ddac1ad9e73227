#pragma once

#include "core/services/service.h"
#include "reflect/type.h"

namespace ZqFrame {

/// Answers services by type.
class ZQ_CLASS IServiceProvider {
public:
    virtual ~IServiceProvider() = default;

    /// None when there is no service of that type.
    virtual Engine::Ref<IService> GetService(const Engine::Type& type) = 0;
};

/// A provider that services can be added to.
class ZQ_CLASS IServiceContainer : public IServiceProvider {
public:
    /// A type that has a service already is an argument error.
    virtual void AddService(const Engine::Type& type, const Engine::Ref<IService>& service) = 0;
};

} // namespace ZqFrame
