/*
 * Moves a popup in from above its parent and back out by tweening its anchored y. Show stores the
 * parameters and settings, then starts a routine that launches the slide-in a frame later; the end
 * of that slide calls ShowComplete. Hide runs the opposite slide and deactivates the object when
 * it ends. One tween id and one routine handle are kept, so a new showing can stop the motion
 * before it.
 */
#include "game/popups/ui_base_popup.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace Tessarin::Popups {

void UIBasePopup::Show(std::shared_ptr<PopupParameters> parameters, float animationTime,
                       engine::Ease showAnimationType, engine::Ease hideAnimationType, bool ignoreTimeScale) {
    _parameters = std::move(parameters);
    Lock();
    // The parameters must be stored by now, since overrides read them through ParametersAs.
    ApplyParameters();
    _animationTime = animationTime;
    _showAnimationType = showAnimationType;
    _hideAnimationType = hideAnimationType;
    _ignoreTimeScale = ignoreTimeScale;
    StopSlide();
    gameObject().SetActive(true);
    SetSlide(OffscreenY());
    _showRoutine = StartRoutine(ShowRoutine());
}

engine::Routine UIBasePopup::ShowRoutine() {
    // One frame for the layout to be built, so the heights are known.
    co_await engine::WaitFrame{};
    // Measured again, because the height Show used may predate the layout.
    const float from = OffscreenY();
    SetSlide(from);
    engine::Ref<UIBasePopup> self(this);
    _slideTween = engine::Tween::Float(
                      from, 0, _animationTime,
                      [self](float y) {
                          if (auto* popup = self.Get()) popup->SetSlide(y);
                      },
                      this)
                      .SetEase(_showAnimationType)
                      .SetRealtime(_ignoreTimeScale)
                      .OnComplete([self] {
                          if (auto* popup = self.Get()) {
                              popup->_slideTween = 0;
                              popup->ShowComplete();
                          }
                      })
                      .id();
}

void UIBasePopup::ShowComplete() {
    // Unlocked first, so a listener of Shown that calls Hide is not ignored.
    Unlock();
    Shown.Invoke(gameObject().name());
}

void UIBasePopup::Hide() {
    if (Locked) return;
    // Locked before the listeners run, so a Hide called from one of them returns at once instead
    // of recursing.
    Lock();
    HideCallback();
    StopSlide();
    float from = 0;
    if (auto* rect = GetComponent<engine::RectTransform>()) from = rect->anchoredPosition().y;
    engine::Ref<UIBasePopup> self(this);
    _slideTween = engine::Tween::Float(
                      from, OffscreenY(), _animationTime,
                      [self](float y) {
                          if (auto* popup = self.Get()) popup->SetSlide(y);
                      },
                      this)
                      .SetEase(_hideAnimationType)
                      .SetRealtime(_ignoreTimeScale)
                      .OnComplete([self] {
                          if (auto* popup = self.Get()) {
                              popup->_slideTween = 0;
                              popup->gameObject().SetActive(false);
                              popup->Unlock();
                          }
                      })
                      .id();
    // Dropped as the slide starts, not when it ends: a subclass that needs a callback after Hide
    // must have copied it in ApplyParameters.
    _parameters.reset();
}

void UIBasePopup::HideInstantly() {
    if (Locked) return;
    Lock();
    HideCallback();
    StopSlide();
    gameObject().SetActive(false);
    Unlock();
    _parameters.reset();
}

// A parent 1080 high and a popup 600 high give 540 + 300 = 840. Without a parent rectangle its
// height counts as 0, giving 300; without a rectangle of its own the popup gets 0.
float UIBasePopup::OffscreenY() const {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return 0;
    float parentHeight = 0;
    if (engine::GameObject* parent = gameObject().parent()) {
        if (auto* parentRect = parent->GetComponent<engine::RectTransform>())
            parentHeight = parentRect->size().y;
    }
    return parentHeight / 2 + rect->size().y / 2;
}

void UIBasePopup::SetSlide(float y) {
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
}

void UIBasePopup::StopSlide() {
    if (_slideTween != 0) gameObject().world().Tweens().Cancel(_slideTween);
    _slideTween = 0;
    if (_showRoutine != 0) StopRoutine(_showRoutine);
    _showRoutine = 0;
}

}  // namespace Tessarin::Popups
