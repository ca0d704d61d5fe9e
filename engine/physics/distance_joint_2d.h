#pragma once
// Keeps the two anchors `distance` apart (a rod), or at most that far apart (a rope) with
// maxDistanceOnly. With autoConfigureDistance the distance is taken from the anchors when the joint is
// made. The connected anchor is not configured automatically by default (it would put both anchors
// on the same point): it is the connected body's origin unless set.
//
// Designer fields (besides Joint2D's): "distance", "autoConfigureDistance", "maxDistanceOnly".
#include "engine/physics/joint_2d.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
    VR_COMPONENT(DistanceJoint2D)
public:
    DistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }
    void Fields(FieldVisitor& v) override;

    float distance() const { return _distance; }
    void SetDistance(float distance);  // also turns autoConfigureDistance off
    bool autoConfigureDistance() const { return _autoConfigureDistance; }
    bool maxDistanceOnly() const { return _maxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxOnly);
    // The anchors' distance now.
    float currentDistance();

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    float _distance = 1.0f;
    bool _autoConfigureDistance = true;
    bool _maxDistanceOnly = false;
};

}  // namespace engine
