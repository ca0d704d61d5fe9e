/*
 * Forwards the key to the localization module and returns its text.
 */
#include "game/shell/string_extensions.h"

#include "engine/l10n/localization.h"

std::string StringExtensions::Localize(const std::string& key) {
    return engine::Localization::Text(key);
}
