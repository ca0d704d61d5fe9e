#pragma once
// Asks whether to start the campaign again. Yes and no run the callbacks of the showing, then the
// popup slides out; the callbacks are dropped as hiding starts, so a second press does nothing.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/popups/ui_popup_controller.h"

class UINewGamePopupController : public UIPopupController {
    VR_COMPONENT(UINewGamePopupController)
public:
    void Confirm();
    void Cancel();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
};
