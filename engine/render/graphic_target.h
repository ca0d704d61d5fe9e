#pragma once
// Small interfaces through which animators and tweens change what a component draws, without knowing
// whether it is a sprite, an interface image or a text label.
#include "engine/core/math.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    // Shows the picture at this index of the component's frame list.
    virtual void SetFrame(int index) = 0;
};

}  // namespace engine
