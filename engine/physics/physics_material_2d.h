#pragma once
// Surface properties of a collider: how much it grips (friction) and how much it bounces. Friction of
// two touching colliders mixes as the square root of the product, bounciness as the larger of the two.
#include <string>

#include "engine/core/fields.h"

namespace engine {

struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0.0f;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("friction", friction);
        v("bounciness", bounciness);
    }
};

}  // namespace engine
