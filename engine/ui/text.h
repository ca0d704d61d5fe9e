#pragma once
// A text label: UTF-8 text (any script DejaVu Sans covers: Latin with its accented letters, Cyrillic,
// Greek...) in the regular or bold face, placed in the element's rectangle by `alignment`, wrapped at
// its width unless `wrap` is off, and shrunk until it fits (`bestFit`, on unless the designer says). Font
// sizes are in reference units. The label is rasterised only when what it shows changes; its colour is free.
#include <string>
#include <string_view>

#include "engine/render/text_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
    VR_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    // Text that does not fit its rectangle once wrapped shrinks down to minFontSize (0: three fifths of
    // fontSize), so a longer language never runs out of its box. Off, the text keeps its size.
    bool bestFit = true;
    int minFontSize = 0;

    void Fields(FieldVisitor& v) override;
    void SetText(std::string_view value) { text.assign(value); }
    void Render(DrawContext& ctx, const Affine2& toScreen, const Rect& rect) override;
    // Lays the label out and rasterises it now, hidden or not (a scene's windows, while the loader
    // covers the screen): a window that opens later with the same text draws it without the work, and
    // with another text finds its font at that size ready.
    void Prefetch(DrawContext& ctx, const Affine2& toScreen, const Rect& rect) override;
    bool AddLook(LookHash& look) const override;

    // How often this label has been rasterised (tests check that an unchanged label is not).
    long rasterizations() const { return _rasterizations; }
    // The font size in window pixels used at the last draw (smaller than asked when shrunk to fit).
    int lastPixelSize() const { return _lastPixelSize; }
    int lastLineCount() const { return _lastLineCount; }
    // The text drawn at the last draw stayed inside the element's rectangle (a pixel of slack).
    bool lastFits() const { return _lastFits; }

private:
    // The style the label is rasterised in at this scale; false when it is too small to read.
    bool StyleFor(const DrawContext& ctx, const Affine2& m, const Rect& rect, TextStyle& style,
                  float& pixelScale) const;
    long _rasterizations = 0;
    int _lastPixelSize = 0;
    int _lastLineCount = 0;
    bool _lastFits = true;
};

}  // namespace engine
