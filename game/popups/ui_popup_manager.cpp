/*
 * Shows the scene's standard popups and keeps the dimmed background in step with them. Requests go
 * through ShowPopup, which starts the dimming and then hands the parameters to the popup; when a
 * popup begins to hide, its OnHideBegin event leads to HideTilt, which lifts the dimming once no
 * other popup needs it. Awake puts the manager into a slot of the running world, where Find looks
 * it up, and subscribes to the progress manager; OnDestroy undoes both. ShowTilt and HideTilt
 * share one tween id, so at most one fade is tracked at a time.
 */
#include "game/popups/ui_popup_manager.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/data/app_stat.h"
#include "game/data/progress_manager.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UIPopupManager);

namespace {

// The manager of the scene, kept by the running world.
struct PopupManagerSlot : engine::WorldSystem {
    explicit PopupManagerSlot(engine::World&) {}
    engine::Ref<UIPopupManager> manager;
};

}  // namespace

UIPopupManager* UIPopupManager::Find() {
    // Current() is asked for only once a world is known to exist. A missing slot and a slot whose
    // manager is gone both give null.
    if (!engine::World::HasCurrent()) return nullptr;
    auto* slot = engine::World::Current().FindSystem<PopupManagerSlot>();
    return slot ? slot->manager.Get() : nullptr;
}

UIPopupManager* UIPopupManager::Instance() {
    UIPopupManager* manager = Find();
    if (!manager) engine::Log::Error("No popup manager object in scene!");
    return manager;
}

// Only the set-up values are visited. The subscriptions and the tween id are run-time state and
// stay out.
void UIPopupManager::Fields(engine::FieldVisitor& v) {
    v("_animationTime", _animationTime);
    v("_backgroundTilt", _backgroundTilt);
    v("_lowMoneyPopup", _lowMoneyPopup);
    v("_ratePopup", _ratePopup);
    v("_messagePopup", _messagePopup);
    v("_talkPopup", _talkPopup);
    v("_newGamePopup", _newGamePopup);
}

void UIPopupManager::Awake() {
    // Each scene's manager replaces the one before.
    gameObject().world().System<PopupManagerSlot>().manager = this;
    // The progress manager outlives the scene, so this listener leaves with the manager.
    _moneySubscription =
        ProgressManager::Instance()->OnNotEnoughCurrency.Subscribe([this](std::int64_t delta) {
            // During a scene change two managers can be subscribed at once, the old one not yet
            // destroyed and the new one already in the slot. Only the one in the slot answers, so
            // the warning appears once.
            if (Find() == this) ShowMoneyWarningPopup(delta);
        });
    _saveSubscription = ProgressManager::Instance()->OnSaveFailed.Subscribe([this](const std::string&) {
        // The reason passed with the event is ignored, because ShowSaveProblem reads it from the
        // progress manager, as it also must when called from Start.
        if (Find() == this) ShowSaveProblem();
    });
    // The popups and the manager live and die with their scene, so these are never dropped.
    for (auto* ref : {&_ratePopup, &_lowMoneyPopup, &_messagePopup, &_talkPopup, &_newGamePopup}) {
        if (UIPopupController* popup = ref->Get()) {
            popup->OnHideBegin.Subscribe([this, popup] { HideTilt(popup); });
        }
    }
}

void UIPopupManager::Start() {
    // The talk and new-game popups are left alone: dialogs are shown from other components' first
    // frames, in no fixed order with this one.
    // A popup already asked for by another component's first frame (it is sliding in) stays.
    for (auto* ref : {&_ratePopup, &_lowMoneyPopup, &_messagePopup}) {
        if (UIPopupController* popup = ref->Get(); popup && !popup->IsLocked())
            popup->gameObject().SetActive(false);
    }
    // When the rate popup and a save problem are both due, both are shown, and HideTilt keeps the
    // background dimmed while either is still up.
    if (_ratePopup && IsRatePopupDue()) ShowRatePopup();
    // A save that failed where no popups were (the splash, a level) is told here.
    ShowSaveProblem();
}

void UIPopupManager::ShowSaveProblem() {
    ProgressManager* progress = ProgressManager::Find();
    // The message popup is checked before the problem is marked as told. Without one the problem
    // stays untold, and a later scene's manager can still report it.
    if (!progress || !progress->SaveProblemUntold() || !_messagePopup) return;
    progress->MarkSaveProblemTold();
    ShowMessagePopup(StringExtensions::Localize("save.failed_title"),
                     StringExtensions::Localize("save.failed") + " (" + progress->SaveProblem() + ")");
}

void UIPopupManager::OnDestroy() {
    // Uses Find and a null check, since the progress manager may already be gone when everything
    // shuts down.
    if (ProgressManager* progress = ProgressManager::Find()) {
        progress->OnNotEnoughCurrency.Unsubscribe(_moneySubscription);
        progress->OnSaveFailed.Unsubscribe(_saveSubscription);
    }
    auto& slot = gameObject().world().System<PopupManagerSlot>();
    // The next scene's manager may have taken the slot already, and clearing it without this check
    // would leave that scene without a manager.
    if (slot.manager == this) slot.manager = nullptr;
}

// With nothing stored the threshold is 20 and the status "Later", so 19 completed sessions give
// false and 20 give true. Any stored status other than "Later" keeps the popup away whatever the
// count.
bool UIPopupManager::IsRatePopupDue() {
    return AppStat::CompletedGameplaySessions() >=
               engine::Prefs::GetInt(kRatePopupCountKey, kDefaultRatePopupCount) &&
           engine::Prefs::GetString(kRatePopupStatusKey, "Later") == "Later";
}

void UIPopupManager::ShowMoneyWarningPopup(std::int64_t delta) {
    ShowPopup(_lowMoneyPopup.Get(), std::make_shared<LowMoneyPopupParameters>(delta));
}

void UIPopupManager::ShowRatePopup() {
    ShowPopup(_ratePopup.Get(), nullptr);
}

void UIPopupManager::ShowMessagePopup(const std::string& title, const std::string& message) {
    ShowPopup(_messagePopup.Get(), std::make_shared<MessagePopupParameters>(title, message));
}

void UIPopupManager::ShowTalkPopup(const std::string& id, bool showOnce, const std::string& image,
                                   const std::string& message, std::function<void()> callback) {
    // The mark is written by the dialog itself when the player closes its last step, whether or
    // not that showing had showOnce set. A dialog finished once without showOnce is therefore
    // skipped here later on.
    if (showOnce && ProgressManager::Instance()->GetInt(SeenMarkKey(id), 0) == 1) return;
    ShowPopup(_talkPopup.Get(),
              std::make_shared<TalkDialogParameters>(id, showOnce, image, message, std::move(callback)));
}

void UIPopupManager::ShowNewGamePopup(std::function<void()> yesCallback, std::function<void()> noCallback) {
    ShowPopup(_newGamePopup.Get(),
              std::make_shared<NewGameDialogParameters>(std::move(yesCallback), std::move(noCallback)));
}

// The null check comes before ShowTilt because the background is released only by a popup's
// OnHideBegin. Dimming for a popup that does not exist would leave nothing to lift it again.
void UIPopupManager::ShowPopup(UIPopupController* popup, std::shared_ptr<PopupParameters> parameters) {
    if (!popup) {
        engine::Log::Warning("The popup manager of ", gameObject().Path(), " has no such popup");
        return;
    }
    ShowTilt();
    popup->Show(std::move(parameters), _animationTime);
}

void UIPopupManager::ShowTilt() {
    engine::Image* tilt = _backgroundTilt.Get();
    if (!tilt) return;
    // A fade still running would write its own alpha against the new one, and a fade-out would
    // also switch the image off at its end.
    if (_backgroundTween != 0) gameObject().world().Tweens().Cancel(_backgroundTween);
    // Already dimmed (one popup follows another): the fade goes on from where it is, without a flicker.
    const float from = tilt->gameObject().activeSelf() ? tilt->color.a : 0.0f;
    tilt->gameObject().SetActive(true);
    SetTiltAlpha(from);
    // The callbacks look the manager up through this reference at each step, so a fade that
    // outlasts the manager does nothing.
    engine::Ref<UIPopupManager> self(this);
    // The duration shrinks with the distance left, so the fade speed stays the same. With an
    // animation time of 0.5 s and a target of 0.5, starting from 0 takes 0.5 s and starting from
    // 0.25 takes 0.25 s.
    _backgroundTween = engine::Tween::Float(
                           from, kTiltAlpha, _animationTime * (kTiltAlpha - from) / kTiltAlpha,
                           [self](float a) {
                               if (auto* manager = self.Get()) manager->SetTiltAlpha(a);
                           },
                           this)
                           .SetRealtime(true)
                           .OnComplete([self] {
                               if (auto* manager = self.Get()) manager->_backgroundTween = 0;
                           })
                           .id();
}

void UIPopupManager::HideTilt(UIPopupController* hiding) {
    for (auto* ref : {&_ratePopup, &_lowMoneyPopup, &_messagePopup, &_talkPopup, &_newGamePopup}) {
        UIPopupController* other = ref->Get();
        // A popup that is itself sliding out does not hold the dimming, so when two hide together
        // the second one to begin still releases it.
        if (other && other != hiding && other->IsShown() && !other->IsHiding()) return;
    }
    engine::Image* tilt = _backgroundTilt.Get();
    if (!tilt) return;
    // The popup may be closed before the fade-in has finished. That fade is stopped, and the new
    // one starts from the alpha reached so far.
    if (_backgroundTween != 0) gameObject().world().Tweens().Cancel(_backgroundTween);
    engine::Ref<UIPopupManager> self(this);
    // Unlike the fade-in, this takes the full animation time from whatever alpha it starts at.
    _backgroundTween = engine::Tween::Float(
                           tilt->color.a, 0, _animationTime,
                           [self](float a) {
                               if (auto* manager = self.Get()) manager->SetTiltAlpha(a);
                           },
                           this)
                           .SetRealtime(true)
                           .OnComplete([self] {
                               if (auto* manager = self.Get()) {
                                   manager->_backgroundTween = 0;
                                   // Switching the image off also tells the next ShowTilt to start
                                   // from 0, since it takes over the current alpha only from an
                                   // active image.
                                   if (engine::Image* t = manager->_backgroundTilt.Get())
                                       t->gameObject().SetActive(false);
                               }
                           })
                           .id();
}

void UIPopupManager::SetTiltAlpha(float alpha) {
    // Changes the alpha alone, so the image keeps the colour it was designed with.
    if (engine::Image* tilt = _backgroundTilt.Get()) tilt->color.a = alpha;
}
