/*
 * Stores the player's answer to the rating request in the preferences, where
 * UIPopupManager::IsRatePopupDue reads it. Each button leads to one handler that writes the status
 * and hides the popup; Later also moves the session threshold.
 */
#include "game/popups/ui_rate_popup_controller.h"

#include <SDL_platform.h>

#include "engine/core/prefs.h"
#include "engine/platform/screen.h"
#include "game/data/app_stat.h"
#include "game/popups/ui_popup_manager.h"

VR_REGISTER_COMPONENT(UIRatePopupController);

void UIRatePopupController::Fields(engine::FieldVisitor& v) {
    v("_urlAndroid", _urlAndroid);
    v("_urliOS", _urliOS);
    v("_rateButton", _rateButton);
    v("_neverButton", _neverButton);
    v("_laterButton", _laterButton);
}

void UIRatePopupController::Awake() {
    // The popup and its buttons die together, so the subscriptions are never dropped.
    if (auto* b = _rateButton.Get()) b->onClick.Subscribe([this] { Rate(); });
    if (auto* b = _neverButton.Get()) b->onClick.Subscribe([this] { Never(); });
    if (auto* b = _laterButton.Get()) b->onClick.Subscribe([this] { Later(); });
}

const std::string& UIRatePopupController::RateUrl() const {
#if defined(__IPHONEOS__)
    return _urliOS;
#else
    return _urlAndroid;
#endif
}

void UIRatePopupController::Rate() {
    // Hidden without a slide, so the popup is already gone when the store page opens.
    HideInstantly();
    engine::Prefs::SetString(UIPopupManager::kRatePopupStatusKey, "Done");
    engine::Screen::OpenURL(RateUrl());
}

void UIRatePopupController::Never() {
    engine::Prefs::SetString(UIPopupManager::kRatePopupStatusKey, "Never");
    Hide();
}

void UIRatePopupController::Later() {
    engine::Prefs::SetString(UIPopupManager::kRatePopupStatusKey, "Later");
    // Counts from the sessions completed now, not from the old threshold: an answer at 25 sessions
    // stores 45.
    engine::Prefs::SetInt(UIPopupManager::kRatePopupCountKey,
                          AppStat::CompletedGameplaySessions() + kLaterSessions);
    Hide();
}
