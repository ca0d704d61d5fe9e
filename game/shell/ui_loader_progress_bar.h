#pragma once
// The loading screen's bar: a filled image that shows how far the scene loader has come.
#include "engine/core/component.h"
#include "engine/ui/image.h"

class UILoaderProgressBar : public engine::Component {
    VR_COMPONENT(UILoaderProgressBar)
public:
    void Fields(engine::FieldVisitor& v) override { v("_fill", _fill); }
    void OnEnable() override { Update(); }
    void Update() override;

private:
    engine::Ref<engine::Image> _fill;
};
