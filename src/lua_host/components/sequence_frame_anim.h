#pragma once

#include "canvas/image.h"
#include "scene/behaviour.h"

namespace ZqLua {

/// Flips the sprite of its object's UI image through a list, one step every `stepInterval` seconds of game
/// time, at most one step a frame.
class ZQ_CLASS SequenceFrameAnim final : public Engine::ScriptBehaviour {
public:
    std::vector<Engine::Ref<Engine::Sprite>> spritesList;
    float stepInterval = 0.5f;

    /// Shows that sprite; past the end, the first.
    void Play(int iFrame);
    void Reset();
    ZQ_PROPERTY int CurrentFrame() const { return curFrame; }
    /// Starts over from the first sprite.
    void OnActivate() override { Reset(); }

protected:
    void OnCreate() override;
    void Tick() override;

private:
    Engine::Weak<Engine::Image> target;
    int curFrame = 0;
    float fDelta = 0;
};

} // namespace ZqLua
