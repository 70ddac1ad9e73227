#pragma once

#include "core/callbacks/zq_event_args.h"
#include "core/services/service.h"

#include <string>

namespace ZqFrame {

/// The scene-loading service.
class ZQ_CLASS ISceneLoad : public IService {
public:
    /// Raised after every scene load, with the service as sender and no data.
    ZqEvent SceneLoadEndHandler;

    /// Loads the scene from the bundle "scene/" + its name.
    virtual void LoadScene(const std::string& scene) = 0;
    /// False without an asset service.
    ZQ_PROPERTY virtual bool Loading() const = 0;
};

} // namespace ZqFrame
