#pragma once

#include "physics/physics.h"
#include "physics/rigidbody.h"

#include <functional>
#include <map>
#include <memory>

namespace Engine {

/// The colliders and bodies of the scene in the physics library. Only this folder uses it.
class PhysicsScene {
public:
    static PhysicsScene& Get();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// A shape, or which body a collider belongs to, has changed: the next step builds them again.
    void Invalidate() { _isStale = true; }

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers = true;

    void Step(float seconds);
    std::vector<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask, bool all) const;
    bool IsSleeping(const Rigidbody& body) const;

private:
    struct Library;
    struct Actor;
    struct Touching;
    enum class Phase { Enter, Stay, Exit };

    PhysicsScene();

    void Rebuild();
    void Detach(const std::function<bool(const Actor&)>& holds);
    void BuildActor(Actor& actor, Transform& frame);
    void PushPoses();
    void PullPoses();
    /// Writes a line when a step began to leave overlapping pairs apart.
    void SayIfPairsWereLeft();
    /// The colliders that touch after a step, by pair in a fixed order.
    std::map<std::pair<Collider*, Collider*>, Touching> GatherTouches() const;
    void ReportContacts();
    /// Tells the receivers of `self` what happened between it and `other`.
    static void Tell(Phase phase, Collider& self, Collider& other, const Touching& touch, bool isFirst);

    std::unique_ptr<Library> _library;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<std::unique_ptr<Actor>> _actors;
    Vector3 _gravity = {0, -9.81f, 0};
    bool _isStale = true;
};

} // namespace Engine
