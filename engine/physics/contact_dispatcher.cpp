/*
 * Box2D's callbacks are counted per pair of colliders, and only the first and last contact of a
 * pair put a notice in the queue. Deliver later sorts the queue and walks it, with Send building
 * each side's view and SendToObject calling the components. Pairs live in reusable slots whose ids
 * are also listed in both colliders, so slot and lists must change together. Pairs and notices
 * hold plain pointers, so a collider has to pass through Forget before it is freed.
 */
#include "engine/physics/contact_dispatcher.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

}  // namespace

ContactDispatcher::ContactDispatcher() {
    _queue.reserve(64);
    _pairs.reserve(256);
    _freePairs.reserve(256);
}

int ContactDispatcher::FindPair(const Collider* a, const Collider* b) const {
    // AddPair enters the id in both lists, so either would do. Taking the shorter one means a
    // crate on busy ground is looked up among the crate's few pairs.
    const Collider* shorter = a->_pairs.size() <= b->_pairs.size() ? a : b;
    for (int id : shorter->_pairs) {
        const Pair& p = _pairs[static_cast<size_t>(id)];
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return id;
    }
    return -1;
}

int ContactDispatcher::AddPair(Collider* a, Collider* b, bool trigger) {
    int id;
    if (!_freePairs.empty()) {
        id = _freePairs.back();
        _freePairs.pop_back();
    } else {
        id = static_cast<int>(_pairs.size());
        _pairs.emplace_back();
    }
    _pairs[static_cast<size_t>(id)] = Pair{a, b, 0, trigger};
    a->_pairs.push_back(id);
    b->_pairs.push_back(id);
    ++_livePairs;
    return id;
}

void ContactDispatcher::RemovePair(int id) {
    Pair& p = _pairs[static_cast<size_t>(id)];
    // Both lists must lose the id before the slot is cleared, as p.a and p.b are needed to reach
    // them. A leftover id would later name whichever pair reuses the slot.
    std::erase(p.a->_pairs, id);
    std::erase(p.b->_pairs, id);
    p = Pair{};
    _freePairs.push_back(id);
    --_livePairs;
}

bool ContactDispatcher::AreTouching(const Collider& a, const Collider& b) const {
    return FindPair(&a, &b) >= 0;
}

void ContactDispatcher::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider* colliderA = ColliderOf(fixtureA);
    Collider* colliderB = ColliderOf(fixtureB);
    // EndContact applies the same test, so contacts ignored here do not upset a count there.
    if (!colliderA || !colliderB || colliderA == colliderB) return;
    const bool trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    // Box2D may report the two in either order. The lower serial becomes `a`, and the velocity and
    // normal below are flipped to match.
    const bool swapped = colliderB->_serial < colliderA->_serial;
    Collider* a = swapped ? colliderB : colliderA;
    Collider* b = swapped ? colliderA : colliderB;

    int id = FindPair(a, b);
    if (id < 0) id = AddPair(a, b, trigger);
    // Only the step from 0 to 1 is an enter. A wheel reaching the next chain link before leaving
    // the last goes 1, 2, 1 and reports nothing new.
    if (_pairs[static_cast<size_t>(id)].touching++ > 0) return;

    Notice notice;
    notice.a = a;
    notice.b = b;
    notice.kind = trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
    if (!trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int count = std::min(contact->GetManifold()->pointCount, 2);
        b2Vec2 where = fixtureA->GetBody()->GetWorldCenter();
        if (count > 0) {
            where.SetZero();
            for (int i = 0; i < count; ++i) {
                notice.points[i] = FromB2(manifold.points[i]);
                where += manifold.points[i];
            }
            where *= 1.0f / static_cast<float>(count);
        }
        notice.pointCount = count;
        // Velocities as they are when the touch is found, before the solver separates the two.
        b2Vec2 relative = fixtureB->GetBody()->GetLinearVelocityFromWorldPoint(where) -
                          fixtureA->GetBody()->GetLinearVelocityFromWorldPoint(where);
        // Stored as b minus a. If fixture A moves at (0,-3) and B rests, `relative` is (0,3); when
        // swapped, A's collider is b and (0,-3) is kept.
        notice.relativeVelocity = swapped ? -FromB2(relative) : FromB2(relative);
        notice.normal = swapped ? -FromB2(manifold.normal) : FromB2(manifold.normal);
    }
    _queue.push_back(notice);
}

void ContactDispatcher::EndContact(b2Contact* contact) {
    Collider* colliderA = ColliderOf(contact->GetFixtureA());
    Collider* colliderB = ColliderOf(contact->GetFixtureB());
    if (!colliderA || !colliderB || colliderA == colliderB) return;
    int id = FindPair(colliderA, colliderB);
    // Forget may already have dropped the pair, in which case there is nobody left to tell.
    if (id < 0) return;
    Pair& pair = _pairs[static_cast<size_t>(id)];
    if (--pair.touching > 0) return;

    Notice notice;
    notice.a = pair.a;
    notice.b = pair.b;
    notice.kind = pair.trigger ? Kind::TriggerExit : Kind::CollisionExit;
    if (!pair.trigger) {
        const b2Body* bodyA =
            pair.a == colliderA ? contact->GetFixtureA()->GetBody() : contact->GetFixtureB()->GetBody();
        const b2Body* bodyB =
            pair.a == colliderA ? contact->GetFixtureB()->GetBody() : contact->GetFixtureA()->GetBody();
        notice.relativeVelocity = FromB2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
    }
    // Comes after the notice is filled, because it resets the slot that `pair` refers to.
    RemovePair(id);
    _queue.push_back(notice);
}

void ContactDispatcher::Forget(Collider& collider) {
    while (!collider._pairs.empty()) RemovePair(collider._pairs.back());
    // Entries are blanked rather than erased, since a running delivery addresses the queue by
    // index and erasing would shift the entries after it.
    for (Notice& notice : _queue) {
        if (notice.a == &collider || notice.b == &collider) notice.a = notice.b = nullptr;
    }
}

void ContactDispatcher::Deliver() {
    // A callback that leads back here returns at once; the loop already running picks up what it
    // queued.
    if (_holds > 0 || _delivering || _queue.empty()) return;
    _delivering = true;
    // Sorted once, before any callback runs. Reports queued during the pass stay at the end in the
    // order they came, and no entry moves while Send holds its index.
    SortQueue();
    // Callbacks may queue more (exits of what they remove); they are delivered in this same pass.
    for (size_t i = 0; i < _queue.size(); ++i) {
        const Notice notice = _queue[i];
        if (!notice.a || !notice.b) continue;
        Send(i, true);
        Send(i, false);
    }
    _queue.clear();
    _delivering = false;
}

void ContactDispatcher::SortQueue() {
    // Box2D lists its newest contacts first; reports are put in the order the colliders were made
    // instead (older pairs first), keeping each pair's own reports in the order they happened. An
    // insertion sort: stable, in place, and the queue of one step is short.
    auto key = [](const Notice& n) {
        // The older collider's serial decides first, then the other's: (1,9) goes before (2,3).
        // Blanked entries count as (0,0) and move to the front, where Deliver skips them.
        return std::pair<std::uint32_t, std::uint32_t>(n.a ? n.a->_serial : 0, n.b ? n.b->_serial : 0);
    };
    for (size_t i = 1; i < _queue.size(); ++i) {
        Notice moving = _queue[i];
        const auto movingKey = key(moving);
        size_t j = i;
        while (j > 0 && movingKey < key(_queue[j - 1])) {
            _queue[j] = _queue[j - 1];
            --j;
        }
        _queue[j] = moving;
    }
}

void ContactDispatcher::Send(size_t index, bool toA) {
    // Callbacks may free either collider (a scene replaced at once); Forget then clears the entry.
    auto stillThere = [this, index] { return _queue[index].a && _queue[index].b; };
    if (!stillThere()) return;
    // A copy, because a callback that queues more may make the vector move its entries.
    const Notice notice = _queue[index];
    const bool selfIsA = toA;
    Collider& self = toA ? *notice.a : *notice.b;
    Collider& other = toA ? *notice.b : *notice.a;
    Collision collision;
    const bool trigger = notice.kind == Kind::TriggerEnter || notice.kind == Kind::TriggerExit;
    if (!trigger) {
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = other.attachedRigidbody();
        collision.otherRigidbody = self.attachedRigidbody();
        collision.gameObject = &other.gameObject();
        collision.relativeVelocity = selfIsA ? notice.relativeVelocity : -notice.relativeVelocity;
        // The stored normal runs from a to b, but each receiver wants it pointing at itself. For a
        // crate a on ground b it is stored as (0,-1), and the crate hears (0,1).
        collision.normal = selfIsA ? -notice.normal : notice.normal;
        collision.contactCount = notice.pointCount;
        for (int i = 0; i < notice.pointCount; ++i) collision.contacts[i] = notice.points[i];
    }
    GameObject& object = self.gameObject();
    Rigidbody2D* body = self.attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    SendToObject(index, object, notice.kind, collision, other);
    // Without the second test, a collider on the body's own object would be told twice.
    if (bodyObject && bodyObject != &object) SendToObject(index, *bodyObject, notice.kind, collision, other);
}

void ContactDispatcher::SendToObject(size_t index, GameObject& object, Kind kind, const Collision& collision,
                                     Collider& other) {
    // Checked before every call: the entry is cleared when either collider is freed, and the object
    // may have been deactivated or destroyed by the previous component.
    auto receiving = [&] {
        return _queue[index].a && _queue[index].b && object.activeInHierarchy() && !object.IsPendingDestroy();
    };
    const auto& components = object.components();
    // The size is read again each round and elements are reached by index, so the list may grow
    // during a callback.
    for (size_t i = 0; receiving() && i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::CollisionEnter:
                component->OnCollisionEnter(collision);
                break;
            case Kind::CollisionExit:
                component->OnCollisionExit(collision);
                break;
            case Kind::TriggerEnter:
                component->OnTriggerEnter(other);
                break;
            case Kind::TriggerExit:
                component->OnTriggerExit(other);
                break;
        }
    }
}

}  // namespace engine
