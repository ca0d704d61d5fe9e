#pragma once
// Which of the 32 object layers touch each other. Read from the data asset
// "Settings/Physics/CollisionMatrix": a list of layer pairs that never touch; every other pair does.
//
// It is also Box2D's contact filter: each fixture carries its object's layer in its filter data
// (categoryBits holds the layer number, not a bit), so the test is one table look-up.
#include <box2d/b2_world_callbacks.h>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

struct CollisionMatrixAsset {
    std::string comment;
    std::map<std::string, std::string> layers;   // "8": "Car" — names for the people reading the file
    std::vector<std::vector<int>> ignoredPairs;  // [a, b]: layers a and b never touch

    void Fields(FieldVisitor& v) {
        v("comment", comment);
        v("layers", layers);
        v("ignoredPairs", ignoredPairs);
    }
};

class LayerCollisionMatrix : public b2ContactFilter {
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kAssetPath = "Settings/Physics/CollisionMatrix";

    LayerCollisionMatrix();  // every pair collides

    // Replaces the table with the asset's; a malformed pair is logged and skipped.
    void Load(const CollisionMatrixAsset& asset);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    // -1 for a name the asset does not give.
    int LayerFromName(std::string_view name) const;
    const std::string& LayerName(int layer) const;

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    std::array<std::uint32_t, kLayerCount> _collides{};
    std::array<std::string, kLayerCount> _names;
};

}  // namespace engine
