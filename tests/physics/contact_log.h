#pragma once

#include "physics/collision.h"
#include "physics/physics.h"
#include "scene/behaviour.h"
#include "scene/scene_object.h"

namespace Testing {

/// Notes the collisions and triggers that its object hears, and counts the physics steps.
class ZQ_CLASS ContactLog : public Engine::ScriptBehaviour, public Engine::CollisionReceiver {
public:
    std::vector<std::string> heard;
    Engine::Vector3 normal;
    int steps = 0;

protected:
    void PhysicsTick() override { ++steps; }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        heard.push_back("enter " + collision.collider->Name());
        normal = collision.contacts.at(0).normal;
    }
    void OnCollisionExit(const Engine::Collision& collision) override {
        heard.push_back("exit " + collision.collider->Name());
    }
    void OnTriggerEnter(Engine::Collider& other) override { heard.push_back("in " + other.Name()); }
    void OnTriggerExit(Engine::Collider& other) override { heard.push_back("out " + other.Name()); }
};

} // namespace Testing
