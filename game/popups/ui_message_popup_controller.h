#pragma once
// A title and a message with one button that closes it (the base Hide).
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/popups/ui_popup_controller.h"

class UIMessagePopupController : public UIPopupController {
    VR_COMPONENT(UIMessagePopupController)
public:
    void ApplyParameters() override;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _messageLabel;
    engine::Ref<engine::Button> _closeButton;
};
