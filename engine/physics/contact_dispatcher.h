#pragma once
// Collects Box2D's contact reports and hands them to components once the world may be changed again.
//
// Box2D reports touching per fixture (and per link of a chain); components hear of it per pair of
// colliders: the first touching fixture pair of two colliders is their "enter", the last one to stop
// is their "exit", so a wheel rolling along a terrain chain enters once, not at every joint.
//
// Reports gathered during a step are delivered after it, ordered by when the two colliders were made
// (older pairs first; each pair's reports in the order they happened), each first to the older
// collider of the pair and then to the other. A receiver is every live
// component on the collider's object and, when the collider belongs to a body on another object, on the
// body's object too. Callbacks may destroy or deactivate objects, change layers or make bodies: the
// Box2D world is not stepping then, and what they cause is delivered in the same pass.
//
// When a collider stops existing for physics (its object deactivated or destroyed, the collider
// disabled, its body's simulation switched off or the body removed), every partner still touching it
// is sent the exit at once, with the departing collider and object still readable. The departing
// side's own components hear nothing (they are no longer active). A scene replaced from inside a
// callback takes its objects' undelivered reports with it.
#include <box2d/b2_world_callbacks.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
struct Collision;

class ContactDispatcher : public b2ContactListener {
public:
    ContactDispatcher();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // While held (a step, or the engine's own walks over its lists), reports wait in the queue.
    void Hold() { ++_holds; }
    void Release() { --_holds; }
    // Hands every queued report to the components (nothing while held or while a delivery runs).
    void Deliver();
    // After a change outside a step (a collider or body removed): the same, so exits arrive at once.
    void DeliverUnlessBusy() { Deliver(); }
    // Drops every record naming this collider (it is about to be freed).
    void Forget(Collider& collider);

    int TouchingPairCount() const { return _livePairs; }
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    enum class Kind : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Pair {
        Collider* a = nullptr;  // lower creation number
        Collider* b = nullptr;
        int touching = 0;  // fixture contacts of the two that touch now
        bool trigger = false;
    };
    struct Notice {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Kind kind = Kind::CollisionEnter;
        Vec2 relativeVelocity;  // b's velocity minus a's
        Vec2 normal;            // from a towards b
        int pointCount = 0;
        Vec2 points[2];
    };

    int FindPair(const Collider* a, const Collider* b) const;
    void SortQueue();
    int AddPair(Collider* a, Collider* b, bool trigger);
    void RemovePair(int id);
    void Send(size_t index, bool toA);
    void SendToObject(size_t index, GameObject& object, Kind kind, const Collision& collision,
                      Collider& other);

    std::vector<Pair> _pairs;
    std::vector<int> _freePairs;
    std::vector<Notice> _queue;
    int _livePairs = 0;
    int _holds = 0;
    bool _delivering = false;
};

}  // namespace engine
