/*
 * Wears down a breakable object's health and scatters its pieces when none is left. Collisions are
 * sorted into ground, other breakable objects and the rover; a rover hit also marks the object as
 * touched, and FixedUpdate then takes contact damage on each step. Every path ends in Death, which
 * runs once, frees the pieces, plays a sound, adds to the world's LevelTally and destroys the
 * object. Awake must have gathered the pieces' bodies by then, since Death throws only those.
 */
#include "game/world/object_controller.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/rover/rover_controller.h"
#include "game/shell/sound_manager.h"
#include "game/world/gameplay_params.h"
#include "game/world/level_tally.h"
#include "game/world/vector_turn.h"

VR_REGISTER_COMPONENT(ObjectController);

namespace {

// A point drawn evenly from the unit disc.
engine::Vec2 RandomInsideUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 360.0f);
    // The square root keeps the spread even over the area: a draw of 0.25 gives radius 0.5, and
    // the circle of that radius holds a quarter of the disc.
    const float radius = std::sqrt(engine::Random::Value());
    return TurnDegrees({radius, 0}, angle);
}

}  // namespace

void ObjectController::Fields(engine::FieldVisitor& v) {
    v("_health", _health);
    v("_groundMass", _groundMass);
    v("_otherObjectsMass", _otherObjectsMass);
    v("_body", _body);
    v("_inner", _inner);
    v("_innerItems", _innerItems);
    v("_randomRotation", _randomRotation);
    v("_breakImpulse", _breakImpulse);
    v("_breakSound", _breakSound);
    v("_impactSound", _impactSound);
    if (_randomRotation.empty()) v.Context().Fail("_randomRotation", "needs at least one angle");
}

void ObjectController::Awake() {
    _innerBodies.clear();
    for (const auto& item : _innerItems) {
        if (!item) continue;
        if (auto* body = item->GetComponent<engine::Rigidbody2D>()) _innerBodies.emplace_back(body);
    }
}

std::int32_t ObjectController::LastIndex() const {
    return LevelTally::Of(gameObject().world()).LastBreakSoundIndex;
}

void ObjectController::OnCollisionEnter(const engine::Collision& collision) {
    if (_broken) return;
    const engine::Vec2 v = collision.relativeVelocity;
    const float speed = v.Length();
    // The harder the impact, the greater the loss: at speed 6 with the default _groundMass of 1, a
    // landing takes 6 of the default 10 health.
    if (!collision.rigidbody) {
        TakeDamage(speed * _groundMass);  // the ground or static scenery
        return;
    }
    if (collision.collider && collision.collider->CompareTag(kObjectTag)) {
        TakeDamage(speed * _otherObjectsMass);
        return;
    }
    // The rover, its ram, or any other moving body, all dealt with as the rover.
    RoverController* rover = RoverController::CurrentRover.Get();
    // Kept for the contact damage in FixedUpdate, so the rate stays as it was at the latest
    // impact. The ram's multiplier below scales the blow alone, not this rate.
    _carDamage = rover ? rover->IdleDamage() : 0;
    _damageMultiplier = 1;
    _isTouchedByCar = true;
    _skipExitCheck = true;
    if (collision.collider && collision.collider->CompareTag(kMaleTag)) {
        _damageMultiplier = GameplayParams::MaleDamageMultiplier();
    }
    // A rover of mass 2 at speed 4 with a multiplier of 1.5 takes 12 health. Without a current
    // rover the mass counts as 0 and the blow takes nothing.
    _health -= (rover ? rover->Mass() : 0) * _damageMultiplier * speed;
    if (_health <= 0) {
        Death(v);
    } else if (_impactSound && speed > 0) {
        SoundManager::Instance()->PlaySFX(_impactSound);
    }
}

void ObjectController::OnCollisionExit(const engine::Collision& collision) {
    if (!_isTouchedByCar) return;
    if (_skipExitCheck) {
        _skipExitCheck = false;
        return;
    }
    if (collision.collider &&
        (collision.collider->CompareTag(kCarTag) || collision.collider->CompareTag(kMaleTag))) {
        _isTouchedByCar = false;
    }
}

void ObjectController::FixedUpdate() {
    if (!_isTouchedByCar || _broken) return;
    RoverController* rover = RoverController::CurrentRover.Get();
    if (!rover) return;
    // Per physics step, not per second.
    TakeDamage(rover->IsBellowLine(transform().position()) ? _carDamage : _carDamage * kAboveLineShare);
}

void ObjectController::TakeDamage(float damage) {
    _health -= damage;
    if (_health <= 0) Death({0, 0});
}

void ObjectController::Death(engine::Vec2 direction) {
    if (_broken) return;
    // Set before anything else, so later collisions and physics steps return early and the break
    // is counted once.
    _broken = true;
    engine::Vec2 velocity;
    float angularVelocity = 0;
    if (auto* body = _body.Get()) {
        // The motion is read before the body leaves the simulation, because the pieces inherit it
        // below.
        velocity = body->velocity();
        angularVelocity = body->angularVelocity();
        body->SetSimulated(false);
    }
    if (auto* inner = _inner.Get()) {
        const int pick = engine::Random::Range(0, static_cast<int>(_randomRotation.size()));
        inner->transform().SetLocalRotation(
            _randomRotation.empty() ? 0.0f : _randomRotation[static_cast<size_t>(pick)]);
        inner->SetActive(true);
    }
    // The pieces are detached from the object before it is destroyed at the end, which lets them
    // stay behind as debris.
    for (const auto& item : _innerItems) {
        if (item) item->SetParent(nullptr, true);
    }
    for (const auto& ref : _innerBodies) {
        engine::Rigidbody2D* piece = ref.Get();
        if (!piece) continue;
        const float turn =
            static_cast<float>(engine::Random::Range(-kBreakSpreadDegrees, kBreakSpreadDegrees));
        const float share = engine::Random::Range(0.3f, 1.2f);
        piece->SetVelocity(TurnDegrees(velocity, turn) * share);
        piece->AddForce(RandomInsideUnitCircle() * _breakImpulse, engine::ForceMode::Impulse);
        const float push =
            static_cast<float>(engine::Random::Range(-kBreakSpreadDegrees, kBreakSpreadDegrees));
        // The direction is zero unless a rover blow broke the object, so breaks from landings,
        // other objects or lasting contact add no push here.
        piece->AddForce(TurnDegrees(direction, push) * 2.0f, engine::ForceMode::Impulse);
        piece->SetAngularVelocity(engine::Random::Range(-1.0f, 1.0f) * angularVelocity);
    }
    PlayBreakSound();
    LevelTally::Of(gameObject().world()).CountObjectBroken(gameObject().scene());
    engine::GameObject::Destroy(&gameObject());
}

void ObjectController::PlayBreakSound() {
    if (_breakSound.empty()) return;
    const auto count = static_cast<std::int32_t>(_breakSound.size());
    std::int32_t& lastIndex = LevelTally::Of(gameObject().world()).LastBreakSoundIndex;
    // The index is shared by all breakable objects of the world, so it may come from a longer list
    // than this one. With three sounds, drawing 2 when 2 was last gives (2 + 1) % 3 = 0.
    std::int32_t index = engine::Random::Range(0, count);
    // Two breaks in a row never sound the same, whichever objects they were.
    if (index == lastIndex) index = (index + 1) % count;
    lastIndex = index;
    SoundManager::Instance()->PlaySFX(_breakSound[static_cast<size_t>(index)]);
}
