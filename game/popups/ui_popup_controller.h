#pragma once
// The base of the game's popups (the talk dialog and the standard popups). Show drops the panel in
// from 180 layout units above its resting place (anchored position 0, 0) and Hide slides it back up
// and deactivates it. Both slides run on the real clock, so a popup shown over a paused game still
// moves. While a slide runs the popup is locked and Hide / HideInstantly are ignored, so a double tap
// on a close button cannot start two slides.
//
// States: hidden (inactive) -> Show -> sliding in (locked) -> shown -> Hide -> sliding out (locked)
// -> hidden. Show during either slide starts a new slide-in from the top; a slide-out it interrupts
// no longer deactivates the popup.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/tween.h"
#include "game/popups/popup_parameters.h"

class UIPopupController : public engine::Component {
public:
    static constexpr float kSlideDistance = 180;

    // Keeps `parameters` for this showing, fills the widgets (ApplyParameters), activates the popup
    // and, a frame later (the layout is built then), slides it in over `animationTime` seconds.
    virtual void Show(std::shared_ptr<PopupParameters> parameters, float animationTime);
    // The slide-in has ended: the popup unlocks. Subclasses start their content here.
    virtual void ShowComplete();
    // Reads this popup's own kind of parameters into its widgets; the base reads nothing.
    virtual void ApplyParameters() {}
    // Slides out and deactivates, unless locked. The parameters are dropped at once.
    virtual void Hide();
    // Deactivates at once, unless locked.
    void HideInstantly();

    bool IsLocked() const { return Locked; }
    bool IsShown() const { return gameObject().activeSelf(); }
    // Sliding out.
    bool IsHiding() const { return _hiding; }
    float AnimationTime() const { return _animationTime; }

    // Raised when hiding starts (the popup manager fades the dimmed background then).
    engine::Event<> OnHideBegin;

protected:
    void Lock() { Locked = true; }
    void Unlock() { Locked = false; }
    void HideCallback() { OnHideBegin.Invoke(); }
    // The parameters of the current showing if they are of kind T, else null.
    template <class T>
    T* ParametersAs() const {
        return dynamic_cast<T*>(Parameters.get());
    }

    bool Locked = false;
    float _animationTime = 0.5f;
    std::shared_ptr<PopupParameters> Parameters;

private:
    engine::Routine ShowRoutine();
    void SetSlide(float y);
    void StopSlide();

    bool _hiding = false;
    engine::TweenId _slideTween = 0;
    engine::RoutineHandle _showRoutine = 0;
};
