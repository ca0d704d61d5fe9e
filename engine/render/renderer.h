#pragma once
// Draws the world and the interface with SDL's renderer, once a frame: the main camera's background,
// then every sprite and mesh in order of sorting layer, sorting order and depth (farther z first,
// then the older first), then world-space canvases, then screen canvases in sorting order, then the
// developer overlay. Pictures and text are cached in the renderer (see TextureCache, TextCache).
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_quad.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

class World;
class FontCache;
class TextureCache;
class TextCache;
class BakedTextureCache;
class SwatchCache;
class Canvas;
class TurnedCopies;
class StretchedCopies;
class SubtreeSnapshots;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `world` into the current target (the window or the offscreen surface). The
    // first frame after a scene came in first asks for the pictures of every object of the world,
    // hidden ones too (windows, popups, debris, later stretches of a level), at the sizes they are drawn:
    // worker threads rasterise them while this frame draws, so none is rasterised when it shows.
    // At the end of the frame it tells the world how many of those pictures are still on their way
    // (ScenePictures): they become textures a few a frame, while the scene loader covers the screen.
    void Draw(World& world);
    // That request on its own (PrefetchScenes sees to it once per new scene).
    void Prefetch(World& world);
    SDL_Renderer* sdl() const { return _sdl; }
    // Waits for every picture asked for ahead, makes its texture and tells `world` none is on its way.
    // Headless runs call it after presenting each frame: their scene changes then take the same frames
    // whatever the speed of the workers.
    void FinishPictures(World& world);

    // Physics shapes drawn over the world (a developer switch for every renderer).
    static void SetPhysicsDebug(bool enabled);
    static bool physicsDebug();

    struct Stats {
        long frames = 0;
        DrawStats lastFrame;  // draw calls and pictures of the last frame
        long textRasterizations = 0;
        long imageRasterizations = 0;
    };
    const Stats& stats() const { return _stats; }
    TextureCache& textures() { return *_textures; }
    TextCache& texts() { return *_texts; }
    TurnedCopies& turned() { return *_turned; }
    StretchedCopies& stretched() { return *_stretched; }
    SubtreeSnapshots& snapshots() { return *_snapshots; }

private:
    struct DrawItem {
        int layer, order;
        float z;
        unsigned long long serial;
        void* drawable;
        int mesh;  // -1 for a sprite, else the mesh index
    };
    void DrawWorld(World& world);
    void PrefetchNewScenes(World& world);
    void DrawOverlay();
    SDL_Renderer* _sdl;
    std::unique_ptr<FontCache> _fonts;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<BakedTextureCache> _baked;
    std::unique_ptr<SwatchCache> _swatches;
    std::unique_ptr<TurnedCopies> _turned;         // turned sprites made ahead on workers
    std::unique_ptr<StretchedCopies> _stretched;   // stretched interface pictures copied at their size
    std::unique_ptr<SubtreeSnapshots> _snapshots;  // interface subtrees drawn as one picture while scaled
    Stats _stats;
    std::vector<DrawItem> _items;
    InterfaceCovers _interfaceCovers;  // what the interface's opaque pictures fill
    std::vector<SDL_Rect> _covers;     // what opaque sprites fill, the last drawn first
    std::vector<size_t> _coversAfter;  // per item: how many of _covers come from items drawn after it
    std::vector<Canvas*> _canvases;
    std::vector<int> _prefetchedScenes;  // handles of the scenes whose pictures were asked for
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::chrono::steady_clock::time_point _lastFrame;
    float _smoothedFrameTime = 0;
    double _frameTextAge = 1e9;
    std::string _frameTimeText;
};

}  // namespace engine
