#pragma once

#include "runtime/ref.h"

namespace ZqAction {

/// The copy protocol of actions.
class ZQ_CLASS ICCCopyable {
public:
    virtual ~ICCCopyable() = default;

    /// A copy, made anew when `zone` is empty, or filled into `zone`, an object of the same class.
    virtual Engine::Ref<Engine::Object> Copy(const Engine::Ref<ICCCopyable>& zone) = 0;
};

/// What the scheduler calls once a frame with the frame time.
class ZQ_CLASS ICCSelectorProtocol {
public:
    virtual ~ICCSelectorProtocol() = default;

    virtual void Update(float dt) = 0;
};

} // namespace ZqAction
