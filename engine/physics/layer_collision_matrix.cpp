/*
 * Holds a symmetric 32 by 32 table of which layers collide, one 32-bit mask per layer, and answers
 * Box2D's contact filter from it. Load starts from "everything collides" and clears the asset's
 * ignored pairs; layer names are kept beside the table for look-ups. Layer numbers outside 0 to 31
 * never reach the arrays.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <box2d/b2_fixture.h>

#include "engine/core/log.h"

namespace engine {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerCollisionMatrix::kLayerCount;
}
}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
    _collides.fill(0xFFFFFFFFu);
}

void LayerCollisionMatrix::Load(const CollisionMatrixAsset& asset) {
    _collides.fill(0xFFFFFFFFu);
    for (auto& name : _names) name.clear();
    for (const auto& [key, name] : asset.layers) {
        // Stays -1 when the key is no number, so the range check below reports both kinds of bad
        // key.
        int layer = -1;
        try {
            layer = std::stoi(key);
        } catch (const std::exception&) {
        }
        if (!ValidLayer(layer)) {
            Log::Warning("Collision matrix: \"", key, "\" is not a layer number (0 to 31)");
            continue;
        }
        _names[static_cast<size_t>(layer)] = name;
    }
    for (const auto& pair : asset.ignoredPairs) {
        if (pair.size() != 2 || !ValidLayer(pair[0]) || !ValidLayer(pair[1])) {
            Log::Warning(
                "Collision matrix: an ignored pair must be two layers from 0 to 31; one entry skipped");
            continue;
        }
        SetLayersCollide(pair[0], pair[1], false);
    }
}

bool LayerCollisionMatrix::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // Bit b of row a is the answer: for layers 8 and 3, row 8 is shifted right by 3.
    return (_collides[static_cast<size_t>(a)] >> b) & 1u;
}

void LayerCollisionMatrix::SetLayersCollide(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    // Both rows are written so that the order of the layers never matters: ignoring 8 and 3 clears
    // bit 3 of row 8 and bit 8 of row 3.
    auto set = [&](int row, int column) {
        std::uint32_t bit = 1u << column;
        auto& mask = _collides[static_cast<size_t>(row)];
        mask = collide ? (mask | bit) : (mask & ~bit);
    };
    set(a, b);
    set(b, a);
}

int LayerCollisionMatrix::LayerFromName(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i) {
        // Unnamed layers hold an empty string, so an empty query would otherwise match the first
        // of them.
        if (!name.empty() && _names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerCollisionMatrix::LayerName(int layer) const {
    static const std::string kNone;
    return ValidLayer(layer) ? _names[static_cast<size_t>(layer)] : kNone;
}

bool LayerCollisionMatrix::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return LayersCollide(fixtureA->GetFilterData().categoryBits, fixtureB->GetFilterData().categoryBits);
}

}  // namespace engine
