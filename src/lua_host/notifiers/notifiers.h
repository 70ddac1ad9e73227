#pragma once

#include "lua_host/notifiers/event_notifier.h"
#include "scene/scene_manager.h"

/// The notifiers, one per group of event kinds. Each receiving operation forwards its call, with its values
/// unchanged, as the kind of the same name. Event data that the engine does not model yet arrives as a
/// value of any kind.
namespace ZqPlugins::ScriptBinding {

using Kind = LuaFramework::LuaClassFunc;

class ZQ_CLASS UpdateNotifier final : public EventNotifier {
protected:
    void Tick() override { Forward(Kind::Tick); }
};

class ZQ_CLASS FixedUpdateNotifier final : public EventNotifier {
protected:
    void PhysicsTick() override { Forward(Kind::PhysicsTick); }
};

/// Gives the frame's scaled delta time.
class ZQ_CLASS LateUpdateNotifier final : public EventNotifier {
protected:
    void LateTick() override;
};

/// Answers the animation events named `OnKeyFrameI` and `OnKeyFrameS`.
class ZQ_CLASS AnimationEventNotifier final : public EventNotifier {
public:
    void OnKeyFrameI(int value) { Forward(Kind::OnKeyFrameI, {Engine::Value(value)}); }
    void OnKeyFrameS(const std::string& value) { Forward(Kind::OnKeyFrameS, {Engine::Value(value)}); }
};

class ZQ_CLASS AnimatorEventNotifiler final : public EventNotifier {
public:
    void OnAnimatorStateEnter(const Engine::Value& dispatcher, int stateHash, float speed) {
        Forward(Kind::OnAnimatorStateEnter, {dispatcher, Engine::Value(stateHash), Engine::Value(speed)});
    }
    void OnAnimatorStateExit(const Engine::Value& dispatcher, int stateHash) {
        Forward(Kind::OnAnimatorStateExit, {dispatcher, Engine::Value(stateHash)});
    }
};

class ZQ_CLASS PointerEventNotifier final : public EventNotifier {
public:
    void OnPointerClick(const Engine::Value& data) { Forward(Kind::OnPointerClick, {data}); }
    void OnPointerDown(const Engine::Value& data) { Forward(Kind::OnPointerDown, {data}); }
    void OnPointerUp(const Engine::Value& data) { Forward(Kind::OnPointerUp, {data}); }
    void OnPointerEnter(const Engine::Value& data) { Forward(Kind::OnPointerEnter, {data}); }
    void OnPointerExit(const Engine::Value& data) { Forward(Kind::OnPointerExit, {data}); }
    void OnScroll(const Engine::Value& data) { Forward(Kind::OnScroll, {data}); }
};

class ZQ_CLASS AxisEventNotifier final : public EventNotifier {
public:
    void OnMove(const Engine::Value& data) { Forward(Kind::OnMove, {data}); }
};

class ZQ_CLASS DragEventNotifier final : public EventNotifier {
public:
    void OnPotentialDrag(const Engine::Value& data) { Forward(Kind::OnPotentialDrag, {data}); }
    void OnBeginDrag(const Engine::Value& data) { Forward(Kind::OnBeginDrag, {data}); }
    void OnDrag(const Engine::Value& data) { Forward(Kind::OnDrag, {data}); }
    void OnDrop(const Engine::Value& data) { Forward(Kind::OnDrop, {data}); }
    void OnEndDrag(const Engine::Value& data) { Forward(Kind::OnEndDrag, {data}); }
};

class ZQ_CLASS BaseEventNotifier final : public EventNotifier {
public:
    void OnCancel(const Engine::Value& data) { Forward(Kind::OnCancel, {data}); }
    void OnDeselect(const Engine::Value& data) { Forward(Kind::OnDeselect, {data}); }
    void OnSelect(const Engine::Value& data) { Forward(Kind::OnSelect, {data}); }
    void OnSubmit(const Engine::Value& data) { Forward(Kind::OnSubmit, {data}); }
    void OnUpdateSelected(const Engine::Value& data) { Forward(Kind::OnUpdateSelected, {data}); }
};

class ZQ_CLASS MouseNotifiler final : public EventNotifier {
public:
    void OnMouseDown() { Forward(Kind::OnMouseDown); }
    void OnMouseDrag() { Forward(Kind::OnMouseDrag); }
    void OnMouseEnter() { Forward(Kind::OnMouseEnter); }
    void OnMouseExit() { Forward(Kind::OnMouseExit); }
    void OnMouseOver() { Forward(Kind::OnMouseOver); }
    void OnMouseUp() { Forward(Kind::OnMouseUp); }
    void OnMouseClick() { Forward(Kind::OnMouseClick); }
};

class ZQ_CLASS CollisionNotifier final : public EventNotifier {
public:
    void OnCollisionBegin(const Engine::Value& collision) { Forward(Kind::OnCollisionBegin, {collision}); }
    void OnCollisionStay(const Engine::Value& collision) { Forward(Kind::OnCollisionStay, {collision}); }
    void OnCollisionEnd(const Engine::Value& collision) { Forward(Kind::OnCollisionEnd, {collision}); }
};

class ZQ_CLASS TriggerNotifier final : public EventNotifier {
public:
    void OnTriggerBegin(const Engine::Value& other) { Forward(Kind::OnTriggerBegin, {other}); }
    void OnTriggerStay(const Engine::Value& other) { Forward(Kind::OnTriggerStay, {other}); }
    void OnTriggerEnd(const Engine::Value& other) { Forward(Kind::OnTriggerEnd, {other}); }
};

class ZQ_CLASS Collision2DNotifier final : public EventNotifier {
public:
    void OnCollisionBegin2D(const Engine::Value& collision) {
        Forward(Kind::OnCollisionBegin2D, {collision});
    }
    void OnCollisionStay2D(const Engine::Value& collision) { Forward(Kind::OnCollisionStay2D, {collision}); }
    void OnCollisionEnd2D(const Engine::Value& collision) { Forward(Kind::OnCollisionEnd2D, {collision}); }
};

class ZQ_CLASS Trigger2DNotifier final : public EventNotifier {
public:
    void OnTriggerBegin2D(const Engine::Value& other) { Forward(Kind::OnTriggerBegin2D, {other}); }
    void OnTriggerStay2D(const Engine::Value& other) { Forward(Kind::OnTriggerStay2D, {other}); }
    void OnTriggerEnd2D(const Engine::Value& other) { Forward(Kind::OnTriggerEnd2D, {other}); }
};

class ZQ_CLASS JointBreakNotifier final : public EventNotifier {
public:
    void OnJointBreak(float breakForce) { Forward(Kind::OnJointBreak, {Engine::Value(breakForce)}); }
};

/// The guide and immediate-mode passes exist only in an editor, so it never forwards anything.
class ZQ_CLASS GizmosNotifier final : public EventNotifier {};

class ZQ_CLASS TransformChangedNotifier final : public EventNotifier {
protected:
    void OnChildrenChanged() override { Forward(Kind::OnChildrenChanged); }
    void OnParentChanged() override { Forward(Kind::OnParentChanged); }
    void OnBeforeParentChanged() override { Forward(Kind::OnBeforeParentChange); }
};

/// Forwards every scene load while it lives, whichever scene its object is in.
class ZQ_CLASS LevelLoadNotifier final : public EventNotifier {
public:
    LevelLoadNotifier();

protected:
    void OnTeardown() override;

private:
    void Loaded(Engine::Scene scene, Engine::LoadSceneMode mode);
};

class ZQ_CLASS RenderNotifier final : public EventNotifier {
public:
    void OnBeforeCull() { Forward(Kind::OnBeforeCull); }
    void OnBeforeRender() { Forward(Kind::OnBeforeRender); }
    void OnImageRendered(const Engine::Value& source, const Engine::Value& destination) {
        Forward(Kind::OnImageRendered, {source, destination});
    }
    void OnBeforeObjectRender() { Forward(Kind::OnBeforeObjectRender); }
    void OnSceneRendered() { Forward(Kind::OnSceneRendered); }
    void OnAfterRender() { Forward(Kind::OnAfterRender); }
};

class ZQ_CLASS VisibleNotifier final : public EventNotifier {
public:
    void OnHidden() { Forward(Kind::OnHidden); }
    void OnShown() { Forward(Kind::OnShown); }
};

class ZQ_CLASS ParticleCollisionNotifier final : public EventNotifier {
public:
    void OnParticleHit(const Engine::Ref<Engine::SceneObject>& other) {
        Forward(Kind::OnParticleHit, {Engine::Value(other)});
    }
};

class ZQ_CLASS ControllerColliderNotifier final : public EventNotifier {
public:
    void OnControllerHit(const Engine::Value& hit) { Forward(Kind::OnControllerHit, {hit}); }
};

class ZQ_CLASS ApplicationNotifier final : public EventNotifier {
protected:
    void OnFocusChanged(bool hasFocus) override { Forward(Kind::OnFocusChanged, {Engine::Value(hasFocus)}); }
    void OnPauseChanged(bool isPaused) override { Forward(Kind::OnPauseChanged, {Engine::Value(isPaused)}); }
    void OnQuit() override { Forward(Kind::OnQuit); }
};

class ZQ_CLASS AnimatorNotifier final : public EventNotifier {
public:
    void OnInverseKinematics(int layerIndex) {
        Forward(Kind::OnInverseKinematics, {Engine::Value(layerIndex)});
    }
    void OnRootMotion() { Forward(Kind::OnRootMotion); }
};

class ZQ_CLASS UIBehaviourNotifier final : public EventNotifier {
public:
    void OnRectSizeChanged() { Forward(Kind::OnRectSizeChanged); }
    void OnCanvasGroupChanged() { Forward(Kind::OnCanvasGroupChanged); }
    void OnCanvasHierarchyChanged() { Forward(Kind::OnCanvasHierarchyChanged); }
    void OnAnimationApplied() { Forward(Kind::OnAnimationApplied); }
};

/// The notifier that delivers a kind, or none for the binder's own kinds 0 to 10.
const Engine::Type* NotifierTypeOf(LuaFramework::LuaClassFunc kind);

} // namespace ZqPlugins::ScriptBinding
