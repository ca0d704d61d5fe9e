/*
 * Runs timed value changes. The static helpers wrap a setter in a closure and hand it to the
 * current world's manager, whose Update advances the states once a frame, eases their progress and
 * calls the closures. While Update runs, cancelling only sets a done flag, and the states are
 * freed after the walk. A handle points straight at the manager's state, so use it for setup right
 * after creation.
 */
#include "engine/core/tween.h"

#include <tweeny/easing.h>
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    using E = tweeny::easing;
    switch (ease) {
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        default:
            return t;
    }
}

// Each state has its own heap block, so the returned reference survives growth of the vector,
// until the tween is erased. Ids start at 1, so 0 matches none. A negative duration counts as
// zero.
TweenState& TweenManager::Add(const void* target, float duration, std::function<void(float)> apply) {
    auto s = std::make_unique<TweenState>();
    s->id = ++_nextId;
    s->target = target;
    s->duration = std::max(0.0f, duration);
    s->apply = std::move(apply);
    TweenState& ref = *s;
    _tweens.push_back(std::move(s));
    return ref;
}

void TweenManager::Update() {
    _updating = true;
    // Callbacks may add tweens: the count is fixed here so they wait for the next Update, and
    // indexing copes with the vector reallocating.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& t = *_tweens[i];
        if (t.done) continue;
        float dt = t.realtime ? _time.unscaledDeltaTime : _time.frameDeltaTime;
        if (t.delay > 0) {
            t.delay -= dt;
            if (t.delay > 0) continue;
            // With 0.05 s of delay left and a 0.08 s frame, delay falls to -0.03 and the tween
            // gets 0.03 s.
            dt = -t.delay;  // the rest of this frame's time goes to the tween itself
            t.delay = 0;
        }
        t.elapsed += dt;
        float progress = t.duration <= 0 ? 1.0f : Clamp01(t.elapsed / t.duration);
        float eased = Evaluate(t.ease, progress);
        // A backward leg mirrors the value, not the time: InQuad at half progress gives 0.25 going
        // out and 0.75 coming back.
        if (t.apply) t.apply(t.backwards ? 1.0f - eased : eased);
        // apply may have cancelled this tween, and then neither another leg nor onComplete may
        // follow.
        if (progress >= 1.0f && !t.done) {
            if (t.pingPongLoops != 0) {
                // A count of 1 gives one leg out and one back before completion; a negative count
                // is never lowered, so the tween runs until cancelled.
                if (t.pingPongLoops > 0) --t.pingPongLoops;
                t.backwards = !t.backwards;
                t.elapsed = 0;
                continue;
            }
            t.done = true;
            if (t.onComplete) {
                auto call = std::move(t.onComplete);
                call();
            }
        }
    }
    _updating = false;
    std::erase_if(_tweens, [](const auto& t) { return t->done; });
}

// Does not call onComplete. During Update the state is only marked, as erasing would shift the
// indices and free a state whose callback may be running.
void TweenManager::Cancel(TweenId id) {
    for (auto& t : _tweens) {
        if (t->id == id) t->done = true;
    }
    if (!_updating) std::erase_if(_tweens, [](const auto& t) { return t->done; });
}

void TweenManager::CancelTarget(const void* target) {
    // Null stands for tweens without a target; matching it would cancel all of them.
    if (!target) return;
    for (auto& t : _tweens) {
        if (t->target == target) t->done = true;
    }
    if (!_updating) std::erase_if(_tweens, [](const auto& t) { return t->done; });
}

bool TweenManager::IsRunning(TweenId id) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return t->id == id && !t->done; });
}

size_t TweenManager::Count() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->done; }));
}

Tween& Tween::SetEase(Ease e) {
    _s->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    _s->delay = seconds;
    return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
    _s->realtime = realtime;
    return *this;
}
Tween& Tween::SetPingPong(int count) {
    _s->pingPongLoops = count;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> done) {
    _s->onComplete = std::move(done);
    return *this;
}
TweenId Tween::id() const {
    return _s->id;
}

// Ids are numbered per manager, so an id is meaningful only while the world that made it is
// current.
static TweenManager& Manager() {
    return World::Current().Tweens();
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter,
                   const void* target) {
    return Tween(&Manager().Add(target, duration, [=](float k) { setter(Lerp(from, to, k)); }));
}

// The start is read now, not when a delay ends. The weak reference turns the step into nothing
// once the object is gone.
Tween Tween::MoveLocal(GameObject& object, Vec3 to, float duration) {
    Ref<GameObject> ref(&object);
    Vec3 from = object.transform().localPosition();
    return Tween(&Manager().Add(&object, duration, [=](float k) {
        if (GameObject* o = ref.Get()) o->transform().SetLocalPosition(Vec3::Lerp(from, to, k));
    }));
}

Tween Tween::Move(GameObject& object, Vec3 to, float duration) {
    Ref<GameObject> ref(&object);
    Vec3 from = object.transform().position();
    return Tween(&Manager().Add(&object, duration, [=](float k) {
        if (GameObject* o = ref.Get()) o->transform().SetPosition(Vec3::Lerp(from, to, k));
    }));
}

Tween Tween::ScaleTo(GameObject& object, Vec3 to, float duration) {
    Ref<GameObject> ref(&object);
    Vec3 from = object.transform().localScale();
    return Tween(&Manager().Add(&object, duration, [=](float k) {
        if (GameObject* o = ref.Get()) o->transform().SetLocalScale(Vec3::Lerp(from, to, k));
    }));
}

Tween Tween::ColorTo(const void* target, Color from, Color to, float duration,
                     std::function<void(Color)> setter) {
    return Tween(&Manager().Add(target, duration, [=](float k) { setter(Color::Lerp(from, to, k)); }));
}

Tween Tween::DelayedCall(float seconds, std::function<void()> call, bool realtime, const void* target) {
    // With zero duration and no apply, the tween completes in the Update where the delay runs out.
    // A later SetDelay or OnComplete on the handle replaces these values.
    TweenState& s = Manager().Add(target, 0.0f, nullptr);
    s.delay = seconds;
    s.realtime = realtime;
    s.onComplete = std::move(call);
    return Tween(&s);
}

void Tween::Cancel(TweenId id) {
    Manager().Cancel(id);
}
void Tween::CancelTarget(const void* target) {
    Manager().CancelTarget(target);
}
bool Tween::IsRunning(TweenId id) {
    return Manager().IsRunning(id);
}

}  // namespace engine
