/*
 * Decides from two saved marks whether the campaign's closing dialog is due, shows it, and has its
 * end lead to the credits.
 */
#include "game/popups/closing_dialog.h"

#include "game/data/progress_manager.h"
#include "game/popups/ui_popup_manager.h"
#include "game/shell/scene_loader.h"
#include "game/shell/string_extensions.h"

bool ClosingDialog::IsDue() {
    ProgressManager* progress = ProgressManager::Instance();
    // A mark that was never saved reads as 0, so a fresh game is not due.
    return progress->GetInt(kGameoverKey, 0) == 1 && progress->GetInt(kLastDialogShowedKey, 0) == 0;
}

bool ClosingDialog::ShowIfDue(UIPopupManager& popups) {
    if (!IsDue()) return false;
    const std::string text = StringExtensions::Localize(kTextKey);
    // Without a text there is nothing to tell, and no credits either.
    if (text.empty()) return false;
    popups.ShowTalkPopup(kTextKey, false, "", text, [] { ShowCredits(); });
    return true;
}

void ClosingDialog::ShowCredits() {
    // Once this is set IsDue turns false, so the dialog is not offered again.
    ProgressManager::Instance()->SetInt(kLastDialogShowedKey, 1);
    SceneLoader* loader = SceneLoader::Instance();
    if (loader->InProgress()) return;
    loader->LoadLevel(kCreditsScene, false);
}
