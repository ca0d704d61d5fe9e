#pragma once
// The darkening behind a tutorial step, with a lit window around each control the step is about (the
// gas pedal, the battery gauge, ...): dark bands cover the layer (an object stretched over the screen,
// drawn under the step's panel, caption and hand) and leave those controls' rectangles, widened by
// the padding, uncovered. A control that is hidden (the pedals hide while keys or a pad drive) leaves
// no window. The bands are this step's own children of the layer, shown while the step is.
//
// Targets are paths from a root object of a loaded scene ("HUD/Frame/GasPedal"). The bands follow the
// controls every frame, so a control that moves or appears is lit where it is. Band edges fall on
// whole window pixels, so neighbouring bands neither leave a bright seam nor overlap into a dark one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/platform/screen.h"

namespace engine {
class RectTransform;
}

class UITutorialSpotlight : public engine::Component {
    VR_COMPONENT(UITutorialSpotlight)
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The dark rectangles shown now, in window pixels (origin top left).
    std::vector<engine::Rect> ScreenBands() const;

private:
    void Place();
    // True when nothing the bands follow has changed since they were last placed.
    bool Unchanged();
    engine::RectTransform* Layer() const;
    engine::RectTransform* Band(std::size_t index);

    std::vector<std::string> _targets;
    engine::Ref<engine::GameObject> _layer;  // empty: the step itself
    float _padding = 16;
    engine::Color _color{0.01f, 0.01f, 0.05f, 0.62f};
    std::vector<engine::Ref<engine::RectTransform>> _bands;
    std::vector<engine::Ref<engine::GameObject>> _found;  // the targets, as found at _foundVersion
    std::uint64_t _foundVersion = 0;                      // the world's objectsVersion then (0: never)
    std::vector<std::uintptr_t> _placedKey, _nextKey;     // see Unchanged()
};
