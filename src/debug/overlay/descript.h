#pragma once

#include "scene/behaviour.h"

#include <string>

namespace ZqFrame::Extensions::GameDebug {

/// A note for the people who build scenes: tags and a description. Nothing reads it.
class ZQ_CLASS Descript : public Engine::Behaviour {
public:
    std::string tags;
    std::string descript;
};

} // namespace ZqFrame::Extensions::GameDebug
