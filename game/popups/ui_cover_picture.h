#pragma once
// Keeps its element covering its parent's rectangle at a fixed aspect ratio (width / height): the
// picture is cropped at two edges on screens of another shape, never squeezed or letterboxed. The
// element should be anchored and pivoted at the parent's centre.
#include "engine/core/component.h"

class UICoverPicture : public engine::Component {
    VR_COMPONENT(UICoverPicture)
public:
    void Fields(engine::FieldVisitor& v) override { v("aspectRatio", aspectRatio); }
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // The smallest size of this aspect ratio that covers `parent`.
    static engine::Vec2 CoverSize(engine::Vec2 parent, float aspectRatio);

    float aspectRatio = 16.0f / 9.0f;

private:
    void Fit();
};
