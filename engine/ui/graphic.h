#pragma once
// The base of everything an interface element shows (images, text labels). A graphic with
// raycastTarget set also takes touches for its element.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphic_target.h"

namespace engine {

class RectTransform;

class Graphic : public Component, public ColorTarget {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void Awake() override;
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    RectTransform& rectTransform() const;

    // Draws over `rect` (the element's local rectangle) mapped to window pixels by `toScreen`.
    // ctx.pixelsPerUnit is the canvas's pixels per reference unit.
    virtual void Render(DrawContext& ctx, const Affine2& toScreen, const Rect& rect) = 0;
    // Asks the caches for what Render would draw with these arguments, so it is ready before it shows
    // (drawn or not, active or not).
    virtual void Prefetch(DrawContext& /*ctx*/, const Affine2& /*toScreen*/, const Rect& /*rect*/) {}
    // Adds to `covers` the window rectangles Render, given the same arguments this frame, fills with
    // fully covered pixels (a window's panel), so that what is drawn under them can be left out.
    virtual void AddCovers(DrawContext& /*ctx*/, const Affine2& /*toScreen*/, const Rect& /*rect*/,
                           std::vector<SDL_Rect>& /*covers*/) {}

    // A multiplier on the colour that buttons set while pressed or disabled.
    void SetTint(Color tint) { _tint = tint; }
    Color tint() const { return _tint; }
    Color DrawColor() const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    }

protected:
    void GraphicFields(FieldVisitor& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

private:
    Color _tint{1, 1, 1, 1};
};

}  // namespace engine
