#include "game/world/bound_destroyer.h"

#include "engine/physics/collider.h"

VR_REGISTER_COMPONENT(BoundDestroyer);

void BoundDestroyer::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(kSparedTag)) return;
    // The collider's own object, not its parent: a loose part goes, the rest of its owner stays.
    engine::GameObject& object = other.gameObject();
    object.SetActive(false);
    engine::GameObject::Destroy(&object);
}
