#pragma once
// How wide a parallax layer wraps: the full drawn width of the sprite on its object, in world units.
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

inline float MeasureLayerWidth(const engine::GameObject* layer) {
    if (!layer) return 0;
    const engine::SpriteRenderer* sprite = layer->GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->bounds().extents().x * 2 : 0;
}
