#pragma once
// A picture in an interface element: stretched over the rectangle (Simple), nine-sliced so that its
// corners keep their size while its edges and centre stretch (Sliced), or partly shown as a gauge
// (Filled: from one side, or round like a clock hand). Without a sprite it is a plain colour.
#include <string>

#include "engine/render/filter_mode.h"
#include "engine/render/named_enum.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
VR_NAMED_ENUM(ImageType, "Simple", "Sliced", "Filled");
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
VR_NAMED_ENUM(FillMethod, "Horizontal", "Vertical", "Radial360");

// Widths of the picture's edges, in its own pixels, that a sliced image does not stretch.
struct SliceBorder {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class Image : public Graphic {
    VR_COMPONENT(Image)
public:
    std::string sprite;  // resource path; empty draws the colour alone
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the picture inside the rectangle
    SliceBorder border;
    float pixelsPerUnitMultiplier = 1;  // sprite pixels per reference unit at the slice borders
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    FilterMode filter = FilterMode::Bilinear;

    void Fields(FieldVisitor& v) override;
    void Render(DrawContext& ctx, const Affine2& toScreen, const Rect& rect) override;
    void Prefetch(DrawContext& ctx, const Affine2& toScreen, const Rect& rect) override;
    void AddCovers(DrawContext& ctx, const Affine2& toScreen, const Rect& rect,
                   std::vector<SDL_Rect>& covers) override;
    bool AddLook(LookHash& look) const override;
    // Sizes the element to the picture's natural size (one pixel per reference unit).
    void SetNativeSize();

private:
    void RenderSliced(DrawContext& ctx, const Affine2& m, const Rect& rect, Vec2 natural, Color c);
    void RenderFilled(DrawContext& ctx, const Affine2& m, const Rect& rect, Vec2 natural, Color c);
    void RenderRadial(DrawContext& ctx, const Affine2& m, const Rect& rect, SDL_Texture* texture, Color c);
};

}  // namespace engine
