#pragma once
// A row of equal segment pictures drawn by one interface element: the lit or the dark row of a
// segmented gauge. One element instead of one per segment keeps the level screen's layout pass short.
// The row starts `offset` units from the left of the rectangle, one segment every `pitch` units,
// each `segmentSize` large and centred vertically.
#include <string>

#include "engine/render/filter_mode.h"
#include "engine/ui/graphic.h"

class UISegmentStrip : public engine::Graphic {
    VR_COMPONENT(UISegmentStrip)
public:
    static constexpr int kMaxCount = 1000;  // a gauge has tens of segments; more is a typing slip

    std::string sprite;
    int count = 10;
    engine::Vec2 segmentSize{24, 40};
    float pitch = 27;
    float offset = 0;
    engine::FilterMode filter = engine::FilterMode::Bilinear;

    void Fields(engine::FieldVisitor& v) override;
    void Render(engine::DrawContext& ctx, const engine::Affine2& toScreen, const engine::Rect& rect) override;
};
