/*
 * Runs the scene's colliders and rigid bodies in a Bullet world and brings the outcome back to the
 * components. Components add and remove themselves, which only marks the actors stale; the next
 * `Step` builds them all again from the two lists. A step then pushes poses, velocities and forces
 * into the library, simulates, pulls the results out and reports the contacts, in that order. Each
 * library object points back to its actor's list of colliders, and both contacts and rays find
 * their collider through it. The touches of the last step are kept, so that the next can tell
 * entering, staying and leaving apart.
 */
#include "physics/physics_scene.h"

#include "physics/collision.h"
#include "runtime/console.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <map>

namespace Engine {
namespace {

/// Points farther apart than this are near, not touching.
constexpr float ContactDistance = 0.01f;
// The library takes a mass of 0 for a body that does not move, so a body that must move gets at
// least this.
constexpr float MinMass = 0.001f;
/// Overlapping pairs of bodies that one step handles at most. Every pair costs its own contact cache, so
/// bodies heaped at one spot would otherwise cost memory as the square of their count.
constexpr int MaxOverlappingPairs = 16384;
/// How far a single shape may sit from its body's frame and still be the body's shape itself.
constexpr float PlacementTolerance = 1e-6f;

btVector3 ToBullet(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}

Vector3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

btQuaternion ToBullet(Quaternion rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

Quaternion FromBullet(const btQuaternion& rotation) {
    return {rotation.x(), rotation.y(), rotation.z(), rotation.w()};
}

Vector3 Absolute(Vector3 vector) {
    return {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)};
}

/// A turned body reads its scale back with rounding noise, which must not rebuild it, and so wake it, every
/// step.
bool IsSameScale(Vector3 scale, Vector3 built) {
    // Relative for large scales, absolute for those below 1: a part built at scale 100 may differ
    // by 0.001, one built at 0.5 by 0.00001.
    constexpr float Tolerance = 1e-5f;
    const Vector3 difference = Absolute(scale - built);
    return std::max({difference.x, difference.y, difference.z}) <=
           Tolerance * std::max({built.x, built.y, built.z, 1.0f});
}

/// Where two surfaces touch, they rub and bounce by the average of theirs.
btScalar Average(const btCollisionObject* a, const btCollisionObject* b,
                 btScalar (btCollisionObject::*read)() const) {
    // Friction of 0.6 against 0.2 gives 0.4.
    return ((a->*read)() + (b->*read)()) / 2;
}

/// The mapping that keeps damping below 1 for any drag.
float Damping(float drag) {
    // No drag gives 0, a drag of 1 gives 0.5 and a drag of 3 gives 0.75.
    return drag / (1 + drag);
}

// A component that is not a behaviour has no enabled state to ask for, so its object being active
// is enough.
bool Hears(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour ? behaviour->IsActiveAndEnabled() : component.sceneObject().ActiveInHierarchy();
}

/// The receivers on the collider's object and on the object of its body, each once.
std::vector<std::pair<Ref<Component>, CollisionReceiver*>> ReceiversOf(const Collider& collider) {
    // Gathered in full before the caller runs a hook, so a component that a hook adds does not
    // hear the same event.
    std::vector<std::pair<Ref<Component>, CollisionReceiver*>> receivers;
    const auto gather = [&](const SceneObject& object) {
        for (const Ref<Component>& component : object.Components()) {
            auto* receiver = dynamic_cast<CollisionReceiver*>(component.Get());
            // A collider on the same object as its body has that object gathered twice; this keeps
            // its receivers from hearing everything twice.
            const bool isNew =
                std::ranges::none_of(receivers, [&](const auto& known) { return known.second == receiver; });
            if (receiver && isNew && Hears(*component)) {
                receivers.emplace_back(component, receiver);
            }
        }
    };
    gather(collider.sceneObject());
    if (const Ref<Rigidbody> body = collider.AttachedRigidbody()) {
        gather(body->sceneObject());
    }
    return receivers;
}

// `BuildActor` stores the pointer, and the cast must name exactly the type stored there. The list
// lives inside an actor, which is held by pointer and so does not move when `_actors` grows.
const std::vector<Collider*>& PartsOf(const btCollisionObject& object) {
    return *static_cast<const std::vector<Collider*>*>(object.getUserPointer());
}

/// The collider of a part of a shape, or none for a body without colliders.
Collider* PartAt(const std::vector<Collider*>& parts, int child) {
    if (parts.empty()) {
        return nullptr;
    }
    // A body whose shape is a single box has one part, so whatever index the library gives for it,
    // -1 included, lands on that part. With three parts, -1 gives the first and 7 the last.
    return parts[static_cast<std::size_t>(std::clamp(child, 0, static_cast<int>(parts.size()) - 1))];
}

using Pair = std::pair<Collider*, Collider*>;

/// Of a kind that the library is given a shape for.
bool IsShaped(const Collider& collider) {
    // Must accept no kind that `BuildActor` skips: a collider on its own would otherwise end up as
    // an actor with neither a body nor a part, and `Frame` would have nothing to read.
    return dynamic_cast<const BoxCollider*>(&collider) != nullptr;
}

/// Lets the library keep no more than `MaxOverlappingPairs` overlapping pairs; a new pair beyond them is
/// left apart, and noted.
class PairBound final : public btOverlapFilterCallback {
public:
    explicit PairBound(btOverlappingPairCache& cache) : _cache(cache) {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // A filter callback takes the place of the library's own test of groups and masks, so that
        // test is repeated here.
        const bool collides = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                              (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        // The lookup comes last, so it is paid for only when the cache is full. A pair that the
        // cache already holds passes even then: the bound turns away new pairs and does not break
        // up old ones.
        if (!collides || _cache.getNumOverlappingPairs() < MaxOverlappingPairs || _cache.findPair(a, b)) {
            return collides;
        }
        _refused = true;
        return false;
    }

    /// Whether a pair was left apart since the last call.
    bool TakeRefused() { return std::exchange(_refused, false); }

private:
    btOverlappingPairCache& _cache;
    // Mutable because the library's hook is const.
    mutable bool _refused = false;
};

/// Whether a shape placed so sits where its body's frame is, turned as it is.
bool IsInPlace(Vector3 offset, Quaternion turn) {
    // `turn.w` needs no test: in a unit quaternion whose x, y and z are near 0 it is near 1 or -1,
    // and both mean no turn.
    return offset.Magnitude() <= PlacementTolerance && std::abs(turn.x) <= PlacementTolerance &&
           std::abs(turn.y) <= PlacementTolerance && std::abs(turn.z) <= PlacementTolerance;
}

} // namespace

/// Two colliders that touch, and how.
struct PhysicsScene::Touching {
    // The one with the lower address, as `GatherTouches` orders them. Both are references, so that
    // `ReportContacts` can see when one is gone.
    Ref<Collider> first;
    Ref<Collider> second;
    /// As the first sees them.
    std::vector<ContactPoint> contacts;
    // What the contacts pushed the first with; the second got the same, reversed.
    Vector3 impulse;
};

// The order of the members matters: the world is built from the four above it and `pairBound` from
// the broadphase. Destruction runs the other way, so the world goes before what it points to.
struct PhysicsScene::Library {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairBound pairBound{*broadphase.getOverlappingPairCache()};
    /// Whether the step said that it left pairs apart, until one needs to leave none.
    bool saidPairsLeft = false;
    // The touches that the last step found, which `ReportContacts` compares with the new ones.
    std::map<Pair, Touching> touching;
};

/// One object of the library: a rigid body with its colliders, or a collider that stands on its own.
struct PhysicsScene::Actor {
    // Null for a collider that stands on its own; `parts` then holds exactly that collider.
    Rigidbody* body = nullptr;
    // Once built, the same index in `parts`, `partScales` and `shapes` means the same collider.
    std::vector<Collider*> parts;
    std::vector<Vector3> partScales;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCompoundShape compound;
    btEmptyShape empty;
    // Declared after the shapes, so that it is destroyed before the shapes it uses.
    std::unique_ptr<btRigidBody> object;
    // The pose that the library and the transform last agreed on. `PushPoses` takes any difference
    // from it as a move made from outside the simulation.
    Vector3 position;
    Quaternion rotation;

    Transform& Frame() const { return body ? body->transform() : parts.front()->transform(); }
    // Whether the simulation moves it. Kinematic bodies and lone colliders follow their transforms
    // instead.
    bool IsMoved() const { return body && !body->IsKinematic(); }
};

PhysicsScene& PhysicsScene::Get() {
    // Not destroyed at exit, so that components that go away during static destruction can still
    // remove themselves.
    static PhysicsScene& scene = *new PhysicsScene;
    return scene;
}

PhysicsScene::PhysicsScene() : _library(std::make_unique<Library>()) {
    _library->world.setGravity(ToBullet(_gravity));
    _library->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_library->pairBound);
    // These two callbacks are global to the library, not part of this world. They replace its
    // default, which multiplies the two values.
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return Average(a, b, &btCollisionObject::getFriction);
    };
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return Average(a, b, &btCollisionObject::getRestitution);
    };
    FrameLoop::On(FramePhase::Physics).Add([] { Get().Step(Time::FixedDeltaTime()); });
}

// Adding twice lists it once. Until the next step builds its actor, rays and contacts do not find
// it.
void PhysicsScene::Add(Collider& collider) {
    if (IndexOf(_colliders, &collider) < 0) {
        _colliders.push_back(&collider);
    }
    Invalidate();
}

void PhysicsScene::Remove(Collider& collider) {
    std::erase(_colliders, &collider);
    // The keys are plain pointers. A stale one could match a new collider at the same address,
    // whose first touch would then be reported as a stay. With the entry gone, no exit is reported
    // for the removed collider either.
    std::erase_if(_library->touching, [&](const auto& entry) {
        return entry.first.first == &collider || entry.first.second == &collider;
    });
    Detach([&](const Actor& actor) { return IndexOf(actor.parts, &collider) >= 0; });
}

void PhysicsScene::Add(Rigidbody& body) {
    if (IndexOf(_bodies, &body) < 0) {
        _bodies.push_back(&body);
    }
    Invalidate();
}

// The actor goes with all its colliders. These stay in `_colliders`, so the next build gives them
// a new owner or an actor each, and their touches are kept for that.
void PhysicsScene::Remove(Rigidbody& body) {
    std::erase(_bodies, &body);
    Detach([&](const Actor& actor) { return actor.body == &body; });
}

void PhysicsScene::Detach(const std::function<bool(const Actor&)>& holds) {
    // Nothing of the library may point at it once it is gone; the rest is built again at the next step.
    std::erase_if(_actors, [&](const std::unique_ptr<Actor>& actor) {
        if (!holds(*actor)) {
            return false;
        }
        // The world has to let go first: returning true makes `erase_if` destroy the actor, and
        // the object with it.
        _library->world.removeRigidBody(actor->object.get());
        return true;
    });
    Invalidate();
}

void PhysicsScene::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _library->world.setGravity(ToBullet(gravity));
    for (const auto& actor : _actors) {
        if (actor->IsMoved() && actor->body->UseGravity()) {
            actor->object->setGravity(ToBullet(gravity));
            // Gravity does nothing to a sleeping body, so one at rest would stay where it was
            // until something else woke it.
            actor->object->activate(true);
        }
    }
}

void PhysicsScene::Rebuild() {
    for (const auto& actor : _actors) {
        // The world holds plain pointers to the objects, so they leave it before `clear` destroys
        // them.
        _library->world.removeRigidBody(actor->object.get());
    }
    _actors.clear();
    std::map<Rigidbody*, Actor*> actorOfBody;
    // Bodies come first, so that every listed body has its actor by the time the colliders look
    // for theirs. A body without colliders gets one too, as it still falls and takes forces.
    for (Rigidbody* body : _bodies) {
        auto& actor = _actors.emplace_back(std::make_unique<Actor>());
        actor->body = body;
        actorOfBody[body] = actor.get();
    }
    for (Collider* collider : _colliders) {
        if (!IsShaped(*collider)) {
            continue;
        }
        // A trigger gets its own actor even under a rigid body, because the flag that turns off
        // contact response holds for a whole object and would stop the body's solid parts from
        // colliding.
        const Ref<Rigidbody> body = collider->IsTrigger() ? nullptr : collider->AttachedRigidbody();
        const auto owner = body ? actorOfBody.find(body.Get()) : actorOfBody.end();
        // Also missed when the collider's body is not in `_bodies`; the collider then stands on
        // its own.
        if (owner != actorOfBody.end()) {
            owner->second->parts.push_back(collider);
        } else {
            _actors.emplace_back(std::make_unique<Actor>())->parts.push_back(collider);
        }
    }
    for (const auto& actor : _actors) {
        BuildActor(*actor, actor->Frame());
    }
    _isStale = false;
}

void PhysicsScene::BuildActor(Actor& actor, Transform& frame) {
    actor.position = frame.Position();
    actor.rotation = frame.Rotation();
    // The library's frame has a position and a rotation but no scale. Scale therefore goes into
    // the box sizes and offsets, and this takes world directions into the frame.
    const Quaternion toFrame = Quaternion::Inverse(actor.rotation);
    // The parts stay in the order of the shape's children, which contacts and rays name them by.
    std::vector<Collider*> shaped;
    std::vector<btTransform> placements;
    for (Collider* part : actor.parts) {
        const auto* box = dynamic_cast<const BoxCollider*>(part);
        if (!box) {
            continue;
        }
        const Vector3 scale = Absolute(part->transform().LossyScale());
        // The library wants half extents: a size of (1, 2, 1) at scale (2, 1, 1) gives (1, 1,
        // 0.5). The scale is fixed into the shape, which is why `Step` watches for changes of it.
        auto shape = std::make_unique<btBoxShape>(ToBullet(Vector3::Scale(box->Size(), scale) / 2));
        const Vector3 center = box->Center();
        // Caps the margin and keeps a smaller one. The box's outer size does not change, since the
        // library takes the margin out of its inner extents.
        shape->setMargin(std::min(0.04f, shape->getMargin()));
        // With an unturned body at (5, 0, 0) and the box's centre at (5, 2, 0) in the world, the
        // offset is (0, 2, 0).
        const Vector3 offset = toFrame * (part->transform().TransformPoint(center) - actor.position);
        const Quaternion turn = toFrame * part->transform().Rotation();
        placements.emplace_back(ToBullet(turn), ToBullet(offset));
        actor.shapes.push_back(std::move(shape));
        actor.partScales.push_back(scale);
        shaped.push_back(part);
    }
    // Read while `parts` is still the list from `Rebuild`, which holds a collider whenever there
    // is no body.
    const bool wasTrigger = !actor.body && actor.parts.front()->IsTrigger();
    actor.parts = std::move(shaped);
    const bool hasShape = !actor.shapes.empty();
    // A single shape where the frame is is the body's shape itself: a compound would cost every pair that it
    // meets a compound's pair cache.
    const bool isPlain = actor.shapes.size() == 1 && IsInPlace(FromBullet(placements[0].getOrigin()),
                                                               FromBullet(placements[0].getRotation()));
    btCollisionShape* shape = &actor.empty;
    if (isPlain) {
        shape = actor.shapes[0].get();
    } else if (hasShape) {
        for (std::size_t index = 0; index < actor.shapes.size(); ++index) {
            actor.compound.addChildShape(placements[index], actor.shapes[index].get());
        }
        shape = &actor.compound;
    }

    // 0 tells the library that the simulation does not move this object.
    const float mass = actor.IsMoved() ? std::max(actor.body->Mass(), MinMass) : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (hasShape) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            // An empty shape has no inertia to work out, and zero inertia would keep torque from
            // turning the body. This is that of a solid cube with sides of 1: a mass of 3 gives
            // 0.5 about each axis.
            inertia = btVector3(1, 1, 1) * (mass / 6);
        }
    }
    // No motion state is given; `PushPoses` and `PullPoses` carry the poses instead.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(ToBullet(actor.rotation), ToBullet(actor.position));
    // The library keeps one friction and one restitution for a whole object, so the first
    // collider's material speaks for all of them. Without one, the values are the defaults of
    // `PhysicsMaterial`.
    const Ref<PhysicsMaterial> material = actor.parts.empty() ? nullptr : actor.parts.front()->Material();
    info.m_friction = material ? material->Friction() : 0.6f;
    info.m_restitution = material ? material->Bounciness() : 0;
    actor.object = std::make_unique<btRigidBody>(info);
    btRigidBody& object = *actor.object;
    // What contacts and rays find of it: the colliders, in the order of the shape's parts.
    object.setUserPointer(&actor.parts);

    int flags = object.getCollisionFlags();
    // Contacts are still found and reported, but they push nothing.
    if (wasTrigger || !hasShape) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (actor.body && actor.body->IsKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // The library must not put a kinematic body to sleep, as it moves by its transform and not
        // by forces.
        object.setActivationState(DISABLE_DEACTIVATION);
    }
    object.setCollisionFlags(flags);
    // Comes after the flags, because the library picks the collision group by them: two objects
    // that are static or kinematic make no pair. Comes before the body's own gravity is set,
    // because adding a body gives it the world's gravity.
    _library->world.addRigidBody(&object);
    if (actor.IsMoved()) {
        const Rigidbody& body = *actor.body;
        object.setDamping(Damping(body.Drag()), Damping(body.AngularDrag()));
        object.setGravity(body.UseGravity() ? ToBullet(_gravity) : btVector3(0, 0, 0));
        // Velocity lives in the `Rigidbody`, so it outlasts the object that a rebuild throws away.
        object.setLinearVelocity(ToBullet(body._velocity));
        object.setAngularVelocity(ToBullet(body._angularVelocity));
    }
}

void PhysicsScene::Step(float seconds) {
    if (_actors.empty() && !_isStale) {
        return;
    }
    // Looks for a changed scale only until the first one is found, since one is enough to rebuild
    // everything.
    for (const auto& actor : _actors) {
        for (std::size_t index = 0; index < actor->parts.size() && !_isStale; ++index) {
            _isStale = !IsSameScale(Absolute(actor->parts[index]->transform().LossyScale()),
                                    actor->partScales[index]);
        }
    }
    if (_isStale) {
        Rebuild();
    }
    PushPoses();
    // With 0 substeps the library takes one step of exactly `seconds`, without splitting it or
    // interpolating between steps.
    _library->world.stepSimulation(seconds, 0);
    SayIfPairsWereLeft();
    PullPoses();
    // Comes last, so that receivers see the poses and velocities after the step, and may change
    // the scene without disturbing the simulation.
    ReportContacts();
}

void PhysicsScene::SayIfPairsWereLeft() {
    // Reading clears the flag, so this has to run after every step. If steps 1, 2, 3 and 5 refuse
    // pairs, the warning comes at steps 1 and 5.
    const bool left = _library->pairBound.TakeRefused();
    if (left && !_library->saidPairsLeft) {
        Console::LogWarning("Physics: more than " + std::to_string(MaxOverlappingPairs) +
                            " pairs of bodies overlap; the step leaves the pairs beyond them apart");
    }
    _library->saidPairsLeft = left;
}

void PhysicsScene::PushPoses() {
    for (const auto& actor : _actors) {
        btRigidBody& object = *actor->object;
        const Transform& frame = actor->Frame();
        const Vector3 position = frame.Position();
        const Quaternion rotation = frame.Rotation();
        // Exact comparison works because `PullPoses` stores what the transform reads back. A body
        // that only the simulation moved compares equal and is not woken.
        if (position != actor->position || rotation != actor->rotation) {
            const btTransform pose(ToBullet(rotation), ToBullet(position));
            object.setWorldTransform(pose);
            // With both poses equal the library sees a jump, not a motion, and derives no velocity
            // from the distance.
            object.setInterpolationWorldTransform(pose);
            object.activate(true);
            actor->position = position;
            actor->rotation = rotation;
        }
        if (!actor->IsMoved()) {
            continue;
        }
        Rigidbody& body = *actor->body;
        // The component's velocity is the one that counts: the library's is overwritten before
        // each step and copied back after it. Setting it does not wake a sleeping body.
        object.setLinearVelocity(ToBullet(body._velocity));
        object.setAngularVelocity(ToBullet(body._angularVelocity));
        if (body._force != Vector3::Zero() || body._torque != Vector3::Zero() ||
            body._torqueImpulse != Vector3::Zero()) {
            // Taking the sums empties them, so each force acts for one step. The torque impulse
            // changes the angular velocity at once, so it has to come after the velocity is set
            // above, or it would be lost.
            object.applyCentralForce(ToBullet(std::exchange(body._force, {})));
            object.applyTorque(ToBullet(std::exchange(body._torque, {})));
            object.applyTorqueImpulse(ToBullet(std::exchange(body._torqueImpulse, {})));
            object.activate(true);
        }
        if (std::exchange(body._wantsWake, false)) {
            object.activate(true);
        }
        // Comes after every `activate`, so a body asked both to wake and to sleep goes into the
        // step asleep.
        if (std::exchange(body._wantsSleep, false)) {
            object.setActivationState(ISLAND_SLEEPING);
        }
    }
}

void PhysicsScene::PullPoses() {
    for (const auto& actor : _actors) {
        if (!actor->IsMoved()) {
            continue;
        }
        const btRigidBody& object = *actor->object;
        Rigidbody& body = *actor->body;
        body._velocity = FromBullet(object.getLinearVelocity());
        body._angularVelocity = FromBullet(object.getAngularVelocity());
        // The velocities are copied even for a sleeping body, but its pose has not changed, so its
        // transform is left alone.
        if (!object.isActive()) {
            continue;
        }
        const btTransform& pose = object.getWorldTransform();
        Transform& frame = actor->Frame();
        frame.SetPosition(FromBullet(pose.getOrigin()));
        frame.SetRotation(FromBullet(pose.getRotation()).Normalized());
        // Read back from the transform, not taken from `pose`: a trip through the parents can
        // round the values, and `PushPoses` would take the difference for a move.
        actor->position = frame.Position();
        actor->rotation = frame.Rotation();
    }
}

namespace {

Vector3 VelocityOf(const Collider& collider) {
    const Ref<Rigidbody> body = collider.AttachedRigidbody();
    return body ? body->Velocity() : Vector3::Zero();
}

} // namespace

// Tells the receivers of `self` about `other`. `touch` is recorded as its first collider sees it,
// and `isFirst` says whether that is `self`; if not, the normals, the impulse and the collider of
// each contact are turned round.
void PhysicsScene::Tell(Phase phase, Collider& self, Collider& other, const Touching& touch, bool isFirst) {
    // One trigger is enough to make it a trigger event for both sides.
    if (self.IsTrigger() || other.IsTrigger()) {
        for (const auto& [component, receiver] : ReceiversOf(self)) {
            Guarded([&] {
                phase == Phase::Enter  ? receiver->OnTriggerEnter(other)
                : phase == Phase::Stay ? receiver->OnTriggerStay(other)
                                       : receiver->OnTriggerExit(other);
            });
        }
        return;
    }
    // If `self` falls at (0, -3, 0) and `other` is still, the relative velocity is (0, 3, 0). The
    // contacts are copied, so turning them round leaves the record as it was.
    Collision collision{&other, other.AttachedRigidbody(), VelocityOf(other) - VelocityOf(self),
                        isFirst ? touch.impulse : -touch.impulse, touch.contacts};
    if (!isFirst) {
        for (ContactPoint& contact : collision.contacts) {
            contact.normal = -contact.normal;
            std::swap(contact.thisCollider, contact.otherCollider);
        }
    }
    for (const auto& [component, receiver] : ReceiversOf(self)) {
        Guarded([&] {
            phase == Phase::Enter  ? receiver->OnCollisionEnter(collision)
            : phase == Phase::Stay ? receiver->OnCollisionStay(collision)
                                   : receiver->OnCollisionExit(collision);
        });
    }
}

// Groups the library's contact points by pair of colliders, not by pair of bodies: a body of two
// boxes lying on one floor gives two entries.
std::map<std::pair<Collider*, Collider*>, PhysicsScene::Touching> PhysicsScene::GatherTouches() const {
    std::map<Pair, Touching> touching;
    btDispatcher& dispatcher = *_library->world.getDispatcher();
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
        const auto& partsA = PartsOf(*manifold.getBody0());
        const auto& partsB = PartsOf(*manifold.getBody1());
        for (int point = 0; point < manifold.getNumContacts(); ++point) {
            const btManifoldPoint& contact = manifold.getContactPoint(point);
            Collider* a = PartAt(partsA, contact.m_index0);
            Collider* b = PartAt(partsB, contact.m_index1);
            // The library also keeps points whose surfaces are still a little apart. At 0.004 a
            // point counts, at 0.015 it does not, and an overlap, such as -0.02, does.
            if (!a || !b || contact.getDistance() > ContactDistance) {
                continue;
            }
            // The normal points from b to a.
            Vector3 normal = FromBullet(contact.m_normalWorldOnB);
            // The library may name the two bodies in either order. Sorting by address gives a pair
            // the same key in every step, and the normal turns with the swap.
            if (b < a) {
                std::swap(a, b);
                normal = -normal;
            }
            Touching& touch = touching[{a, b}];
            touch.first = a;
            touch.second = b;
            const Vector3 where =
                FromBullet((contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) / 2);
            touch.contacts.push_back({where, normal, contact.getDistance(), a, b});
            // The normal points toward the first collider, so the sum is the push on it. Impulses
            // of 2 and 3 along (0, 1, 0) add up to (0, 5, 0); friction is not part of it.
            touch.impulse += normal * contact.getAppliedImpulse();
        }
    }
    return touching;
}

void PhysicsScene::ReportContacts() {
    std::map<Pair, Touching> touching = GatherTouches();
    std::vector<std::pair<Phase, Touching>> reports;
    for (const auto& [pair, touch] : touching) {
        // If A touched B in the last step and now touches B and C, this gives a stay for A and B
        // and an enter for A and C.
        reports.emplace_back(_library->touching.contains(pair) ? Phase::Stay : Phase::Enter, touch);
    }
    for (const auto& [pair, touch] : _library->touching) {
        if (!touching.contains(pair)) {
            // Carries the record of the last step in which they touched, since there are no
            // contacts now.
            reports.emplace_back(Phase::Exit, touch);
        }
    }
    // Done before any hook runs, as a hook may remove a collider, and `Remove` edits this map. The
    // reports are copies, so the loop below does not depend on it.
    _library->touching = std::move(touching);

    for (const auto& [phase, touch] : reports) {
        // A receiver may destroy either before the other hears.
        if (touch.first && touch.second) {
            Tell(phase, *touch.first, *touch.second, touch, true);
        }
        if (touch.first && touch.second) {
            Tell(phase, *touch.second, *touch.first, touch, false);
        }
    }
}

bool PhysicsScene::IsSleeping(const Rigidbody& body) const {
    for (const auto& actor : _actors) {
        if (actor->body == &body) {
            return !actor->object->isActive();
        }
    }
    // A body that has no actor yet counts as awake.
    return false;
}

namespace {

/// Collects what a ray meets, with the collider of the part that it met.
class RayHits final : public btCollisionWorld::RayResultCallback {
public:
    RayHits(btVector3 from, btVector3 to, int layerMask, bool hitsTriggers, bool all)
        : _from(from), _to(to), _layerMask(layerMask), _hitsTriggers(hitsTriggers), _all(all) {}

    std::vector<RaycastHit> hits;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound the library puts the child's index here; a single shape comes without
        // this information and has only part 0.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* collider = PartAt(PartsOf(*result.m_collisionObject), child);
        // Layer 3 is bit 8, so a mask of 8 lets it through and a mask of 4 does not; -1 has every
        // bit set.
        if (!collider || (collider->IsTrigger() && !_hitsTriggers) ||
            (_layerMask & (1 << collider->sceneObject().Layer())) == 0) {
            // A collider passed over does not shorten the ray, so what lies behind it can still be
            // hit.
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // On a ray from (0, 0, 0) to (0, 0, 100), a fraction of 0.25 gives the point (0, 0, 25)
        // and a distance of 25.
        const btVector3 point = _from.lerp(_to, result.m_hitFraction);
        const RaycastHit hit{FromBullet(point), FromBullet(normal.normalized()),
                             static_cast<float>((point - _from).length()), collider};
        if (_all) {
            hits.push_back(hit);
            // The fraction stays as it was, so the library goes on reporting hits farther along.
            return m_closestHitFraction;
        }
        // The library reports only what is nearer than `m_closestHitFraction`, so each new hit
        // replaces the one before, and lowering the fraction rules out all that is farther.
        hits.assign(1, hit);
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

private:
    btVector3 _from;
    btVector3 _to;
    int _layerMask;
    bool _hitsTriggers;
    bool _all;
};

} // namespace

std::vector<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                              bool all) const {
    // The ray needs a finite end, since points on it are interpolated between its two ends.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.GetPoint(reach));
    RayHits hits(from, to, layerMask, queriesHitTriggers, all);
    _library->world.rayTest(from, to, hits);
    // The library reports hits in the order in which it comes upon the objects, not by distance.
    std::ranges::sort(hits.hits, {}, &RaycastHit::distance);
    // A member of a local is not moved on return by itself, so without the move the list would be
    // copied.
    return std::move(hits.hits);
}

} // namespace Engine
