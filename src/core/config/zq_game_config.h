#pragma once

#include "core/config/priority.h"
#include "runtime/object.h"

namespace ZqFrame {

/// The game's own settings, which the game's subclass fills. It is chosen like `ZqFrameConfig`.
class ZQ_CLASS ZqGameConfig : public Engine::Object {
public:
    ZQ_PROPERTY static Engine::Ref<ZqGameConfig> Instance();
    ZQ_PROPERTY static void SetInstance(Engine::Ref<ZqGameConfig> config);

    ZQ_NATIVE static Engine::Ref<ZqGameConfig> bindGameConfig(PriorityBase);
};

} // namespace ZqFrame
