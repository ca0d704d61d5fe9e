/*
 * Swaps a wheel's collider between a driving and a braking material and passes its contacts on to
 * enemies. SetMaterials has to come first, because it finds the collider that SetAcceleration
 * works on. Solid contacts and trigger contacts are handled separately: the former move debris to
 * another layer, the latter strike a hit area.
 */
#include "game/rover/wheel_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/world/enemy_trigger_controller.h"

VR_REGISTER_COMPONENT(WheelController);

void WheelController::SetMaterials(const engine::PhysicsMaterial2D& accMat,
                                   const engine::PhysicsMaterial2D& brakesMat) {
    _accMat = accMat;
    _brakesMat = brakesMat;
    _collider2D = GetComponent<engine::CircleCollider2D>();
    if (_collider2D) _collider2D->SetMaterial(_accMat);
    // Matches the material just set. Left at false, the flag would make the first
    // SetAcceleration(false) look like no change, and the wheel would keep its driving grip.
    _accelerating = true;
}

void WheelController::SetAcceleration(bool isAccelerating) {
    // Asked every physics step; the collider is touched only when the grip really changes.
    if (!_collider2D || isAccelerating == _accelerating) return;
    _accelerating = isAccelerating;
    _collider2D->SetMaterial(isAccelerating ? _accMat : _brakesMat);
}

void WheelController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(kEnemyPartTag)) {
        collision.gameObject->SetLayer(kTouchedEnemyPartLayer);
    }
}

void WheelController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(EnemyTriggerController::kEnemyTag)) return;
    // The tag alone is not enough; a tagged object without the hit area component is ignored.
    auto* hitArea = other.gameObject().GetComponent<EnemyTriggerController>();
    if (hitArea) hitArea->TouchByCar(_massMultiplier);
}

void WheelController::Fields(engine::FieldVisitor& v) {
    v("_massMultiplier", _massMultiplier);
}
