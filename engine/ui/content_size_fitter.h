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
    // Changed through the setters, which mark the canvas's layout out of date.
    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);

    void Fields(FieldVisitor& v) override {
        v("horizontalFit", _horizontalFit);
        v("verticalFit", _verticalFit);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Resizes the element to its group's preferred size (layout pass, before the element is placed).
    void Fit();

private:
    void MarkLayoutDirty();
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
