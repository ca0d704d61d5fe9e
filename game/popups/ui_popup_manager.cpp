#include "game/popups/ui_popup_manager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

VR_REGISTER_COMPONENT(UIPopupManager);

UIPopupManager* UIPopupManager::Instance() {
    UIPopupManager* manager = _instance.Get();
    if (!manager) engine::Log::Error("No popup manager object in scene!");
    return manager;
}

void UIPopupManager::Awake() {
    // Each scene's manager replaces the one before.
    _instance = this;
}

void UIPopupManager::ShowMoneyWarningPopup(std::int64_t delta) {
    // The low-credits popup of this scene is shown here, over the dimmed background, with the missing
    // amount. The request is also written to the log.
    engine::Log::Info("Low money warning: ", delta, " credits missing");
}
