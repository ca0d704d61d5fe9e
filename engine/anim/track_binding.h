#pragma once
// Where one animation track writes: the target object found by the track's path and, for colour and
// frame tracks, the component on it that implements ColorTarget or FrameTarget. Looked up when its
// state is entered (again while still missing, since children and their drawing components may come
// later), and written only when the animated value changes or the state was just entered, so that an
// animation that has come to rest leaves its objects to physics and scripts.
#include <array>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Component;
class ColorTarget;
class FrameTarget;

class TrackBinding {
public:
    // Finds the target under `root` if it is not bound yet; warns once when it cannot.
    void Bind(GameObject& root, const AnimationTrack& track, const char* controllerSource);
    // The next Apply writes even an unchanged value.
    void Invalidate() { _hasLast = false; }
    void Apply(const AnimationTrack& track, float clipTime);

private:
    bool Bound(const AnimationTrack& track) const;
    Ref<GameObject> _object;
    Ref<Component> _component;
    ColorTarget* _color = nullptr;  // valid while _component is
    FrameTarget* _frame = nullptr;
    std::array<float, 4> _last{};
    bool _hasLast = false;
    bool _warned = false;
};

}  // namespace engine
