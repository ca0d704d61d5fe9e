/*
 * Switches one layer set on or off, skipping missing objects.
 */
#include "game/world/layer_container.h"

void LayerContainer::SetActive(bool value) {
    for (auto& layer : Layers) {
        if (engine::GameObject* object = layer.Get()) object->SetActive(value);
    }
}
