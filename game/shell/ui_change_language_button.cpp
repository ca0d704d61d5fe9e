/*
 * Listens to the Button on its own object; each click looks up the loaded language in the list,
 * steps on by one, then stores, loads and shows the result.
 */
#include "game/shell/ui_change_language_button.h"

#include <algorithm>

#include "engine/core/prefs.h"
#include "engine/l10n/localization.h"

VR_REGISTER_COMPONENT(UIChangeLanguageButton);

void UIChangeLanguageButton::Awake() {
    ShowIcon();
    _button = GetComponent<engine::Button>();
    if (_button) _clickSubscription = _button->onClick.Subscribe([this] { ChangeNextLanguage(); });
}

void UIChangeLanguageButton::OnDestroy() {
    if (_button) _button->onClick.Unsubscribe(_clickSubscription);
}

void UIChangeLanguageButton::ChangeNextLanguage() {
    if (langList.empty()) return;
    const std::string& loaded = engine::Localization::LoadedCode();
    auto it = std::find(langList.begin(), langList.end(), loaded);
    // A language missing from the list is followed by the first one, like the end of the list.
    const size_t next = it == langList.end() ? 0 : static_cast<size_t>(it - langList.begin()) + 1;
    // With the default 11 entries, "pl" at index 10 gives next = 11, which is past the end and
    // wraps to index 0, "en".
    const std::string code = langList[next < langList.size() ? next : 0];
    engine::Prefs::SetString("lang", code);
    engine::Localization::Load(code);
    // Has to follow Load, since the picture is looked up by key for the language loaded at that
    // moment.
    ShowIcon();
}

void UIChangeLanguageButton::ShowIcon() {
    if (engine::Image* icon = _langIcon.Get()) icon->sprite = engine::Localization::Picture("LanguageIcon");
}
