#pragma once
// Tells the player how many credits an upgrade still lacks. The text is the localized format of
// `_labelLocalizationKey` with "{0}" replaced by the missing amount in plain digits.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/popups/ui_popup_controller.h"

class UILowCreditsPopupController : public UIPopupController {
    VR_COMPONENT(UILowCreditsPopupController)
public:
    void ApplyParameters() override;
    void Cancel();

    // `format` with every "{0}" replaced by `delta` in plain decimal digits.
    static std::string FormatMissing(const std::string& format, std::int64_t delta);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    std::string _labelLocalizationKey = "popup.low_credits.message";
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Button> _closeButton;
};
