/*
 * Connects an animation track to the object or component it drives and copies sampled values into
 * it. Bind has to find a target before Apply does anything, and both rely on the same Bound test,
 * so a lost target makes Apply do nothing until a later Bind finds one again. The last written
 * value is shared state: Bind clears it and Apply compares against it.
 */
#include "engine/anim/track_binding.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/graphic_target.h"

namespace engine {
namespace {
bool NeedsColor(AnimProperty p) {
    return p == AnimProperty::Color || p == AnimProperty::Alpha;
}
}  // namespace

// Colour, alpha and frame tracks also need the component, because Apply uses _color and _frame
// without a null check.
bool TrackBinding::Bound(const AnimationTrack& track) const {
    if (!_object) return false;
    if (NeedsColor(track.property) || track.property == AnimProperty::Frame)
        return static_cast<bool>(_component);
    return true;
}

void TrackBinding::Bind(GameObject& root, const AnimationTrack& track, const char* controllerSource) {
    if (Bound(track)) return;
    GameObject* object = root.FindChild(track.path);
    _object = object;
    _component = nullptr;
    _color = nullptr;
    _frame = nullptr;
    if (object && (NeedsColor(track.property) || track.property == AnimProperty::Frame)) {
        for (auto& c : object->components()) {
            if (NeedsColor(track.property))
                _color = dynamic_cast<ColorTarget*>(c.get());
            else
                _frame = dynamic_cast<FrameTarget*>(c.get());
            // Both pointers were cleared above, so only a match from this search stops it; the
            // first matching component wins.
            if (_color || _frame) {
                _component = c.get();
                break;
            }
        }
    }
    // A newly found target has not received _last, so the next Apply must write.
    _hasLast = false;
    if (!Bound(track) && !_warned) {
        _warned = true;
        Log::Warning("Animator on ", root.Path(), " (", controllerSource,
                     "): ", object ? "no colour or frame target on \"" : "no child \"", track.path, "\"");
    }
}

void TrackBinding::Apply(const AnimationTrack& track, float clipTime) {
    if (!Bound(track)) return;
    const std::array<float, 4> v = track.Sample(clipTime);
    if (_hasLast && v == _last) return;
    _last = v;
    _hasLast = true;
    Transform& t = _object->transform();
    switch (track.property) {
        case AnimProperty::Position: {
            Vec3 p = t.localPosition();
            p.x = v[0];
            p.y = v[1];
            if (track.components == 3) p.z = v[2];
            t.SetLocalPosition(p);
            break;
        }
        case AnimProperty::Rotation:
            t.SetLocalRotation(v[0]);
            break;
        case AnimProperty::Scale: {
            Vec3 s = t.localScale();
            s.x = v[0];
            // One component scales x and y alike: 2 gives x = y = 2 and keeps z.
            s.y = track.components == 1 ? v[0] : v[1];
            if (track.components == 3) s.z = v[2];
            t.SetLocalScale(s);
            break;
        }
        case AnimProperty::Color: {
            // A three-component colour keeps the target's current alpha.
            Color c{v[0], v[1], v[2], track.components == 4 ? v[3] : _color->GetColor().a};
            _color->SetColor(c);
            break;
        }
        case AnimProperty::Alpha:
            _color->SetColor(_color->GetColor().WithAlpha(v[0]));
            break;
        case AnimProperty::Frame:
            // Rounds to the nearest frame: 2.6 gives 3, where a bare cast would give 2.
            _frame->SetFrame(static_cast<int>(std::lround(v[0])));
            break;
        case AnimProperty::Active:
            _object->SetActive(v[0] > 0.5f);
            break;
    }
}

}  // namespace engine
