#pragma once
// A text label: UTF-8 text (any script DejaVu Sans covers: Latin with its accented letters, Cyrillic,
// Greek...) in the regular or bold face, placed in the element's rectangle by `alignment`, wrapped at
// its width unless `wrap` is off, optionally shrunk until it fits (`bestFit`). Font sizes are in
// reference units. The label is rasterised only when what it shows changes; its colour is free.
#include <string>
#include <string_view>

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
    bool bestFit = false;  // shrink down to minFontSize until the text fits the rectangle
    int minFontSize = 10;

    void Fields(FieldVisitor& v) override;
    void SetText(std::string_view value) { text.assign(value); }
    void Render(DrawContext& ctx, const Affine2& toScreen, const Rect& rect) override;

    // How often this label has been rasterised (tests check that an unchanged label is not).
    long rasterizations() const { return _rasterizations; }
    // The font size in window pixels used at the last draw (smaller than asked when shrunk to fit).
    int lastPixelSize() const { return _lastPixelSize; }
    int lastLineCount() const { return _lastLineCount; }

private:
    long _rasterizations = 0;
    int _lastPixelSize = 0;
    int _lastLineCount = 0;
};

}  // namespace engine
