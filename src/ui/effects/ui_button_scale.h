#pragma once

#include "actions/nodes/cc_node.h"
#include "canvas/rect_transform.h"
#include "scene/behaviour.h"
#include "ui/base/pointer_down_up_listener.h"

/// Shrinks its target to 0.9 while pressed and lets it spring back when the press ends.
class ZQ_CLASS UIButtonScale : public Engine::Behaviour {
public:
    static constexpr float PressTime = 0.05f;
    static constexpr float PressedScale = 0.9f;

    /// Its own rectangle unless set.
    Engine::Weak<Engine::RectTransform> target;
    Engine::Weak<ZqFrame::PointerDownUpListener> pointer;
    /// The target's x scale at rest.
    float orgScale = 1;
    /// A press has been seen since the first frame.
    bool hasPress = false;
    Engine::Ref<ZqAction::CCNode> tweenScale = Engine::New<ZqAction::CCNode>();

    void OnPointerDown(Engine::Ref<Engine::SceneObject> object);
    void OnPointerUp(Engine::Ref<Engine::SceneObject> object);

protected:
    void OnFirstFrame() override;
};
