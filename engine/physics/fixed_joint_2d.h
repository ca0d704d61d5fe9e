#pragma once
// Glues the connected body to the joint's body in the pose they had when the joint was made. With a
// frequency above 0 the turning is sprung (a swing arm that gives and swings back); Box2D's weld keeps
// the anchor points themselves together rigidly.
//
// Designer fields (besides Joint2D's): "frequency" (hertz, 0 = rigid), "dampingRatio".
#include "engine/physics/joint_2d.h"

class b2WeldJoint;

namespace engine {

class FixedJoint2D : public Joint2D {
    VR_COMPONENT(FixedJoint2D)
public:
    void Fields(FieldVisitor& v) override;

    float frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;
    void RefreshSprings() override;

private:
    void ApplySprings(b2WeldJoint& joint) const;

    float _frequency = 0.0f;
    float _dampingRatio = 0.0f;
};

}  // namespace engine
