#pragma once
// The base of the level screen's animated windows: the panel scales in with a slight overshoot over a
// dimmed background and scales out again, on the real clock, since the game stands still while they
// show. While it animates the window is locked and a hide request is dropped.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

class GameplayController;

class UIGameplayWindowController : public engine::Component {
public:
    static constexpr float kBackgroundAlpha = 0.33f;

    void Show(::GameplayController* gameplayController, float animationTime);
    void Hide();

    bool IsLocked() const { return Locked; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::GameObject* Inner() const { return _inner.Get(); }
    float AnimationTime() const { return _animationTime; }
    void Lock() { Locked = true; }
    void Unlock() { Locked = false; }

    bool Locked = false;
    engine::Ref<::GameplayController> GameplayController;

private:
    engine::Routine ShowRoutine();
    void SetBackgroundAlpha(float alpha);

    float _animationTime = 0.25f;
    engine::Ref<engine::GameObject> _inner;
    engine::Ref<engine::Image> _background;
};
