#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Its presence on an object tells the scripts that the object adapts to Thai text.
class ZQ_CLASS ThaiLanguageAdapter : public Engine::Behaviour {};

} // namespace ZqFrame
