#pragma once
// The popup manager of the current scene: holds the scene's standard popups, shows them on request
// over a dimmed background, and on its first frame offers the rate popup when it is due. One per scene
// that has popups; not kept across scene changes. A scene gets one by including the template
// "Objects/Popups/PopupLayer" (a canvas above the scene's own interface holding the manager, the
// dimming image and the five standard popups).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "game/popups/ui_popup_controller.h"

class UIPopupManager : public engine::Component {
    VR_COMPONENT(UIPopupManager)
public:
    static constexpr const char* kRatePopupCountKey = "RatePopupCount";
    static constexpr const char* kRatePopupStatusKey = "RatePopupStatus";
    static constexpr int kDefaultRatePopupCount = 20;
    static constexpr float kTiltAlpha = 0.5f;

    // The manager of the current scene; with none, logs "No popup manager object in scene!" and
    // returns null.
    static UIPopupManager* Instance();
    // The same without the error, for callers to whom a scene without popups is normal.
    static UIPopupManager* Find();

    // The low-credits popup with the number of credits missing (price minus balance). The live manager
    // shows it when the progress manager refuses an upgrade that costs more than the balance.
    virtual void ShowMoneyWarningPopup(std::int64_t delta);
    void ShowRatePopup();
    void ShowMessagePopup(const std::string& title, const std::string& message);
    // "Progress not saved" with the reason, when the progress manager's last save failed and the player
    // has not been told yet.
    void ShowSaveProblem();
    // A talk dialog. With showOnce and the dialog already seen to its end (id + "Dialog" is 1 in the
    // save file), nothing happens at all: no dimming, and `callback` is not called.
    void ShowTalkPopup(const std::string& id, bool showOnce, const std::string& image,
                       const std::string& message, std::function<void()> callback);
    void ShowNewGamePopup(std::function<void()> yesCallback, std::function<void()> noCallback);

    // The seen mark of a talk dialog: its id followed by "Dialog".
    static std::string SeenMarkKey(const std::string& id) { return id + "Dialog"; }
    // Whether the rate popup is due: completed play sessions reached "RatePopupCount" (20 until the
    // player answers "Later") and the last answer is "Later" (the default).
    static bool IsRatePopupDue();

    UIPopupController* LowMoneyPopup() const { return _lowMoneyPopup.Get(); }
    UIPopupController* RatePopup() const { return _ratePopup.Get(); }
    UIPopupController* MessagePopup() const { return _messagePopup.Get(); }
    UIPopupController* TalkPopup() const { return _talkPopup.Get(); }
    UIPopupController* NewGamePopup() const { return _newGamePopup.Get(); }
    engine::Image* BackgroundTilt() const { return _backgroundTilt.Get(); }
    float AnimationTime() const { return _animationTime; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _moneySubscription = 0;
    engine::Subscription _saveSubscription = 0;
    void ShowPopup(UIPopupController* popup, std::shared_ptr<PopupParameters> parameters);
    void ShowTilt();
    // Fades the background out when `hiding` starts to hide, unless another popup stays shown.
    void HideTilt(UIPopupController* hiding);
    void SetTiltAlpha(float alpha);

    float _animationTime = 0.5f;
    engine::Ref<engine::Image> _backgroundTilt;
    engine::TweenId _backgroundTween = 0;
    engine::Ref<UIPopupController> _lowMoneyPopup;
    engine::Ref<UIPopupController> _ratePopup;
    engine::Ref<UIPopupController> _messagePopup;
    engine::Ref<UIPopupController> _talkPopup;
    engine::Ref<UIPopupController> _newGamePopup;
};
