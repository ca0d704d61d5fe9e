/*
 * Draws one frame of a world: background, sprites and meshes, interface canvases, then the debug
 * overlay. Draw opens the frame on the caches, makes the world current, asks for pictures if the
 * loaded scenes changed, and hands over to DrawWorld and DrawOverlay. DrawWorld collects drawables
 * from the registry, sorts them back to front, walks them backwards to learn what later ones hide,
 * and then draws them forwards. The caches, scratch lists and statistics are members, reached by
 * the drawables through a DrawContext that is filled anew for each pass.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/pose_interpolation.h"
#include "engine/core/world.h"
#include "engine/render/baked_texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/draw_context.h"
#include "engine/render/font_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/scene_pictures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/stretched_copies.h"
#include "engine/render/swatch_cache.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/render/turned_copies.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/scaled_snapshot.h"
#if __has_include("engine/physics/physics_debug_draw.h")
#include "engine/physics/physics_debug_draw.h"
#define VR_HAS_PHYSICS_DEBUG 1
#endif

namespace engine {
namespace {

bool g_physicsDebug = false;
const Color kNoCameraColor{0.16f, 0.17f, 0.24f, 1};

}  // namespace

void Renderer::SetPhysicsDebug(bool enabled) {
    // One flag for the whole process, shared by every Renderer; in a build without the physics
    // debug header it is stored but draws nothing.
    g_physicsDebug = enabled;
}
bool Renderer::physicsDebug() {
    return g_physicsDebug;
}

Renderer::Renderer(SDL_Renderer* sdl)
    : _sdl(sdl),
      _fonts(std::make_unique<FontCache>()),
      _textures(std::make_unique<TextureCache>(sdl)),
      _texts(std::make_unique<TextCache>(sdl, *_fonts)),
      _baked(std::make_unique<BakedTextureCache>(sdl)),
      _swatches(std::make_unique<SwatchCache>(sdl)),
      _turned(std::make_unique<TurnedCopies>(sdl)),
      _stretched(std::make_unique<StretchedCopies>(sdl)),
      _snapshots(std::make_unique<SubtreeSnapshots>(sdl)),
      _lastFrame(std::chrono::steady_clock::now()) {}

// The caches give their textures back before the fonts and the font library go.
Renderer::~Renderer() {
    _snapshots.reset();
    _stretched.reset();
    _turned.reset();
    _swatches.reset();
    _baked.reset();
    _texts.reset();
    _textures.reset();
    _fonts.reset();
}

void Renderer::Draw(World& world) {
    auto now = std::chrono::steady_clock::now();
    float frameTime = std::chrono::duration<float>(now - _lastFrame).count();
    _lastFrame = now;
    // Moves a tenth of the way to the new time, so one slow frame barely shows: at 16 ms, a single
    // 36 ms frame gives 18 ms.
    _smoothedFrameTime += (frameTime - _smoothedFrameTime) * 0.1f;
    _frameTextAge += frameTime;

    _textures->BeginFrame();
    _texts->BeginFrame();
    _baked->BeginFrame();
    _swatches->BeginFrame();
    _stretched->BeginFrame();
    _snapshots->BeginFrame();
    // Only the per-frame part starts again from zero; the frame count beside it keeps growing.
    _stats.lastFrame = {};
    ++_stats.frames;
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    // A clip rectangle left set on the SDL renderer would crop this frame, so drawing starts with
    // none.
    SDL_RenderSetClipRect(_sdl, nullptr);

    // The caller's current world is remembered and put back after the overlay; if there was none,
    // the drawn world stays current.
    World* before = World::HasCurrent() ? &World::Current() : nullptr;
    world.MakeCurrent();
    {
        // The draw poses last for this block alone, so prefetching and drawing share them, and
        // they are gone before the overlay is drawn.
        PoseInterpolation::DrawPoses poses(world);
        PrefetchNewScenes(world);
        DrawWorld(world);
    }
    _snapshots->EndFrame();
    world.System<ScenePictures>().pending = static_cast<int>(_textures->pendingPrefetches());
    DrawOverlay();
    if (before) before->MakeCurrent();

    // Copied after the overlay, so that text rasterised for it is counted in the same frame.
    _stats.textRasterizations = _texts->rasterizations();
    _stats.imageRasterizations = _textures->rasterizations();
}

// Brings the world's pending count up to date at once, without waiting for the next Draw to do it.
void Renderer::FinishPictures(World& world) {
    _textures->FinishPrefetches();
    world.System<ScenePictures>().pending = static_cast<int>(_textures->pendingPrefetches());
}

void Renderer::PrefetchNewScenes(World& world) {
    bool fresh = false;
    std::vector<int> loaded;
    for (const Scene* scene : world.Scenes().LoadedScenes()) {
        loaded.push_back(scene->handle);
        fresh |= std::find(_prefetchedScenes.begin(), _prefetchedScenes.end(), scene->handle) ==
                 _prefetchedScenes.end();
    }
    // The lists are compared as well, so that a departure counts: going from scenes {1, 2} to {2}
    // brings no new handle, yet the pictures of scene 1 have to be let go.
    const bool changed = fresh || loaded != _prefetchedScenes;
    _prefetchedScenes = std::move(loaded);
    if (!changed) return;
    // What the scenes now in the world will draw is asked for (and kept); the pictures only the scenes
    // that went drew are let go.
    _textures->BeginClaims();
    // Must stand between the two calls around it: what is asked for here counts as claimed, and
    // the rest is released.
    Prefetch(world);
    _textures->ReleaseUnclaimed();
}

// Walks the world's objects instead of the registry, because the registry holds active components
// only and pictures of hidden objects are wanted too. Objects about to be destroyed are passed
// over. Without a camera there is no scale for world drawables, so only canvases outside world
// space are prefetched.
void Renderer::Prefetch(World& world) {
    _textures->ForgetAwaited();
    DrawContext ctx;
    ctx.sdl = _sdl;
    ctx.textures = _textures.get();
    ctx.texts = _texts.get();
    ctx.stats = &_stats.lastFrame;
    Camera* camera = Camera::main();
    const Affine2 worldToScreen = camera ? camera->WorldToScreenMatrix() : Affine2{};
    for (const auto& object : world.Objects()) {
        if (!object || object->IsPendingDestroy()) continue;
        if (camera) {
            ctx.worldToScreen = worldToScreen;
            // Debris, parts not fitted and the like wait packed until they show.
            _textures->prefetchHidden = !object->activeInHierarchy();
            for (SpriteRenderer* s : object->GetComponents<SpriteRenderer>()) s->Prefetch(ctx);
            for (MeshRenderer* m : object->GetComponents<MeshRenderer>()) m->Prefetch(ctx);
            // Put back before the canvas below is handled, so the hidden mark applies to this
            // object's sprites and meshes only.
            _textures->prefetchHidden = false;
        }
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
            if (canvas->renderMode != RenderMode::WorldSpace || camera) PrefetchCanvas(*canvas, ctx);
        }
    }
}

// The passes depend on each other: canvas covers come first because they also hide world items,
// the world is drawn next, and the canvases go on top. With no camera the world items and
// world-space canvases are left out, and the screen canvases still appear.
void Renderer::DrawWorld(World& world) {
    auto* registry = world.FindSystem<RenderRegistry>();
    Camera* camera = Camera::main();
    SDL_Color bg = ToSdlColor(camera ? camera->backgroundColor : kNoCameraColor);
    SDL_SetRenderDrawColor(_sdl, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(_sdl);
    // The window has already been cleared by now, so a world without a registry shows plain
    // background and not the previous frame.
    if (!registry) return;

    DrawContext ctx;
    ctx.sdl = _sdl;
    ctx.textures = _textures.get();
    ctx.texts = _texts.get();
    ctx.baked = _baked.get();
    ctx.swatches = _swatches.get();
    ctx.stretched = _stretched.get();
    ctx.snapshots = _snapshots.get();
    ctx.stats = &_stats.lastFrame;
    ctx.vertices = &_vertices;
    ctx.indices = &_indices;

    // Interface: world-space canvases first (they belong to the scene), then the screen ones.
    _canvases.clear();
    for (Canvas* c : registry->canvases.items()) {
        if (c->isRootCanvas()) _canvases.push_back(c);
    }
    // std::sort does not keep equal elements in order, so the serial decides ties; otherwise
    // canvases of equal order could swap places between frames.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool aWorld = a->renderMode == RenderMode::WorldSpace,
             bWorld = b->renderMode == RenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->registrySerial < b->registrySerial;
    });

    // The canvases are drawn over the world: what their opaque panels fill (a window open over the
    // level) need not be drawn under them, by the world or by the interface drawn before them.
    _interfaceCovers.Clear();
    for (Canvas* c : _canvases) {
        if (c->renderMode != RenderMode::WorldSpace || camera) AddCanvasCovers(*c, ctx, _interfaceCovers);
    }

    if (camera) {
        // Seeding the list with the interface's covers puts them in front of every world item, the
        // topmost one included.
        _covers.assign(_interfaceCovers.rects.begin(), _interfaceCovers.rects.end());
        ctx.worldToScreen = camera->WorldToScreenMatrix();
        ctx.pixelsPerUnit = camera->pixelsPerUnit();
        ctx.view = camera->ViewBounds();
        _items.clear();
        for (SpriteRenderer* s : registry->sprites.items()) {
            // The -1 in the mesh field marks a sprite; the casts further down rely on it to pick
            // the right type.
            _items.push_back(
                {s->sortingLayer, s->sortingOrder, s->transform().position().z, s->registrySerial, s, -1});
        }
        for (MeshRenderer* m : registry->meshes.items()) {
            const int count = m->MeshCount();
            const float z = m->transform().position().z;
            // Each mesh becomes an item of its own with its own order, so other drawables can be
            // sorted between two meshes of one renderer.
            for (int i = 0; i < count; ++i)
                _items.push_back({m->sortingLayer, m->MeshSortingOrder(i), z, m->registrySerial, m, i});
        }
        // Layer decides first, then order, then depth; the serial and the mesh index settle what
        // is left, so equal items keep the same order each frame.
        std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // farther first
            if (a.serial != b.serial) return a.serial < b.serial;
            return a.mesh < b.mesh;
        });
        // Opaque sprites and ground drawn later hide what is under them: each item is told what the ones
        // after it fill, and leaves that out.
        _coversAfter.resize(_items.size());
        for (size_t i = _items.size(); i-- > 0;) {
            // The count is noted before the item adds its own covers, so that it does not hide
            // itself. With one interface cover and items A, B, C adding one each, C gets 1, B gets
            // 2 and A gets 3.
            _coversAfter[i] = _covers.size();
            if (_items[i].mesh < 0)
                static_cast<SpriteRenderer*>(_items[i].drawable)->AddCovers(ctx, _covers);
            else
                static_cast<MeshRenderer*>(_items[i].drawable)->AddCovers(ctx, _items[i].mesh, _covers);
        }
        // Workers turn the turned sprites' pictures while what lies under them is drawn.
        if (_turned->enabled()) {
            ctx.turned = _turned.get();
            // Every sprite makes its request before the turning starts, and drawing follows after
            // that.
            for (const DrawItem& item : _items)
                if (item.mesh < 0) static_cast<SpriteRenderer*>(item.drawable)->RequestTurned(ctx);
            _turned->StartTurning();
        }
        for (size_t i = 0; i < _items.size(); ++i) {
            const DrawItem& item = _items[i];
            // The first _coversAfter[i] entries are exactly the interface's covers and those of
            // later items. The pointer is taken once the list is complete, since growing it could
            // move the data.
            ctx.covers = {_covers.data(), _coversAfter[i]};
            if (item.mesh < 0)
                static_cast<SpriteRenderer*>(item.drawable)->Draw(ctx);
            else
                static_cast<MeshRenderer*>(item.drawable)->Draw(ctx, item.mesh);
        }
        _turned->EndFrame();
        // The canvases below use the same context, and turned copies are for the world's sprites
        // only.
        ctx.turned = nullptr;
#ifdef VR_HAS_PHYSICS_DEBUG
        // Drawn after the world items and before the canvases, so the interface stays on top of
        // it.
        if (g_physicsDebug) DrawPhysicsDebug(world, _sdl, ctx.worldToScreen);
#endif
    }

    for (Canvas* c : _canvases) {
        // The same condition as when the covers were gathered: a canvas that is not drawn must not
        // have hidden anything.
        if (c->renderMode == RenderMode::WorldSpace && !camera) continue;
        DrawCanvas(*c, ctx, &_interfaceCovers);
    }
}

// Works in window pixels, apart from any camera. The debug items are used up here: they are
// cleared at the end, so one that should stay visible has to be added again for each frame.
void Renderer::DrawOverlay() {
    DrawStats& stats = _stats.lastFrame;
    auto drawText = [&](float x, float y, const std::string& text, Color color, int size, int wrap) {
        TextStyle style;
        style.pixelSize = size;
        style.wrapWidth = wrap;
        const TextRaster* raster = _texts->Immediate(text, style);
        if (!raster || !raster->texture) return;
        // Window pixels, y down: a y-flipping matrix puts the block's top at y.
        Affine2 toScreen{1, 0, 0, -1, 0, 0};
        // With y = 2 and a height of 20 the block spans -22 to -2, and the flip turns that into 2
        // to 22, top edge at 2.
        Rect block{x, -y - raster->height, float(raster->width), float(raster->height)};
        DrawTexturedRect(_sdl, raster->texture, nullptr, toScreen, block, color, false, stats);
    };
    if (DebugOverlay::frameTimeVisible()) {
        if (_frameTextAge >= 0.25) {
            // Refreshed four times a second: readable, and not a new texture every frame.
            char line[64];
            float ms = _smoothedFrameTime * 1000.0f;
            // A smoothed 0.020 s reads "20.0 ms (50 FPS)"; the test on ms avoids dividing by zero.
            std::snprintf(line, sizeof line, "%.1f ms (%.0f FPS)", ms, ms > 0 ? 1000.0f / ms : 0.0f);
            _frameTimeText = line;
            _frameTextAge = 0;
        }
        // Two percent of the window height but at least 10 pixels: 720 gives 14, while 400 would
        // give 8 and is raised to 10.
        int size = std::max(10, Screen::height() * 2 / 100);
        drawText(4, 2, _frameTimeText, Color::White(), size, 0);
    }
    int count = 0;
    const DebugOverlay::Item* items = DebugOverlay::Items(count);
    for (int i = 0; i < count; ++i) {
        const auto& it = items[i];
        // An item with a real box gets a background and wrapped text; one without a size uses the
        // box's position alone, and its text is not wrapped.
        if (it.box.width > 0 && it.box.height > 0) {
            Affine2 toScreen{1, 0, 0, -1, 0, 0};
            DrawSolidRect(_sdl, toScreen, {it.box.x, -it.box.y - it.box.height, it.box.width, it.box.height},
                          it.background, stats);
            // Four pixels are kept free on each side, so a box 200 wide wraps its text at 192.
            drawText(it.box.x + 4, it.box.y + 4, it.text, it.color, it.fontSize,
                     static_cast<int>(it.box.width) - 8);
        } else {
            drawText(it.box.x, it.box.y, it.text, it.color, it.fontSize, 0);
        }
    }
    DebugOverlay::Clear();
}

}  // namespace engine
