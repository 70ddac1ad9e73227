/*
 * Holds the notifier bodies that do more than a plain forward, and the table that leads from an
 * event kind to the notifier type that delivers it.
 */
#include "lua_host/notifiers/notifiers.h"

#include "runtime/console.h"
#include "scene/time.h"

#include <array>

namespace ZqPlugins::ScriptBinding {

using namespace Engine;

void LateUpdateNotifier::LateTick() {
    // A bare number selects the overload that keeps its resolved call, so no list of values is
    // built while that call stays valid.
    Forward(Kind::LateTick, Time::DeltaTime());
}

LevelLoadNotifier::LevelLoadNotifier() {
    SceneManager::SceneLoaded += {this, &LevelLoadNotifier::Loaded};
}

void LevelLoadNotifier::OnTeardown() {
    // Names the same object and method as the constructor did. Without this the event would keep a
    // handler on a notifier that is gone.
    SceneManager::SceneLoaded -= {this, &LevelLoadNotifier::Loaded};
}

void LevelLoadNotifier::Loaded(Scene scene, LoadSceneMode mode) {
    Console::Log("LevelLoadNotifier OnSceneLoaded:" + Value::From(scene).ToString() +
                 " mode:" + Value(mode).ToString());
    // The scene and the mode go to the console line only; the script gets the kind without values.
    Forward(Kind::OnSceneLoaded);
}

namespace {

/// The first kind of each group, with its notifier; a group runs to the next one's first kind.
struct Group {
    Kind first;
    // A function rather than the type itself, so that the table can be constant and a type is
    // asked for only at lookup.
    const Type& (*type)();
};

// The entries must stand in ascending order of their first kinds, because the lookup keeps the
// last one that fits.
constexpr Group Groups[] = {
    {Kind::Tick, &TypeOf<UpdateNotifier>},
    {Kind::PhysicsTick, &TypeOf<FixedUpdateNotifier>},
    {Kind::LateTick, &TypeOf<LateUpdateNotifier>},
    {Kind::OnKeyFrameI, &TypeOf<AnimationEventNotifier>},
    {Kind::OnAnimatorStateEnter, &TypeOf<AnimatorEventNotifiler>},
    {Kind::OnPointerClick, &TypeOf<PointerEventNotifier>},
    {Kind::OnMove, &TypeOf<AxisEventNotifier>},
    {Kind::OnPotentialDrag, &TypeOf<DragEventNotifier>},
    {Kind::OnSubmit, &TypeOf<BaseEventNotifier>},
    {Kind::OnMouseDown, &TypeOf<MouseNotifiler>},
    {Kind::OnCollisionBegin, &TypeOf<CollisionNotifier>},
    {Kind::OnTriggerBegin, &TypeOf<TriggerNotifier>},
    {Kind::OnCollisionStay2D, &TypeOf<Collision2DNotifier>},
    {Kind::OnTriggerBegin2D, &TypeOf<Trigger2DNotifier>},
    {Kind::OnJointBreak, &TypeOf<JointBreakNotifier>},
    {Kind::OnDrawGuides, &TypeOf<GizmosNotifier>},
    {Kind::OnChildrenChanged, &TypeOf<TransformChangedNotifier>},
    {Kind::OnSceneLoaded, &TypeOf<LevelLoadNotifier>},
    {Kind::OnBeforeCull, &TypeOf<RenderNotifier>},
    {Kind::OnHidden, &TypeOf<VisibleNotifier>},
    {Kind::OnParticleHit, &TypeOf<ParticleCollisionNotifier>},
    {Kind::OnControllerHit, &TypeOf<ControllerColliderNotifier>},
    {Kind::OnFocusChanged, &TypeOf<ApplicationNotifier>},
    {Kind::OnInverseKinematics, &TypeOf<AnimatorNotifier>},
    {Kind::OnRectSizeChanged, &TypeOf<UIBehaviourNotifier>},
};

} // namespace

const Type* NotifierTypeOf(Kind kind) {
    const Type* found = nullptr;
    // Runs through the whole table without stopping: `OnPointerClick` fits the first six entries
    // and ends with `PointerEventNotifier`. A kind below `Tick` fits none and gives null.
    for (const Group& group : Groups) {
        if (kind >= group.first) {
            found = &group.type();
        }
    }
    return found;
}

} // namespace ZqPlugins::ScriptBinding
