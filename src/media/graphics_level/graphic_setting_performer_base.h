#pragma once

#include "runtime/object.h"
#include "runtime/ref.h"

namespace ZqPlugins {

class GraphicLevelBehaviour;

/// What scene components ask whether the graphics level lets them show.
class ZQ_CLASS GraphicSettingPerformerBase : public Engine::Object {
public:
    /// The performer installed last.
    static Engine::Weak<GraphicSettingPerformerBase> Instance;

    virtual bool QueryActivityByGraphicLevel(const Engine::Ref<GraphicLevelBehaviour>& component) = 0;
};

} // namespace ZqPlugins
