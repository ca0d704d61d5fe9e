#pragma once
// A breakable object of the level (a crate, a barrel, a block of ice). Impacts wear its health down:
// hard landings, blows from other breakable objects and above all the rover, which damages it once
// on impact and then every physics step for as long as it stays in contact, four times faster while
// the object lies below the line through the rover's two reference points. At zero health it breaks:
// its pieces drop out with its motion, are thrown about and stay as debris, and the object goes.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

class ObjectController : public engine::Component {
    VR_COMPONENT(ObjectController)
public:
    static constexpr const char* kObjectTag = "Object";
    static constexpr const char* kCarTag = "Car";
    static constexpr const char* kMaleTag = "Male";
    // Contact damage above the rover's line is this share of the damage below it.
    static constexpr float kAboveLineShare = 0.25f;
    // Each piece's motion is the object's turned within this many degrees either way.
    static constexpr int kBreakSpreadDegrees = 15;

    std::vector<engine::AudioClipPtr> _breakSound;  // one per break; may be empty
    // Played when the rover hits the object without breaking it; may be empty.
    engine::AudioClipPtr _impactSound;

    float Health() const { return _health; }
    bool IsTouchedByCar() const { return _isTouchedByCar; }
    bool IsBroken() const { return _broken; }
    const std::vector<engine::Ref<engine::Rigidbody2D>>& InnerBodies() const { return _innerBodies; }
    // The break sound played last by any breakable object of this world.
    std::int32_t LastIndex() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void TakeDamage(float damage);
    void Death(engine::Vec2 direction);
    void PlayBreakSound();

    float _health = 10;
    float _groundMass = 1;
    float _otherObjectsMass = 1;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::GameObject> _inner;
    std::vector<engine::Ref<engine::GameObject>> _innerItems;
    std::vector<engine::Ref<engine::Rigidbody2D>> _innerBodies;  // of _innerItems, those with a body
    std::vector<float> _randomRotation{0};
    float _breakImpulse = 50;
    bool _isTouchedByCar = false;
    float _carDamage = 0;
    float _damageMultiplier = 1;
    bool _skipExitCheck = false;
    bool _broken = false;
};
