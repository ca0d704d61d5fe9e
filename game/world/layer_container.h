#pragma once
// One set of parallax layers of a BgMultiController, shown once the camera is past its SwitchBorder.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class LayerContainer {
public:
    float LayerWidth = 0;  // measured from the first layer
    float SwitchBorder = 0;
    std::vector<engine::Ref<engine::GameObject>> Layers;
    std::vector<float> LayersMultipliers;

    void SetActive(bool value);

    void Fields(engine::FieldVisitor& v) {
        v("LayerWidth", LayerWidth);
        v("SwitchBorder", SwitchBorder);
        v("Layers", Layers);
        v("LayersMultipliers", LayersMultipliers);
    }
};
