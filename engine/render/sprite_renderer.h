#pragma once
// A picture in the world. Its size in world units is `size`, or the picture's natural pixel size
// divided by `pixelsPerUnit`; the transform moves, turns and scales it about the pivot.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/screen.h"
#include "engine/render/bounds.h"
#include "engine/render/filter_mode.h"
#include "engine/render/graphic_target.h"
#include "engine/render/picture_part.h"
#include "engine/render/render_registry.h"

namespace engine {

struct DrawContext;

class SpriteRenderer : public Component, public ColorTarget, public FrameTarget, public RegistryEntry {
    VR_COMPONENT(SpriteRenderer)
public:
    std::string sprite;  // resource path, such as "art/rover/wheel_basic.svg"; empty draws nothing
    Vec2 size{0, 0};     // world units; zero: natural size / pixelsPerUnit
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};   // 0..1 across the picture, from its lower left corner
    Color color{1, 1, 1, 1};  // tint, with alpha
    bool flipX = false, flipY = false;
    int sortingLayer = 0;  // drawn in order of layer, then order, then farther z first
    int sortingOrder = 0;
    FilterMode filter = FilterMode::Bilinear;
    // Largest side of the texture in pixels, as an imported texture would have; 0 rasterises vector
    // art at the size it is drawn. A small texture with Point filtering looks blocky on purpose.
    int textureSize = 0;
    std::vector<std::string> frames;  // pictures for SetFrame
    // The part of the picture that can ever be on screen, as fractions across it from its lower left
    // corner (as `pivot`): whoever moves it with the camera knows (a background's sky shows only the
    // window's share of it). Only that part of the picture is kept; the whole of it by default.
    Rect shownPart{0, 0, 1, 1};

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    void SetFrame(int index) override;

    // The size of the picture in local units (before the transform's scale).
    Vec2 LocalSize() const;
    // The world box the picture covers.
    Bounds bounds() const;
    void Draw(DrawContext& ctx);
    // Adds the window rectangles this sprite fills with fully covered pixels when it is drawn this
    // frame (a layer's ground, an opaque sky), as far as its picture is at hand already.
    void AddCovers(DrawContext& ctx, std::vector<SDL_Rect>& covers) const;
    // Asks for the picture (and its other frames) at the size it is drawn, before it shows.
    void Prefetch(DrawContext& ctx) const;
    // Before the frame's draws: asks ctx.turned for the turned copy Draw will draw this frame, as far
    // as its picture is at hand already.
    void RequestTurned(DrawContext& ctx) const;
    // The share of the picture's height, from its bottom, that it fills with fully covered pixels
    // across all of its shown part (a layer's ground), as the raster it drew last has it; negative
    // before it has drawn.
    float CoveredFromBottom() const { return _coveredFromBottom; }

private:
    // Where the picture is drawn: the matrix from its space to window pixels, its rectangle there and
    // its size in window pixels; false when there is nothing to draw. `shown`: whether it falls in view.
    bool Placement(DrawContext& ctx, Affine2& m, Rect& local, Vec2& pixels, bool& shown) const;
    bool DrawSize(DrawContext& ctx, const Affine2& toScreen, Vec2& local, Vec2& pixels) const;
    // shownPart as the texture cache takes it: from the picture's top left corner, flips undone.
    PicturePart Part() const;
    // A colour kept for this many draws is baked into the picture (on a worker); one that keeps
    // changing (a flash, a fade to another colour) is applied as the picture is drawn.
    static constexpr int kSteadyDraws = 30;
    Color _drawnColor{1, 1, 1, 1};
    float _coveredFromBottom = -1;
    int _steadyDraws = 0;
};

}  // namespace engine
