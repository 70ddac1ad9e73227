#pragma once

#include "core/callbacks/zq_event_args.h"
#include "core/services/service.h"

namespace ZqFrame {

/// The scene-loading service.
class ZQ_CLASS ISceneLoad : public IService {
public:
    /// Raised after every scene load, with the service as sender and no data.
    virtual void AddSceneLoadEndHandler(const ZqEventHandler& handler) = 0;
    virtual void RemoveSceneLoadEndHandler(const ZqEventHandler& handler) = 0;
};

} // namespace ZqFrame
