#pragma once

#include "core/objects/zq_behaviour.h"

namespace ZqFrame {

/// A component that, when its class carries the `ObjectRegist` mark, enters the command-provider registry
/// when it is created and leaves it when it is torn down.
class ZQ_CLASS ZqRegistBehaviour : public ZqBehaviour {
public:
    /// Set while it is registered.
    ZQ_PROPERTY bool registerState() const { return _registerState; }

    /// Nothing unless the class is marked and the registry exists.
    void RegisterToObjectRegistor();
    /// Nothing unless it is registered, the class is marked and the registry exists.
    void UnRegisterFromObjectRegistor();

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    bool _registerState = false;
};

} // namespace ZqFrame
