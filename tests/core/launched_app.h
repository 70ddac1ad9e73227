#pragma once

#include "scene/behaviour.h"

namespace Testing {

/// What a launcher starts in these tests: it only says that it was started.
class ZQ_CLASS LaunchedApp : public Engine::Behaviour {
public:
    std::string firstStage;
};

} // namespace Testing
