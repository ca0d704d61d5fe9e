/*
 * Gives each test a fresh world holding one empty scene and its physics system, plus helpers that
 * build named boxes and balls in it and step it at a fixed rate. An object with only a collider is
 * scenery, and one that also has a rigidbody moves. A test attaches a log to the objects it cares
 * about, steps the world, then asks the log what was heard. Collision and trigger callbacks all
 * end in one private method, which stores the entry before it tells anyone else.
 */
#pragma once
// Small worlds for the physics tests: a fixture that builds bodies and colliders by code, and a
// component that writes down the contacts its object hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace physics_test {

using namespace engine;

class ContactLog : public Component {
    VR_COMPONENT(ContactLog)
public:
    struct Entry {
        std::string what;   // "enter", "exit", "trigger-enter", "trigger-exit"
        std::string other;  // the other object's name
        Vec2 relativeVelocity;
        Vec2 normal;
        // Not owned, and null in trigger entries, as is otherObject; use them only while the other
        // object lives.
        Rigidbody2D* otherBody = nullptr;
        GameObject* otherObject = nullptr;
    };
    std::vector<Entry> entries;
    std::vector<std::string>* journal = nullptr;  // shared by several logs to see the order
    std::function<void(const Entry&)> react;      // runs after each entry is written

    void OnCollisionEnter(const Collision& c) override { Note("enter", c.gameObject->name(), &c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c.gameObject->name(), &c); }
    void OnTriggerEnter(Collider& other) override {
        Note("trigger-enter", other.gameObject().name(), nullptr);
    }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other.gameObject().name(), nullptr); }

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    // Points into entries, so the next contact written may move the vector and leave the result
    // dangling. Null when nothing matches.
    const Entry* First(const std::string& what) const {
        for (auto& e : entries) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }

private:
    // A null c marks a trigger event, which has no collision data, so velocity and normal stay at
    // their defaults.
    void Note(const char* what, const std::string& other, const Collision* c) {
        Entry e{what,
                other,
                c ? c->relativeVelocity : Vec2{},
                c ? c->normal : Vec2{},
                c ? c->rigidbody : nullptr,
                c ? c->gameObject : nullptr};
        entries.push_back(e);
        // Reads like "Ball enter Ground", with the listening object first.
        if (journal) journal->push_back(gameObject().name() + " " + what + " " + other);
        // Gets the local copy, so a reaction that causes further entries cannot invalidate what it
        // is reading.
        if (react) react(e);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest()
        : scene(world.Scenes().CreateEmptyScene("physics")), physics(world.System<PhysicsWorld>()) {}

    GameObject* Object(const std::string& name, Vec2 position) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    // Static scenery: a collider without a body.
    GameObject* StaticBox(const std::string& name, Vec2 position, Vec2 size) {
        GameObject* o = Object(name, position);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    // The box is 1 high, so its centre sits half a unit under topY: topY = 2 puts it at 1.5,
    // spanning 1 to 2.
    GameObject* Ground(float topY = 0) { return StaticBox("Ground", {0, topY - 0.5f}, {100, 1}); }
    GameObject* DynamicBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}) {
        GameObject* o = Object(name, position);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    GameObject* Ball(const std::string& name, Vec2 position, float radius = 0.5f) {
        GameObject* o = Object(name, position);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    static Rigidbody2D* Body(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }
    // Adds a log on first use and returns the same one afterwards, so a test can call it again
    // without losing entries.
    static ContactLog* LogOf(GameObject* o) {
        if (auto* log = o->GetComponent<ContactLog>()) return log;
        return o->AddComponent<ContactLog>();
    }
    // One frame of exactly one physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kDt);
    }

    static constexpr float kDt = 0.02f;
    // Must stay declared before scene and physics: members are initialised in this order, and both
    // references are obtained from world.
    World world;
    Scene& scene;
    PhysicsWorld& physics;
};

}  // namespace physics_test
