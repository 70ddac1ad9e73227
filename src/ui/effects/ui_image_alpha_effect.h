#pragma once

#include "actions/instant/cc_call_func.h"
#include "actions/nodes/cc_node_rgba.h"
#include "scene/behaviour.h"

#include <cstdint>

namespace ZqFrame {

/// Fades its object's group alpha with an eased action and makes its image take clicks when the fade ends.
/// Each activation starts from `_from`; with `isExuteInPrefab` the fade runs by itself on the first frame.
class ZQ_CLASS UIImageAlphaEffect : public Engine::Behaviour {
public:
    float _time = 0.5f;
    std::uint8_t _from = 0;
    std::uint8_t _to = 128;
    bool isExuteInPrefab = true;
    Engine::Ref<ZqAction::CCNodeRGBA> nodeTime = Engine::New<ZqAction::CCNodeRGBA>();

    /// Fades from where the opacity stands to `_to`.
    void RunFadeAction();
    /// `from` holds from the next activation on.
    void StartFade(float time, std::uint8_t to, std::uint8_t from);
    void ActionEnd(const Engine::Ref<ZqAction::CCNode>& node);
    /// Stops the fade.
    void Destroy();

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    /// Lets go of its own end call, which holds it, and of the fade.
    void OnTeardown() override;

private:
    ZqAction::CCCallFuncN::Callback _actionEnd;
};

} // namespace ZqFrame
