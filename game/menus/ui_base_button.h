#pragma once
// The base of every menu button. A tap is ignored while the button is locked or while a scene change
// runs; otherwise the click event is raised first (listeners in subscription order), then the click
// sound plays, then the variant's own action runs. A button that locks itself in its action (a scene
// change) so ignores every further tap until its scene is gone.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

class UIBaseButton : public engine::Component, public engine::PointerClickHandler {
public:
    engine::Event<const engine::PointerEventData&> OnClickEvent;

    void OnPointerClick(const engine::PointerEventData& eventData) override;

    bool IsLocked() const { return _isLocked; }
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }

protected:
    // The variant's own action, after the listeners and the click sound.
    virtual void OnClick(const engine::PointerEventData& eventData) = 0;

private:
    bool _isLocked = false;
};
