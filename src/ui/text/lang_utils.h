#pragma once

#include "canvas/font.h"
#include "scene/behaviour.h"

#include <string>

namespace ZqFrame {

/// Carries a language key for the scripts, and a font slot that scripts fill for Thai text.
class ZQ_CLASS LangUtils : public Engine::Behaviour {
public:
    std::string LangKey;
    static inline Engine::Ref<Engine::Font> thaiFont;
};

} // namespace ZqFrame
