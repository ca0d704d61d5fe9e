/*
 * Checks the current level's two hangar dialogs and opens the first one due, handing the other
 * over as its closing callback when both are.
 */
#include "game/popups/hangar_dialog_logic.h"

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "game/data/app_stat.h"
#include "game/data/level_info.h"
#include "game/data/progress_manager.h"
#include "game/popups/ui_popup_manager.h"

VR_REGISTER_COMPONENT(HangarDialogLogic);

namespace {

// Has a text and has not been read to its end.
bool Due(const std::string& id, const std::string& text) {
    return !text.empty() && ProgressManager::Instance()->GetInt(UIPopupManager::SeenMarkKey(id), 0) != 1;
}

}  // namespace

void HangarDialogLogic::Start() {
    UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups) return;
    const LevelInfo* level = ProgressManager::Instance()->GetCurrentLevel();
    if (!level) return;
    const std::string garageId = level->DialogGarageLocalizationKey;
    const std::string garage = level->GetLocalizedGarageDialogText();
    const std::string postId = level->DialogPostLocalizationKey;
    const std::string post = level->GetLocalizedPostDialogText();
    const bool garageDue = Due(garageId, garage);
    // Exactly one finished session is needed, so the follow-up is due neither before the first run
    // nor after the second.
    const bool postDue = Due(postId, post) && AppStat::CompletedGameplaySessionsForLevel(level->Id) == 1;

    // The callback may run much later, so it holds a Ref to the manager and its own copies of the
    // strings.
    engine::Ref<UIPopupManager> manager(popups);
    std::function<void()> showPost = [manager, postId, post] {
        if (UIPopupManager* m = manager.Get()) m->ShowTalkPopup(postId, true, "", post, nullptr);
    };
    if (garageDue) {
        // The follow-up waits for the first dialog to close instead of being shown at once over
        // it.
        popups->ShowTalkPopup(garageId, true, "", garage, postDue ? showPost : nullptr);
    } else if (postDue) {
        showPost();
    }
}
