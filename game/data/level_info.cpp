/*
 * Turns a level's localization keys into text in the loaded language. The surface text is cached
 * in the level itself, while the name and dialogs are looked up on each call.
 */
#include "game/data/level_info.h"

#include "game/shell/string_extensions.h"

namespace {
// Dialog keys may be empty; such a level gives empty text without a lookup.
std::string LocalizeOrEmpty(const std::string& key) {
    return key.empty() ? std::string() : StringExtensions::Localize(key);
}
}  // namespace

std::string LevelInfo::GetLocalizedName() const {
    return StringExtensions::Localize(LocalizationKey);
}
std::string LevelInfo::GetLocalizedPrevDialogText() const {
    return LocalizeOrEmpty(DialogPrevLocalizationKey);
}
std::string LevelInfo::GetLocalizedGarageDialogText() const {
    return LocalizeOrEmpty(DialogGarageLocalizationKey);
}
std::string LevelInfo::GetLocalizedPostDialogText() const {
    return LocalizeOrEmpty(DialogPostLocalizationKey);
}

std::string LevelInfo::GetLocalizedSurfaceText() const {
    // Empty means not cached yet, so an empty result is looked up again next time.
    if (!_surfaceText.empty()) return _surfaceText;
    _surfaceText = StringExtensions::Localize(SurfaceLocalizationKey);
    return _surfaceText;
}

void LevelInfo::Init() const {
    // Replaces text cached earlier, which the getter would keep; with an empty key the cache stays
    // as it is.
    if (!SurfaceLocalizationKey.empty()) _surfaceText = StringExtensions::Localize(SurfaceLocalizationKey);
}
