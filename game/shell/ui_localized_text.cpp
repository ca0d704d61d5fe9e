/*
 * Fills the label on enabling, then follows language changes until disabling drops the
 * subscription.
 */
#include "game/shell/ui_localized_text.h"

#include "engine/l10n/localization.h"
#include "engine/ui/text.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UILocalizedText);

void UILocalizedText::OnEnable() {
    // Runs on each enable, so a language change that happened while disabled is still picked up.
    Refresh();
    _languageSubscription =
        engine::Localization::LanguageChanged().Subscribe([this](const std::string&) { Refresh(); });
}

void UILocalizedText::OnDisable() {
    engine::Localization::LanguageChanged().Unsubscribe(_languageSubscription);
}

void UILocalizedText::Refresh() {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(StringExtensions::Localize(_key));
}
