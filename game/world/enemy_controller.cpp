/*
 * Drives an enemy from sleep through rolling to death, fed by physics steps and contacts. Awake
 * gathers the loose parts' bodies and freezes the main one; FixedUpdate wakes and rolls it,
 * relying on the ground flag kept by the collision callbacks. TouchByCar and Shot both go through
 * Die, which lets only the first hit continue, then release the parts and start a timed routine.
 * That routine and OnDisable both end in CompleteDeath, whose own flag makes it take effect once.
 */
#include "game/world/enemy_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/rover/rover_controller.h"
#include "game/rover/wheel_controller.h"
#include "game/shell/sound_manager.h"
#include "game/world/gameplay_params.h"
#include "game/world/level_tally.h"
#include "game/world/vector_turn.h"

VR_REGISTER_COMPONENT(EnemyController);

void EnemyController::Fields(engine::FieldVisitor& v) {
    v("_body", _body);
    v("_wheelCollider", _wheelCollider);
    v("_inner", _inner);
    v("_deadLayer", _deadLayer);
    v("_speed", _speed);
    v("_innerItems", _innerItems);
    v("_animator", _animator);
    v("_deathSound", _deathSound);
    v("_deathVoice", _deathVoice);
    if (_deadLayer < 0 || _deadLayer > 31) v.Context().Fail("_deadLayer", "a layer is 0 to 31");
}

void EnemyController::Awake() {
    _transform = &transform();
    _innerBodies.clear();
    for (const auto& item : _innerItems) {
        if (!item) continue;
        // Items without a body are left out of the release and the throw, but still change layer
        // through _innerItems.
        if (auto* body = item->GetComponent<engine::Rigidbody2D>()) _innerBodies.emplace_back(body);
    }
    // Asleep, it neither falls nor touches anything.
    if (auto* body = _body.Get()) body->SetSimulated(false);
}

void EnemyController::Start() {
    // Enemies side by side do not idle in step.
    const float phase = engine::Random::Value();
    if (auto* animator = _animator.Get()) animator->Play(kIdleState, phase);
}

void EnemyController::FixedUpdate() {
    engine::Rigidbody2D* body = _body.Get();
    if (!body) return;
    switch (_state) {
        case EnemyState::Sleep: {
            RoverController* rover = RoverController::CurrentRover.Get();
            if (!rover) return;
            // Signed: an enemy the rover has passed wakes too.
            if (_transform->position().x - rover->transform().position().x < kWakeDistance) {
                // An enemy at x = 120 gets here once the rover is past 95. Rolling starts in a
                // later step at the earliest, and only after ground contact.
                body->SetSimulated(true);
                _state = EnemyState::Moving;
            }
            return;
        }
        case EnemyState::Moving: {
            if (!_isGrounded) return;  // in the air it is left to gravity and contacts
            body->AddForce(engine::Vec2{-1, 0} * kRollForce);
            engine::Vec2 velocity = body->velocity();
            // Both components flip, so the motion stays on the same slope line but heads left. At
            // speed 3, a velocity of (4, -3) becomes (-4, 3), has length 5 and is scaled to (-2.4,
            // 1.8).
            if (velocity.x > 0) velocity = -velocity;
            const float length = velocity.Length();
            // A body at rest has no direction to scale and would divide by zero; the push above is
            // what gets it going.
            if (length > 0) body->SetVelocity(velocity * (_speed / length));
            return;
        }
        case EnemyState::Dead:
            return;
    }
}

void EnemyController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(kGroundTag)) _isGrounded = true;
}

void EnemyController::OnCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(kGroundTag)) _isGrounded = false;
}

void EnemyController::OnTriggerEnter(engine::Collider& other) {
    // Another trigger area (the gun's reach) is no blow; a wheel reports its own hit with its own
    // strength (WheelController), whichever of the two hears of the touch first.
    if (other.isTrigger() || other.gameObject().GetComponent<WheelController>()) return;
    if (other.CompareTag(kCarTag)) {
        TouchByCar(1);
    } else if (other.CompareTag(kMaleTag)) {
        TouchByCar(GameplayParams::MaleEnemyMassMultiplier());
    }
}

bool EnemyController::Die() {
    if (_state == EnemyState::Dead) return false;
    _state = EnemyState::Dead;
    if (auto* body = _body.Get()) body->SetSimulated(false);
    if (auto* wheel = _wheelCollider.Get()) wheel->SetEnabled(false);
    if (auto* inner = _inner.Get()) inner->SetActive(true);
    // Counted behind the guard above, so an enemy adds one to the tally however many hits follow.
    LevelTally::Of(gameObject().world()).CountEnemyDestroyed(gameObject().scene());
    return true;
}

void EnemyController::TouchByCar(float massMultiplier) {
    if (!Die()) return;
    for (const auto& ref : _innerBodies) {
        engine::Rigidbody2D* part = ref.Get();
        if (!part) continue;
        part->SetSimulated(true);
        part->SetMass(part->mass() * massMultiplier);
        // Detached because the enemy object is destroyed later and the parts have to outlast it.
        part->gameObject().SetParent(nullptr, true);
    }
    if (auto* animator = _animator.Get()) animator->SetTrigger(Death);
    SoundManager* sound = SoundManager::Instance();
    if (_deathSound) sound->PlaySFX(_deathSound);
    if (!_deathVoice.empty()) {
        // The index goes into the list unchecked, so this relies on Range leaving out its upper
        // bound.
        const int index = engine::Random::Range(0, static_cast<int>(_deathVoice.size()));
        sound->PlaySFX(_deathVoice[static_cast<size_t>(index)]);
    }
    // The parts keep their layer until this delay ends, whereas Shot changes it at once.
    StartRoutine(CarDeath(engine::Random::Range(kCarDeathMinTimeout, kCarDeathMaxTimeout)));
}

void EnemyController::Shot(engine::Vec3 bulletDirecton) {
    if (!Die()) return;
    // Holds the running direction: turns of +20 and then -5 degrees send the first part 20 degrees
    // off the bullet's path and the second 15.
    engine::Vec2 direction = bulletDirecton.xy();
    for (const auto& ref : _innerBodies) {
        engine::Rigidbody2D* part = ref.Get();
        if (!part) continue;
        part->gameObject().SetParent(nullptr, true);
        part->SetSimulated(true);
        // Each part flies off near the one before it, so the turns add up along the list.
        direction = TurnDegrees(
            direction, static_cast<float>(engine::Random::Range(-kShotSpreadDegrees, kShotSpreadDegrees)));
        const float strength = static_cast<float>(engine::Random::Range(300, 1000));
        // Multiplying by mass makes heavy and light parts gain the same speed, strength / 120. A
        // strength of 600 on a mass of 2 gives an impulse of 10, a change in speed of 5.
        part->AddForce(direction * strength * part->mass() / 120.0f, engine::ForceMode::Impulse);
    }
    if (auto* animator = _animator.Get()) animator->SetTrigger(Death);
    for (const auto& item : _innerItems) {
        if (item) item->SetLayer(_deadLayer);
    }
    StartRoutine(ShotDeath());
}

engine::Routine EnemyController::CarDeath(float timeout) {
    co_await engine::WaitSeconds{timeout};
    CompleteDeath();
}

engine::Routine EnemyController::ShotDeath() {
    co_await engine::WaitSeconds{kShotDeathTimeout};
    CompleteDeath();
}

void EnemyController::CompleteDeath() {
    if (_deathCompleted) return;
    // Set before Destroy, so an OnDisable that follows from the destruction returns at the check
    // above.
    _deathCompleted = true;
    for (const auto& item : _innerItems) {
        if (item) item->SetLayer(_deadLayer);
    }
    engine::GameObject::Destroy(&gameObject());
}

void EnemyController::OnDisable() {
    // A living enemy that is switched off keeps its state and is not destroyed here.
    if (_state == EnemyState::Dead) CompleteDeath();
}
