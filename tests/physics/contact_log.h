/*
 * Components that write what the engine tells them into plain vectors and counters, so that a test
 * can run some frames and then compare the order of events. Events that repeat while a state lasts
 * are mostly counted, not listed.
 */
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
    // Tests use this count to learn how many fixed steps a number of frames really brought.
    void PhysicsTick() override { ++steps; }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        heard.push_back("enter " + collision.collider->Name());
        // Only the latest collision's normal is kept. at() throws if a collision comes without
        // contacts.
        normal = collision.contacts.at(0).normal;
    }
    void OnCollisionExit(const Engine::Collision& collision) override {
        heard.push_back("exit " + collision.collider->Name());
    }
    void OnTriggerEnter(Engine::Collider& other) override { heard.push_back("in " + other.Name()); }
    void OnTriggerExit(Engine::Collider& other) override { heard.push_back("out " + other.Name()); }
};

/// Notes what the mouse does to its object.
class ZQ_CLASS MouseLog : public Engine::ScriptBehaviour {
public:
    std::vector<std::string> heard;
    int overs = 0;

    void OnMouseEnter() { heard.push_back("enter"); }
    // Counted apart from heard, or every frame under the mouse would add an entry.
    void OnMouseOver() { ++overs; }
    void OnMouseExit() { heard.push_back("exit"); }
    void OnMouseDown() { heard.push_back("down"); }
    void OnMouseDrag() { heard.push_back("drag"); }
    void OnMouseUp() { heard.push_back("up"); }
    void OnMouseClick() { heard.push_back("click"); }
};

} // namespace Testing
