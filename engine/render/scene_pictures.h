#pragma once
// How far the pictures asked for ahead of the world's scenes have come: the renderer writes it at the
// end of every frame it draws the world. A scene change keeps the screen covered while some are still
// on their way (they are turned into textures a few a frame), so none is made while the scene shows.
// A world nobody draws has nothing on its way.
#include "engine/core/world.h"

namespace engine {

class ScenePictures : public WorldSystem {
public:
    explicit ScenePictures(World&) {}
    // Pictures asked for ahead that are not textures yet.
    int pending = 0;

    // False only while a renderer draws `world` and some of its pictures are still on their way.
    static bool AllIn(const World& world) {
        const ScenePictures* pictures = world.FindSystem<ScenePictures>();
        return !pictures || pictures->pending == 0;
    }
};

}  // namespace engine
