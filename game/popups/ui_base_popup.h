#pragma once
// The second popup base, for popups that want their own easing and clock (the consent popups). The
// popup starts and ends just above its parent's upper edge (anchored position 0, H/2 + h/2 with H the
// parent's height and h its own) and rests at (0, 0). With ignoreTimeScale the slides run on the real
// clock; otherwise they stand still while the game is paused. While a slide runs the popup is locked
// and Hide / HideInstantly are ignored.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/tween.h"
#include "game/popups/popup_parameters.h"

namespace Tessarin::Popups {

class UIBasePopup : public engine::Component {
public:
    virtual void Show(std::shared_ptr<PopupParameters> parameters, float animationTime,
                      engine::Ease showAnimationType, engine::Ease hideAnimationType, bool ignoreTimeScale);
    // The slide-in has ended: unlocks, then raises Shown with the popup's object name.
    virtual void ShowComplete();
    virtual void ApplyParameters() {}
    virtual void Hide();
    void HideInstantly();

    bool IsLocked() const { return Locked; }

    engine::Event<> HideBegin;
    engine::Event<const std::string&> Shown;

protected:
    void Lock() { Locked = true; }
    void Unlock() { Locked = false; }
    void HideCallback() { HideBegin.Invoke(); }
    template <class T>
    T* ParametersAs() const {
        return dynamic_cast<T*>(_parameters.get());
    }

    bool Locked = false;
    float _animationTime = 0.5f;
    engine::Ease _showAnimationType = engine::Ease::OutBack;
    engine::Ease _hideAnimationType = engine::Ease::InBack;
    bool _ignoreTimeScale = true;
    std::shared_ptr<PopupParameters> _parameters;

private:
    engine::Routine ShowRoutine();
    // The anchored y at which the popup sits just above its parent's upper edge.
    float OffscreenY() const;
    void SetSlide(float y);
    void StopSlide();

    engine::TweenId _slideTween = 0;
    engine::RoutineHandle _showRoutine = 0;
};

}  // namespace Tessarin::Popups
