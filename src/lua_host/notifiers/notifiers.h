/*
 * Declares thin components that turn engine callbacks into script events through the two `Forward`
 * overloads of their base. A callback without data takes the overload that keeps its resolved
 * call, while one with a braced list of values goes through the binder's proxy each time.
 * `NotifierTypeOf` tells which component a kind needs, so a new kind has to fit both a class here
 * and the table behind that function.
 */
#pragma once

#include "input/event_handlers.h"
#include "input/pointer_event_data.h"
#include "lua_host/notifiers/event_notifier.h"
#include "physics/collider.h"
#include "physics/collision.h"
#include "scene/scene_manager.h"

/// The notifiers, one per group of event kinds. Each receiving operation forwards its call, with its values
/// unchanged, as the kind of the same name. The engine's pointer, selection and collision calls arrive
/// through its own interfaces; the others through the operations named after their kinds, with data of any
/// kind.
namespace ZqPlugins::ScriptBinding {

using Kind = LuaFramework::LuaClassFunc;

// Passes no time to the script. While its call stays resolved, a tick builds no list of values.
class ZQ_CLASS UpdateNotifier final : public EventNotifier {
protected:
    void Tick() override { Forward(Kind::Tick); }
};

class ZQ_CLASS FixedUpdateNotifier final : public EventNotifier {
protected:
    // The script gets no step length with this kind.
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
    // Each of the two names takes its own type of value, an integer here and a string below.
    void OnKeyFrameI(int value) { Forward(Kind::OnKeyFrameI, {Engine::Value(value)}); }
    void OnKeyFrameS(const std::string& value) { Forward(Kind::OnKeyFrameS, {Engine::Value(value)}); }
};

// `AnimatorEventDispatcher` looks this component up on the animator's object and calls it
// directly. The first value is that dispatcher, through which the script reaches the action and
// the parameters set on the state.
class ZQ_CLASS AnimatorEventNotifiler final : public EventNotifier {
public:
    // The dispatcher gives the hash of the state's short name here.
    void OnAnimatorStateEnter(const Engine::Value& dispatcher, int stateHash, float speed) {
        Forward(Kind::OnAnimatorStateEnter, {dispatcher, Engine::Value(stateHash), Engine::Value(speed)});
    }
    // The dispatcher gives the hash of the full path here, so a script cannot pair an exit with
    // its entry by comparing the two numbers.
    void OnAnimatorStateExit(const Engine::Value& dispatcher, int stateHash) {
        Forward(Kind::OnAnimatorStateExit, {dispatcher, Engine::Value(stateHash)});
    }
};

// Raises whichever of the six calls arrives, without asking whether the script declares that kind;
// that is left to the proxy.
class ZQ_CLASS PointerEventNotifier final : public EventNotifier,
                                            public Engine::IPointerClickHandler,
                                            public Engine::IPointerDownHandler,
                                            public Engine::IPointerUpHandler,
                                            public Engine::IPointerEnterHandler,
                                            public Engine::IPointerExitHandler,
                                            public Engine::IScrollHandler {
public:
    void OnPointerClick(Engine::PointerEventData& data) override {
        Forward(Kind::OnPointerClick, {Engine::Value(data)});
    }
    void OnPointerDown(Engine::PointerEventData& data) override {
        Forward(Kind::OnPointerDown, {Engine::Value(data)});
    }
    void OnPointerUp(Engine::PointerEventData& data) override {
        Forward(Kind::OnPointerUp, {Engine::Value(data)});
    }
    void OnPointerEnter(Engine::PointerEventData& data) override {
        Forward(Kind::OnPointerEnter, {Engine::Value(data)});
    }
    void OnPointerExit(Engine::PointerEventData& data) override {
        Forward(Kind::OnPointerExit, {Engine::Value(data)});
    }
    void OnScroll(Engine::PointerEventData& data) override { Forward(Kind::OnScroll, {Engine::Value(data)}); }
};

// Takes its data as a ready `Value` and hands it on unread, so it depends on no event data type.
class ZQ_CLASS AxisEventNotifier final : public EventNotifier {
public:
    void OnMove(const Engine::Value& data) { Forward(Kind::OnMove, {data}); }
};

class ZQ_CLASS DragEventNotifier final : public EventNotifier,
                                         public Engine::IInitializePotentialDragHandler,
                                         public Engine::IBeginDragHandler,
                                         public Engine::IDragHandler,
                                         public Engine::IDropHandler,
                                         public Engine::IEndDragHandler {
public:
    // The kind has a shorter name than the operation: `OnInitializePotentialDrag` raises
    // `OnPotentialDrag`, which is also the kind that opens this group in the lookup table.
    void OnInitializePotentialDrag(Engine::PointerEventData& data) override {
        Forward(Kind::OnPotentialDrag, {Engine::Value(data)});
    }
    void OnBeginDrag(Engine::PointerEventData& data) override {
        Forward(Kind::OnBeginDrag, {Engine::Value(data)});
    }
    void OnDrag(Engine::PointerEventData& data) override { Forward(Kind::OnDrag, {Engine::Value(data)}); }
    void OnDrop(Engine::PointerEventData& data) override { Forward(Kind::OnDrop, {Engine::Value(data)}); }
    void OnEndDrag(Engine::PointerEventData& data) override {
        Forward(Kind::OnEndDrag, {Engine::Value(data)});
    }
};

// The lookup table opens this group with `OnSubmit`, though `OnCancel` stands first here. The
// numeric order of the kinds decides the lookup, not the order of the methods.
class ZQ_CLASS BaseEventNotifier final : public EventNotifier,
                                         public Engine::ICancelHandler,
                                         public Engine::IDeselectHandler,
                                         public Engine::ISelectHandler,
                                         public Engine::ISubmitHandler,
                                         public Engine::IUpdateSelectedHandler {
public:
    void OnCancel(Engine::BaseEventData& data) override { Forward(Kind::OnCancel, {Engine::Value(data)}); }
    void OnDeselect(Engine::BaseEventData& data) override {
        Forward(Kind::OnDeselect, {Engine::Value(data)});
    }
    void OnSelect(Engine::BaseEventData& data) override { Forward(Kind::OnSelect, {Engine::Value(data)}); }
    void OnSubmit(Engine::BaseEventData& data) override { Forward(Kind::OnSubmit, {Engine::Value(data)}); }
    void OnUpdateSelected(Engine::BaseEventData& data) override {
        Forward(Kind::OnUpdateSelected, {Engine::Value(data)});
    }
};

// None of the seven carries a value, so they share the single call that the base keeps. When the
// kinds alternate, as with a drag between two `OnMouseOver` calls, the base resolves again at each
// change.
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

/// Hears the collisions of the colliders on its object while enabled.
class ZQ_CLASS CollisionNotifier final : public EventNotifier, public Engine::CollisionReceiver {
protected:
    // The script's names differ from the engine's: enter raises `OnCollisionBegin` and exit raises
    // `OnCollisionEnd`, while stay keeps its name.
    void OnCollisionEnter(const Engine::Collision& collision) override {
        Forward(Kind::OnCollisionBegin, {Engine::Value::From(collision)});
    }
    void OnCollisionStay(const Engine::Collision& collision) override {
        Forward(Kind::OnCollisionStay, {Engine::Value::From(collision)});
    }
    void OnCollisionExit(const Engine::Collision& collision) override {
        Forward(Kind::OnCollisionEnd, {Engine::Value::From(collision)});
    }
};

// Shares the receiver interface with `CollisionNotifier` but overrides only the trigger calls, so
// an object whose script wants both groups needs both components. The script gets the other
// collider alone, without contact data.
class ZQ_CLASS TriggerNotifier final : public EventNotifier, public Engine::CollisionReceiver {
protected:
    // Enter and exit become begin and end, as for collisions.
    void OnTriggerEnter(Engine::Collider& other) override {
        Forward(Kind::OnTriggerBegin, {Engine::Value(other)});
    }
    void OnTriggerStay(Engine::Collider& other) override {
        Forward(Kind::OnTriggerStay, {Engine::Value(other)});
    }
    void OnTriggerExit(Engine::Collider& other) override {
        Forward(Kind::OnTriggerEnd, {Engine::Value(other)});
    }
};

// Has no receiver interface, unlike `CollisionNotifier`, and overrides nothing. It forwards only
// what is called on it by these names, with the data already in a `Value`.
class ZQ_CLASS Collision2DNotifier final : public EventNotifier {
public:
    void OnCollisionBegin2D(const Engine::Value& collision) {
        Forward(Kind::OnCollisionBegin2D, {collision});
    }
    void OnCollisionStay2D(const Engine::Value& collision) { Forward(Kind::OnCollisionStay2D, {collision}); }
    void OnCollisionEnd2D(const Engine::Value& collision) { Forward(Kind::OnCollisionEnd2D, {collision}); }
};

// The script sees whatever type the caller wrapped in `other`.
class ZQ_CLASS Trigger2DNotifier final : public EventNotifier {
public:
    void OnTriggerBegin2D(const Engine::Value& other) { Forward(Kind::OnTriggerBegin2D, {other}); }
    void OnTriggerStay2D(const Engine::Value& other) { Forward(Kind::OnTriggerStay2D, {other}); }
    void OnTriggerEnd2D(const Engine::Value& other) { Forward(Kind::OnTriggerEnd2D, {other}); }
};

class ZQ_CLASS JointBreakNotifier final : public EventNotifier {
public:
    // The braces matter: a bare float would convert to the `number` of the other overload and take
    // the kept call instead of the proxy.
    void OnJointBreak(float breakForce) { Forward(Kind::OnJointBreak, {Engine::Value(breakForce)}); }
};

/// The guide and immediate-mode passes exist only in an editor, so it never forwards anything.
class ZQ_CLASS GizmosNotifier final : public EventNotifier {};

// Tells only that the hierarchy changed. No child or parent is passed, so a script has to look at
// the hierarchy itself.
class ZQ_CLASS TransformChangedNotifier final : public EventNotifier {
protected:
    void OnChildrenChanged() override { Forward(Kind::OnChildrenChanged); }
    void OnParentChanged() override { Forward(Kind::OnParentChanged); }
    // The kind lacks the final letter of the operation's name.
    void OnBeforeParentChanged() override { Forward(Kind::OnBeforeParentChange); }
};

/// Forwards every scene load while it lives, whichever scene its object is in.
class ZQ_CLASS LevelLoadNotifier final : public EventNotifier {
public:
    // Subscribes to the scene manager's load event, so the notifier hears loads from its
    // construction on, before `binder` is set. A load that comes that early is logged but not
    // forwarded.
    LevelLoadNotifier();

protected:
    // Ends the subscription made in the constructor.
    void OnTeardown() override;

private:
    void Loaded(Engine::Scene scene, Engine::LoadSceneMode mode);
};

class ZQ_CLASS RenderNotifier final : public EventNotifier {
public:
    void OnBeforeCull() { Forward(Kind::OnBeforeCull); }
    void OnBeforeRender() { Forward(Kind::OnBeforeRender); }
    // The only call of this group with values. It goes through the proxy and leaves the kept call
    // of the other kinds untouched.
    void OnImageRendered(const Engine::Value& source, const Engine::Value& destination) {
        Forward(Kind::OnImageRendered, {source, destination});
    }
    void OnBeforeObjectRender() { Forward(Kind::OnBeforeObjectRender); }
    void OnSceneRendered() { Forward(Kind::OnSceneRendered); }
    void OnAfterRender() { Forward(Kind::OnAfterRender); }
};

// The lookup table opens this group with `OnHidden`, so `OnShown` is delivered here only while its
// value lies above that and below `OnParticleHit`.
class ZQ_CLASS VisibleNotifier final : public EventNotifier {
public:
    void OnHidden() { Forward(Kind::OnHidden); }
    void OnShown() { Forward(Kind::OnShown); }
};

class ZQ_CLASS ParticleCollisionNotifier final : public EventNotifier {
public:
    // Gives the other object alone, without a point or a speed of the hit.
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
    // One kind serves both gaining and losing focus, and the flag tells them apart; pausing works
    // the same way.
    void OnFocusChanged(bool hasFocus) override { Forward(Kind::OnFocusChanged, {Engine::Value(hasFocus)}); }
    void OnPauseChanged(bool isPaused) override { Forward(Kind::OnPauseChanged, {Engine::Value(isPaused)}); }
    // Dropped like any other event when the binder is already gone by then.
    void OnQuit() override { Forward(Kind::OnQuit); }
};

class ZQ_CLASS AnimatorNotifier final : public EventNotifier {
public:
    // The layer index lets one script function serve several layers.
    void OnInverseKinematics(int layerIndex) {
        Forward(Kind::OnInverseKinematics, {Engine::Value(layerIndex)});
    }
    void OnRootMotion() { Forward(Kind::OnRootMotion); }
};

// The last group in the lookup table, which has no upper bound: every kind from
// `OnRectSizeChanged` up leads here. A group added behind it needs its own entry.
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
