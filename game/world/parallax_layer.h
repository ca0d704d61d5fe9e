#pragma once
// A background that scrolls with the level camera. The camera hands it each frame's move before it
// moves itself, and scales it once on tablets.

class IParallaxLayer {
public:
    virtual ~IParallaxLayer() = default;
    // cameraX: where the camera goes this frame; deltaX: how far it moves; yValue: its new height.
    virtual void SetParallaxPosition(float cameraX, float deltaX, float yValue) = 0;
    virtual void SetScale(float scale) = 0;
};
