/*
 * Places the terms popup or the consent form over a background image whose alpha it fades. Awake
 * subscribes to both popups' HideBegin and offers the form to the consent SDK, and Start hides
 * both popups. After that, a request fades the background in and shows a popup with the callback
 * wrapped in its parameters. The popup's hiding starts the fade-out, and a single tween id lets a
 * new fade replace the running one.
 */
#include "game/popups/ui_consent_message_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/consent_sdk.h"
#include "game/popups/consent_form_popup_parameters.h"
#include "game/popups/ui_consent_form_popup.h"
#include "game/popups/ui_consent_popup.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(UIConsentMessageManager);

namespace {
constexpr float kBackgroundAlpha = 0.75f;
}

void UIConsentMessageManager::Fields(engine::FieldVisitor& v) {
    v("_consentPopup", _consentPopup);
    v("_consentFormPopup", _consentFormPopup);
    v("_animationTime", _animationTime);
    v("_showAnimationType", _showAnimationType);
    v("_hideAnimationType", _hideAnimationType);
    v("_backgroundTilt", _backgroundTilt);
}

void UIConsentMessageManager::Awake() {
    // It outlives the consent check: the privacy button shows the form again later.
    if (!gameObject().parent()) gameObject().DontDestroyOnLoad();
    // HideBegin is raised as the slide-out starts, so the background and the popup leave together,
    // over the same _animationTime.
    if (auto* popup = _consentPopup.Get()) popup->HideBegin.Subscribe([this] { FadeBackgroundOut(); });
    if (auto* form = _consentFormPopup.Get()) form->HideBegin.Subscribe([this] { FadeBackgroundOut(); });
    // Without a form assigned the SDK is left alone, and _presenting stays false so that OnDestroy
    // does not clear a presenter this object never set.
    if (_consentFormPopup) {
        _presenting = true;
        engine::Ref<UIConsentMessageManager> self(this);
        gameObject().world().System<engine::ConsentSdk>().SetFormPresenter(
            [self](std::function<void(bool)> answered) {
                // The SDK holds this function, so the manager is looked up at each call; if it is
                // gone, the request is dropped and answered is not called.
                if (auto* manager = self.Get()) manager->ShowConsentForm(std::move(answered));
            });
    }
}

void UIConsentMessageManager::Start() {
    // A showing begun before this point would be switched off here, so requests belong after
    // Start.
    if (auto* popup = _consentPopup.Get()) popup->gameObject().SetActive(false);
    if (auto* form = _consentFormPopup.Get()) form->gameObject().SetActive(false);
}

void UIConsentMessageManager::OnDestroy() {
    if (_presenting) gameObject().world().System<engine::ConsentSdk>().SetFormPresenter(nullptr);
}

void UIConsentMessageManager::ShowConsentPopup(Action callback) {
    FadeBackgroundIn();
    if (auto* popup = _consentPopup.Get()) {
        // The final false makes the slides follow game time, so they stand still while the game is
        // paused.
        popup->Show(std::make_shared<ConsentPopupParameters>(std::move(callback)), _animationTime,
                    _showAnimationType, _hideAnimationType, false);
    }
}

void UIConsentMessageManager::ShowTOSDialog(Action OnComplete) {
    _onComplete = OnComplete;
    ShowConsentPopup(std::move(OnComplete));
}

void UIConsentMessageManager::ShowConsentForm(std::function<void(bool)> answered) {
    FadeBackgroundIn();
    if (auto* form = _consentFormPopup.Get()) {
        form->Show(std::make_shared<ConsentFormPopupParameters>(std::move(answered)), _animationTime,
                   _showAnimationType, _hideAnimationType, false);
    }
}

void UIConsentMessageManager::SetBackgroundAlpha(float alpha) {
    if (engine::Image* tilt = _backgroundTilt.Get()) tilt->color.a = alpha;
}

void UIConsentMessageManager::FadeBackgroundIn() {
    engine::Image* tilt = _backgroundTilt.Get();
    if (!tilt) return;
    // Otherwise the old fade would go on writing the alpha too, and an old fade-out would
    // deactivate the image at its end.
    if (_backgroundTween != 0) gameObject().world().Tweens().Cancel(_backgroundTween);
    // One popup following another: the dimming goes on from where it is, without a flicker.
    const float from = tilt->gameObject().activeSelf() ? tilt->color.a : 0.0f;
    tilt->gameObject().SetActive(true);
    SetBackgroundAlpha(from);
    engine::Ref<UIConsentMessageManager> self(this);
    _backgroundTween = engine::Tween::Float(
                           from, kBackgroundAlpha, _animationTime,
                           [self](float a) {
                               if (auto* manager = self.Get()) manager->SetBackgroundAlpha(a);
                           },
                           this)
                           .OnComplete([self] {
                               if (auto* manager = self.Get()) manager->_backgroundTween = 0;
                           })
                           .id();
}

void UIConsentMessageManager::FadeBackgroundOut() {
    engine::Image* tilt = _backgroundTilt.Get();
    if (!tilt) return;
    if (_backgroundTween != 0) gameObject().world().Tweens().Cancel(_backgroundTween);
    engine::Ref<UIConsentMessageManager> self(this);
    // Starts at the present alpha, so a fade-in stopped at 0.3 falls from 0.3 and does not jump to
    // 0.75 first.
    _backgroundTween = engine::Tween::Float(
                           tilt->color.a, 0, _animationTime,
                           [self](float a) {
                               if (auto* manager = self.Get()) manager->SetBackgroundAlpha(a);
                           },
                           this)
                           .OnComplete([self] {
                               if (auto* manager = self.Get()) {
                                   manager->_backgroundTween = 0;
                                   // Deactivated only once fully transparent; the inactive state
                                   // also tells the next FadeBackgroundIn to start from 0.
                                   if (engine::Image* t = manager->_backgroundTilt.Get())
                                       t->gameObject().SetActive(false);
                               }
                           })
                           .id();
}

}  // namespace Tessarin::Consent
