/*
 * Runs a popup's slides as tweens on its anchored y. Show fills the widgets and starts a routine
 * that launches the slide-in a frame later, and ShowComplete unlocks at its end; Hide tells its
 * listeners, then slides out and deactivates. These steps share the lock, the _hiding flag, the
 * tween id and the routine handle, which lets a new showing take over from an unfinished motion.
 */
#include "game/popups/ui_popup_controller.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

void UIPopupController::Show(std::shared_ptr<PopupParameters> parameters, float animationTime) {
    Parameters = std::move(parameters);
    Lock();
    ApplyParameters();
    _animationTime = animationTime;
    StopSlide();
    _hiding = false;
    // Placed at the top before activation, so the popup is not seen at its resting place during
    // the frame ShowRoutine waits.
    SetSlide(kSlideDistance);
    gameObject().SetActive(true);
    _showRoutine = StartRoutine(ShowRoutine());
}

engine::Routine UIPopupController::ShowRoutine() {
    // One frame for the layout to be built before the panel moves.
    co_await engine::WaitFrame{};
    engine::Ref<UIPopupController> self(this);
    _slideTween = engine::Tween::Float(
                      kSlideDistance, 0, _animationTime,
                      [self](float y) {
                          if (auto* popup = self.Get()) popup->SetSlide(y);
                      },
                      this)
                      .SetRealtime(true)
                      .OnComplete([self] {
                          if (auto* popup = self.Get()) {
                              popup->_slideTween = 0;
                              popup->ShowComplete();
                          }
                      })
                      .id();
}

void UIPopupController::ShowComplete() {
    Unlock();
}

void UIPopupController::Hide() {
    if (Locked) return;
    Lock();
    // Show clears this flag, so a false value after HideCallback means a new showing has begun.
    // Going on would slide that showing out and drop its parameters.
    _hiding = true;
    HideCallback();
    if (!_hiding) return;  // a listener showed the popup again
    StopSlide();
    float from = 0;
    if (auto* rect = GetComponent<engine::RectTransform>()) from = rect->anchoredPosition().y;
    engine::Ref<UIPopupController> self(this);
    _slideTween = engine::Tween::Float(
                      from, kSlideDistance, _animationTime,
                      [self](float y) {
                          if (auto* popup = self.Get()) popup->SetSlide(y);
                      },
                      this)
                      .SetRealtime(true)
                      .OnComplete([self] {
                          if (auto* popup = self.Get()) {
                              popup->_slideTween = 0;
                              popup->_hiding = false;
                              popup->gameObject().SetActive(false);
                              popup->Unlock();
                          }
                      })
                      .id();
    Parameters.reset();
}

void UIPopupController::HideInstantly() {
    if (Locked) return;
    // Held during the callback, so a listener that calls Hide or HideInstantly is ignored.
    Lock();
    HideCallback();
    StopSlide();
    gameObject().SetActive(false);
    Unlock();
    Parameters.reset();
}

void UIPopupController::SetSlide(float y) {
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
}

void UIPopupController::StopSlide() {
    if (_slideTween != 0) gameObject().world().Tweens().Cancel(_slideTween);
    _slideTween = 0;
    // Stops a slide-in still waiting for its first frame, which has no tween to cancel yet.
    if (_showRoutine != 0) StopRoutine(_showRoutine);
    _showRoutine = 0;
}
