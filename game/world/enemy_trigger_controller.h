#pragma once
// The hit area of one enemy (an object tagged "Enemy"). The rover's wheels and gun find the enemy
// through it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class EnemyController;

class EnemyTriggerController : public engine::Component {
    VR_COMPONENT(EnemyTriggerController)
public:
    static constexpr const char* kEnemyTag = "Enemy";

    void TouchByCar(float massMultiplier);
    void Shot(engine::Vec3 vector3);
    // Removes the enemy at once.
    void DestroyEnemy();
    EnemyController* Enemy() const { return _enemyController.Get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<EnemyController> _enemyController;
};
