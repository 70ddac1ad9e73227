#pragma once

#include "render/sprite.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame {

/// The sprites of a template, authored with it.
class ZQ_CLASS SpriteList : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Sprite>> SpriteLst;

    /// A copy, in list order.
    std::vector<Engine::Ref<Engine::Sprite>> ToArray() const { return SpriteLst; }
};

} // namespace ZqFrame
