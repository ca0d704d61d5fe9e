#pragma once
// Makes its element as large as its layout group needs (a strip of items that grows with its items).
#include "engine/core/component.h"
#include "engine/render/named_enum.h"

namespace engine {

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };
VR_NAMED_ENUM(FitMode, "Unconstrained", "PreferredSize");

class ContentSizeFitter : public Component {
    VR_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) override {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }
    void Awake() override;
    // Resizes the element to its group's preferred size (layout pass, before the element is placed).
    void Fit();
};

}  // namespace engine
