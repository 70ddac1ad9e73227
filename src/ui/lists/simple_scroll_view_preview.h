#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Marks a list template for editor previews. It does nothing.
class ZQ_CLASS SimpleScrollViewPreview : public Engine::Behaviour {};

} // namespace ZqFrame
