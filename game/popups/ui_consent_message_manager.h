#pragma once
// Shows the consent popups over a dimmed background: the terms of service for the consent check, and
// our consent form whenever the consent SDK asks for it (it registers itself as the SDK's form).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "game/shell/terms_of_service_dialog.h"

namespace Tessarin::Consent {

class UIConsentPopup;
class UIConsentFormPopup;

class UIConsentMessageManager : public engine::Component, public TermsOfServiceDialog {
    VR_COMPONENT(UIConsentMessageManager)
public:
    using Action = std::function<void()>;

    virtual void ShowConsentPopup(Action callback);
    void ShowTOSDialog(Action OnComplete) override;
    // The consent SDK's form: shows our form and hands the answer back.
    virtual void ShowConsentForm(std::function<void(bool personalised)> answered);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FadeBackgroundIn();
    void FadeBackgroundOut();
    void SetBackgroundAlpha(float alpha);

    engine::Ref<UIConsentPopup> _consentPopup;
    engine::Ref<UIConsentFormPopup> _consentFormPopup;
    float _animationTime = 0.5f;
    engine::Ease _showAnimationType = engine::Ease::Linear;
    engine::Ease _hideAnimationType = engine::Ease::Linear;
    engine::Ref<engine::Image> _backgroundTilt;
    engine::TweenId _backgroundTween = 0;
    Action _onComplete;
    bool _presenting = false;
};

}  // namespace Tessarin::Consent
