#include "game/popups/level_dialog_logic.h"

#include "game/data/level_info.h"
#include "game/data/progress_manager.h"
#include "game/popups/closing_dialog.h"
#include "game/popups/ui_popup_manager.h"

VR_REGISTER_COMPONENT(LevelDialogLogic);

void LevelDialogLogic::Start() {
    UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups) return;
    // The campaign is over: its end is told instead of the last level's opening, which was read when
    // that level opened. (Both at once would have the second replace the first.)
    if (ClosingDialog::ShowIfDue(*popups)) return;
    const LevelInfo* level = ProgressManager::Instance()->GetCurrentLevel();
    if (!level) return;
    const std::string opening = level->GetLocalizedPrevDialogText();
    if (!opening.empty()) popups->ShowTalkPopup(level->DialogPrevLocalizationKey, true, "", opening, nullptr);
}
