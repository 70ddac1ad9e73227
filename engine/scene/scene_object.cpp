/*
 * Keeps the tree of scene objects: who is whose child, what is active and what is being destroyed.
 * The list that an object stands in, its parent's children or the roots of the world, holds the
 * owning reference, while `_parent` is a plain pointer back. Changes follow one pattern: the links
 * and flags are settled first, and component hooks run afterwards on copied lists, because a hook
 * may change the tree again. Destruction marks the whole subtree as dying, tears its components
 * down, and then unlinks and dismantles it.
 */
#include "scene/scene_object.h"

#include "runtime/console.h"
#include "runtime/main_thread.h"
#include "scene/world.h"

#include <algorithm>
#include <atomic>

namespace Engine {
namespace {

/// Walks of the tree are recursive, so its depth is bounded.
constexpr int MaxDepth = 256;

void RequireLiving(bool isLiving) {
    if (!isLiving) {
        throw InvalidOperationError("The scene object is being destroyed.");
    }
}

// Relaxed order is enough for the count, as no other data is published through it.
std::atomic<int> liveCount = 0;

/// Where `MoveAmongSiblings(index)` puts an object among `count` siblings: an index past the end, or below 0,
/// means last.
int SiblingTarget(int index, int count) {
    // Among 3 siblings, both 7 and -1 give 2.
    return index < 0 || index >= count ? count - 1 : index;
}

} // namespace

SceneObject::SceneObject(Detached, std::string name) {
    liveCount.fetch_add(1, std::memory_order_relaxed);
    SetName(std::move(name));
    const Ref<Transform> transform = New<Transform>();
    transform->_owner = this;
    _transform = transform.Get();
    // The transform is the first component, and `ReplaceTransform` relies on that.
    _components.push_back(transform);
}

SceneObject::SceneObject(std::string name) : SceneObject(Detached(), std::move(name)) {
    EnterScene(nullptr);
}

SceneObject::SceneObject(std::string name, Transform& parent) : SceneObject(Detached(), std::move(name)) {
    // The layer is copied once; a later change of the parent's does not reach the child.
    _layer = parent.sceneObject().Layer();
    EnterScene(parent);
}

SceneObject::~SceneObject() {
    liveCount.fetch_sub(1, std::memory_order_relaxed);
    for (const Ref<Component>& component : _components) {
        component.Stored()->Orphan();
    }
    // A child may be held elsewhere and outlive this object, which would leave its plain `_parent`
    // pointer dangling.
    for (const Ref<SceneObject>& child : _children) {
        child.Stored()->_parent = nullptr;
    }
}

int SceneObject::LiveCount() {
    return liveCount.load(std::memory_order_relaxed);
}

Ref<SceneObject> SceneObject::MakeDetached(std::string name, SceneObject* parent) {
    const Ref<SceneObject> object = Own(new SceneObject(Detached(), std::move(name)));
    // Checked before linking, so a refused parent is left unchanged. `_isInScene` stays false, so
    // without a parent the object enters no list and lives by the returned reference.
    object->CheckCanBecomeChildOf(parent);
    object->Link(parent);
    return object;
}

Ref<SceneObject> SceneObject::Of(const Ref<EngineObject>& member) {
    const Ref<SceneMember> inScene = member.As<SceneMember>();
    return inScene ? &inScene->sceneObject() : nullptr;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const bool startsAtRoot = path.starts_with('/');
    path.remove_prefix(startsAtRoot);
    const std::string_view first = path.substr(0, path.find('/'));
    // "a/b/c" splits into "a" and "b/c". For "a" alone the start is cut from 2 to 1, which gives
    // an empty rest where `substr` would otherwise throw.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    for (const Ref<SceneObject>& start : startsAtRoot ? World::Get().roots : World::Get().AllObjects()) {
        const Ref<Transform> found = start->Name() == first ? start->transform().Find(rest) : nullptr;
        // An inactive match does not end the search; the next object with the first name is tried.
        if (found && found->sceneObject().ActiveInHierarchy()) {
            return found->sceneObject();
        }
    }
    return nullptr;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    const std::vector<Ref<SceneObject>> tagged = FindAllWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> objects = World::Get().AllObjects();
    std::erase_if(objects, [&](const Ref<SceneObject>& object) {
        return !object->ActiveInHierarchy() || object->Tag() != tag;
    });
    return objects;
}

std::vector<Ref<Component>> SceneObject::FindComponents(const Type& type, bool includeInactive) {
    std::vector<Ref<Component>> found;
    for (const Ref<SceneObject>& root : World::Get().roots) {
        if (includeInactive || root->ActiveSelf()) {
            std::ranges::move(root->GetComponentsInChildren(type, includeInactive),
                              std::back_inserter(found));
        }
    }
    return found;
}

SceneObject& SceneObject::sceneObject() const {
    if (IsDestroyed()) {
        Detail::ThrowEmptyReference(true);
    }
    return const_cast<SceneObject&>(*this);
}

std::vector<Ref<SceneObject>> SceneObject::Subtree() {
    std::vector<Ref<SceneObject>> objects;
    const auto collect = [&](const auto& self, SceneObject& object) -> void {
        // The references keep the objects in memory while a caller runs hooks that may destroy
        // some of them.
        objects.emplace_back(object);
        for (const Ref<SceneObject>& child : object._children) {
            self(self, *child);
        }
    };
    collect(collect, *this);
    return objects;
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    if (!type.IsA(TypeOf<Component>())) {
        throw ArgumentError(type.FullName() + " is not a component.");
    }
    return Attach(type.CreateInstance().As<Component>());
}

Ref<Component> SceneObject::Attach(Ref<Component> fresh) {
    const Ref<Component> component = AttachForLoading(fresh);
    // A transform that was not needed comes back as the object's existing one, which has had its
    // hooks already.
    if (component == fresh) {
        // Guarded, so that a throwing hook does not keep the component from being refreshed.
        Guarded([&] { component->OnAttach(); });
        component.Stored()->Refresh();
    }
    return component;
}

Ref<Component> SceneObject::AttachForLoading(Ref<Component> component) {
    // `DestroyNow` collects the components before it marks the object as dying, so one added later
    // would miss its teardown.
    RequireLiving(!_isDying);
    if (Ref<Transform> transform = component.As<Transform>()) {
        return ReplaceTransform(std::move(transform));
    }
    component->_owner = this;
    return _components.emplace_back(std::move(component));
}

Ref<Component> SceneObject::ReplaceTransform(Ref<Transform> replacement) {
    Transform& old = *_transform;
    // Adding a plain `Transform` to an object that has a derived kind keeps the derived one.
    if (old.GetType().IsA(replacement->GetType())) {
        return old;
    }

    // The position is read while the old transform still has its owner and is set once the new one
    // has it.
    const Vector3 position = old.LocalPosition();
    old.InvalidateWorld();
    old.Orphan();
    // Handed over and not dropped here, because `old` is still read below.
    MainThread::ReleaseLater(std::exchange(_components.front(), replacement));
    _transform = replacement.Get();
    replacement->_owner = this;
    replacement->_localRotation = old._localRotation;
    replacement->_localScale = old._localScale;
    replacement->SetLocalPosition(position);
    return replacement;
}

void SceneObject::FinishLoading() {
    const std::vector<Ref<Component>> components = GetComponentsInChildren<Component>(true);
    // Each `OnAttach` in the subtree runs before the first `OnFieldsLoaded`, so the latter can
    // count on attached neighbours. A hook may destroy a component further on, hence the check.
    for (const auto hook : {&Component::OnAttach, &Component::OnFieldsLoaded}) {
        for (const Ref<Component>& component : components) {
            if (component) {
                (component.Get()->*hook)();
            }
        }
    }
}

void SceneObject::EnterScene(const Ref<Transform>& parent, const Transform* poseSource) {
    SceneObject* parentObject = parent ? &parent->sceneObject() : nullptr;
    // Comes before any change, so a refused parent leaves the object as it was.
    CheckCanBecomeChildOf(parentObject);
    // The flags must be set before `Link`, which reads this object's to choose its list. Under a
    // template parent the subtree stays a template.
    for (const Ref<SceneObject>& object : Subtree()) {
        object->_isInScene = !parentObject || parentObject->_isInScene;
    }
    Link(parentObject);
    if (poseSource) {
        // The source's local position is relative to its own parent, so the two are passed
        // together.
        _transform->RestoreWorldPose(poseSource->LocalPosition(), poseSource->ParentTransform());
    }
    // Sent before the activity is refreshed, so components that have not been created yet, other
    // than transforms, do not hear it.
    Tell(&Component::OnParentChanged, SearchScope::Children);
    RefreshActivity();
    if (parent) {
        parentObject->Tell(&Component::OnChildrenChanged, SearchScope::Self);
    }
}

void SceneObject::ReleaseChildrenIntoScene() {
    std::vector<Ref<Component>> affected;
    for (const Ref<SceneObject>& root : std::exchange(_children, {})) {
        // `Link` needs the flag to find the list of roots, and `UpdateActivity` needs it to make
        // the objects active.
        for (const Ref<SceneObject>& object : root->Subtree()) {
            object->_isInScene = true;
        }
        root->Link(nullptr);
        root->UpdateActivity(affected);
    }
    for (const Ref<Component>& component : affected) {
        component.Stored()->Refresh();
    }
}

void SceneObject::SetActive(bool active) {
    // Under an inactive parent only this flag changes: `_activeInHierarchy` stays false and no
    // component is refreshed.
    if (std::exchange(_activeSelf, active) != active) {
        RefreshActivity();
    }
}

void SceneObject::RefreshActivity() {
    // All flags are settled before the first hook runs, so hooks may change them again.
    std::vector<Ref<Component>> affected;
    UpdateActivity(affected);
    for (const Ref<Component>& component : affected) {
        component.Stored()->Refresh();
    }
}

void SceneObject::UpdateActivity(std::vector<Ref<Component>>& affected) {
    const bool active = _activeSelf && _isInScene && !_isDying && (!_parent || _parent->_activeInHierarchy);
    // What is below depends on this object only through this flag, so if it is unchanged the walk
    // can stop. A child that is switched off itself also ends the walk, and its components are not
    // listed.
    if (std::exchange(_activeInHierarchy, active) == active) {
        return;
    }
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (const Ref<SceneObject>& child : _children) {
        child->UpdateActivity(affected);
    }
}

void SceneObject::Tell(void (Component::*hook)(), SearchScope scope) {
    if (IsDestroyed()) {
        return;
    }
    const bool isDeep = scope == SearchScope::Children;
    // Both choices yield a copy, so a hook may add or remove components during the loop.
    for (const Ref<Component>& component : isDeep ? GetComponentsInChildren<Component>(true) : _components) {
        // A transform is told even if it was never created; other components must have been.
        const bool listens =
            component && (component->_isCreated || component.Get() == component->_owner->_transform);
        if (listens && !component->_isDying) {
            Guarded([&] { (component.Get()->*hook)(); });
        }
    }
}

void SceneObject::CheckCanBecomeChildOf(const SceneObject* parent) const {
    RequireLiving(!_isDying && !(parent && parent->_isDying));
    // Counts the levels of the joined tree. A subtree of height 3 fits under a parent on level
    // 253, making 256, but throws under one on level 254. Without a parent the loop does not run,
    // so the height is not needed.
    int depth = parent ? Height() : 0;
    for (const SceneObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw ArgumentError(Name() + " cannot become a child of itself.");
        }
        if (++depth > MaxDepth) {
            throw RangeError("Scene objects are nested too deeply.");
        }
    }
}

int SceneObject::Height() const {
    int below = 0;
    for (const Ref<SceneObject>& child : _children) {
        below = std::max(below, child->Height());
    }
    return below + 1;
}

void SceneObject::Reparent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent || _isDying) {
        return;
    }
    if (parent && parent->_isInScene != _isInScene) {
        throw ArgumentError(
            "A template and an object in the scene cannot be joined; instantiate the template.");
    }
    // `Unlink` removes the owning reference from the list, and the object must survive until
    // `Link` adds a new one.
    const Ref<SceneObject> keepAlive(this);
    CheckCanBecomeChildOf(parent);
    Tell(&Component::OnBeforeParentChanged, SearchScope::Children);
    // The hooks just run may have destroyed either object or moved the parent below this one, so
    // the first check no longer holds.
    CheckCanBecomeChildOf(parent);

    // Read after the hooks, which may have moved the object. The position belongs to this old
    // parent, and `RestoreWorldPose` needs both to work out the new pose.
    const Ref<SceneObject> oldParent(_parent);
    const Vector3 position = _transform->LocalPosition();
    Unlink();
    Link(parent);
    if (keepWorldPose) {
        _transform->RestoreWorldPose(position, oldParent ? oldParent->_transform : nullptr);
    }
    Tell(&Component::OnParentChanged, SearchScope::Children);
    RefreshActivity();
    // Either can be none, when the object was or becomes a root.
    for (const Ref<SceneObject>& changed : {oldParent, Ref<SceneObject>(parent)}) {
        if (changed) {
            changed->Tell(&Component::OnChildrenChanged, SearchScope::Self);
        }
    }
}

void SceneObject::Link(SceneObject* parent) {
    _parent = parent;
    // The object becomes the last sibling. A detached root has no list and is just given its null
    // parent.
    if (auto* siblings = Siblings()) {
        siblings->emplace_back(this);
    }
    _transform->InvalidateWorld();
}

// The object must be in its list, since the position found is used unchecked. `base()` points one
// past the element found, hence the step back.
void SceneObject::Unlink() {
    if (auto* siblings = Siblings()) {
        // Searched from the end, where the objects that come and go usually are.
        siblings->erase(std::find(siblings->rbegin(), siblings->rend(), Ref<SceneObject>(this)).base() - 1);
    }
    _parent = nullptr;
}

// The parent decides before the scene flag does, so a child is never listed among the roots.
std::vector<Ref<SceneObject>>* SceneObject::Siblings() const {
    if (_parent) {
        return &_parent->_children;
    }
    return _isInScene ? &World::Get().roots : nullptr;
}

int SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? IndexOf(*siblings, Ref<SceneObject>(sceneObject())) : 0;
}

bool SceneObject::Reorder(int index) {
    auto* siblings = Siblings();
    if (!siblings) {
        return false;
    }
    const auto from = siblings->begin() + SiblingIndex();
    const auto to = siblings->begin() + SiblingTarget(index, CountOf(*siblings));
    if (from == to) {
        return false;
    }
    // Only the stretch between the two places shifts. In a b c d, moving b to 3 gives a c d b, and
    // moving d to 1 gives a d b c.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    return true;
}

void SceneObject::MoveAmongSiblings(int index) {
    if (Reorder(index) && _parent) {
        _parent->Tell(&Component::OnChildrenChanged, SearchScope::Self);
    }
}

bool SceneObject::MoveAmongSiblingsQuietly(int index) {
    // Under a parent the answer is true just when the object already stands at the target, so that
    // there is nothing to tell.
    if (_parent) {
        // A new order among a parent's children tells its components, which scripts may be.
        return SiblingTarget(index, CountOf(_parent->_children)) == SiblingIndex();
    }
    // The roots of the scene tell nobody, and a detached object has no siblings.
    if (_isInScene) {
        Reorder(index);
    }
    return true;
}

void SceneObject::DestroyNow() {
    // Ends a second call, such as one from a hook that runs during the destruction.
    if (_isDying) {
        return;
    }
    // Both lists are taken before any hook runs, and hold what they list. They also keep this
    // object in memory once `Unlink` has dropped the scene's reference.
    const std::vector<Ref<SceneObject>> objects = Subtree();
    const std::vector<Ref<Component>> components = GetComponentsInChildren<Component>(true);
    // The whole subtree is marked before the first hook, so hooks can neither add components or
    // children to it nor make it active again.
    for (const Ref<SceneObject>& object : objects) {
        object->_isDying = true;
    }
    // Components see their object turn inactive before they are torn down.
    RefreshActivity();
    for (const Ref<Component>& component : components) {
        component.Stored()->TearDown();
    }

    // A hook may have destroyed an ancestor, and this tree with it.
    if (IsDestroyed()) {
        return;
    }
    const Ref<SceneObject> oldParent(_parent);
    Unlink();
    for (const Ref<SceneObject>& object : objects) {
        object.Stored()->Dismantle();
    }
    // Told last, when the child is already gone from the parent's list.
    if (oldParent) {
        oldParent->Tell(&Component::OnChildrenChanged, SearchScope::Self);
    }
}

void SceneObject::Dismantle() {
    // The list is emptied first, so nothing reached from `Orphan` finds these components on the
    // object.
    for (Ref<Component>& component : std::exchange(_components, {})) {
        component.Stored()->Orphan();
        MainThread::ReleaseLater(std::move(component));
    }
    _children.clear();
    _parent = nullptr;
    _transform = nullptr;
    MarkDestroyed();
    // Methods further up the stack may still be running on this object, so its last reference must
    // not go here.
    MainThread::ReleaseLater(Ref<SceneObject>(this));
}

} // namespace Engine
