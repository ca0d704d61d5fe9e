#pragma once
// The base of everything an interface element shows (images, text labels). A graphic with
// raycastTarget set also takes touches for its element.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphic_target.h"

namespace engine {

class RectTransform;

// What a drawing depends on, folded into one number: a subtree drawn once into a texture is drawn
// again when its number changes (see ScaledSnapshot).
struct LookHash {
    std::uint64_t value = 14695981039346656037ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&v, sizeof v);
    }
    void Add(std::string_view text) {
        Add(text.size());
        Add(text.data(), text.size());
    }
};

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

    // Adds to `look` everything Render's pixels depend on besides the element's rectangle and place
    // (which the caller adds); false when the graphic cannot tell, and is drawn anew each time.
    virtual bool AddLook(LookHash& /*look*/) const { return false; }

    // A multiplier on the colour that buttons set while pressed or disabled.
    void SetTint(Color tint) { _tint = tint; }
    Color tint() const { return _tint; }
    Color DrawColor() const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    }

protected:
    void AddGraphicLook(LookHash& look) const {
        look.Add(color);
        look.Add(_tint);
    }
    void GraphicFields(FieldVisitor& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

private:
    Color _tint{1, 1, 1, 1};
};

}  // namespace engine
