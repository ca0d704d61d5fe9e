#pragma once
// What a component hears when one of its colliders starts or stops touching another.
//
// Every field is seen from the receiving side: `collider` and `gameObject` are the other one's,
// `otherCollider` is the receiver's own. The pointers stay valid for the whole callback; do not keep
// them afterwards (keep a Ref instead).
#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody2D;
class GameObject;

struct Collision {
    static constexpr int kMaxContacts = 2;

    Collider* collider = nullptr;           // the other object's collider
    Collider* otherCollider = nullptr;      // ours
    Rigidbody2D* rigidbody = nullptr;       // the other's body; null for static scenery
    Rigidbody2D* otherRigidbody = nullptr;  // ours; null when we are static scenery
    GameObject* gameObject = nullptr;       // the other collider's object
    // Velocity of the other minus ours at the contact point, taken at the first contact of the pair
    // (before the solver pushes them apart): a box falling onto the ground for t seconds sees (0, g*t).
    // On exit it is the difference of the two bodies' velocities at that moment.
    Vec2 relativeVelocity;
    // Unit vector from the other collider towards ours: the direction in which the contact pushes us.
    Vec2 normal;
    int contactCount = 0;         // 0 on exit and for a touch seen only at its end
    Vec2 contacts[kMaxContacts];  // world points
};

}  // namespace engine
