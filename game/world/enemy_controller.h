#pragma once
// A rolling robot of the level. It sleeps frozen in place until the rover comes within reach, then
// rolls left, against the rover, at a steady speed whenever it stands on the ground. Run over, rammed
// or shot, it dies: its intact body switches off and its loose parts drop out and stay as debris,
// while the enemy itself goes a moment later. A dead enemy ignores any further hit.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/world/enemy_state.h"

namespace engine {
class Animator;
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

class EnemyController : public engine::Component {
    VR_COMPONENT(EnemyController)
public:
    // The animator trigger of the death animation and the state it idles in.
    static constexpr const char* Death = "Death";
    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kGroundTag = "Ground";
    static constexpr const char* kCarTag = "Car";
    static constexpr const char* kMaleTag = "Male";
    // The enemy wakes when it is less than this far ahead of the rover (or anywhere behind it).
    static constexpr float kWakeDistance = 25;
    // The push to the left while it rolls on the ground.
    static constexpr float kRollForce = 500;
    // A bullet throws each part off within this many degrees of the part thrown before it.
    static constexpr int kShotSpreadDegrees = 30;
    static constexpr float kShotDeathTimeout = 1;
    static constexpr float kCarDeathMinTimeout = 0.5f;
    static constexpr float kCarDeathMaxTimeout = 2;

    engine::AudioClipPtr _deathSound;               // run over; may be empty
    std::vector<engine::AudioClipPtr> _deathVoice;  // one of them when run over; may be empty

    // Death by the rover's body (1), ram or wheel (their mass multiplier scales every part's mass).
    void TouchByCar(float massMultiplier);
    // Death by a bullet flying along the unit vector; the parts are thrown that way.
    void Shot(engine::Vec3 bulletDirecton);

    EnemyState State() const { return _state; }
    bool IsGrounded() const { return _isGrounded; }
    const std::vector<engine::Ref<engine::Rigidbody2D>>& InnerBodies() const { return _innerBodies; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    // Switched off (with its terrain chunk) before its time-out, a dead enemy ends its death at once,
    // so its parts never stay in the rover's way.
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // What both deaths share: dead, body off, rolling collider off, parts shown. False when the enemy
    // was already dead, so a second hit plays no sound, throws no parts and starts no routine.
    bool Die();
    engine::Routine CarDeath(float timeout);
    engine::Routine ShotDeath();
    // The end of either death: the parts on the dead layer, the enemy gone.
    void CompleteDeath();

    EnemyState _state = EnemyState::Sleep;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::CircleCollider2D> _wheelCollider;
    engine::Ref<engine::GameObject> _inner;
    std::int32_t _deadLayer = 16;
    float _speed = 3;
    std::vector<engine::Ref<engine::GameObject>> _innerItems;
    std::vector<engine::Ref<engine::Rigidbody2D>> _innerBodies;  // of _innerItems, those with a body
    engine::Ref<engine::Animator> _animator;
    bool _isGrounded = false;
    bool _deathCompleted = false;
    engine::Transform* _transform = nullptr;
};
