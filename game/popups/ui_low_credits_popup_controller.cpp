/*
 * Writes the missing amount into a localized message when the popup is shown, and hides the popup
 * when its close button is pressed.
 */
#include "game/popups/ui_low_credits_popup_controller.h"

#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UILowCreditsPopupController);

void UILowCreditsPopupController::Fields(engine::FieldVisitor& v) {
    v("_labelLocalizationKey", _labelLocalizationKey);
    v("_label", _label);
    v("_closeButton", _closeButton);
}

void UILowCreditsPopupController::Awake() {
    if (auto* b = _closeButton.Get()) b->onClick.Subscribe([this] { Cancel(); });
}

std::string UILowCreditsPopupController::FormatMissing(const std::string& format, std::int64_t delta) {
    const std::string digits = std::to_string(delta);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        // With 250, "Need {0} more" becomes "Need 250 more". The comparison stops at the end of
        // the string, so a cut-off "{0" there is copied as plain text.
        if (format.compare(i, 3, "{0}") == 0) {
            out += digits;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void UILowCreditsPopupController::ApplyParameters() {
    auto* p = ParametersAs<LowMoneyPopupParameters>();
    if (!p) return;
    if (auto* label = _label.Get())
        label->SetText(FormatMissing(StringExtensions::Localize(_labelLocalizationKey), p->Delta));
}

void UILowCreditsPopupController::Cancel() {
    Hide();
}
