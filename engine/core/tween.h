#pragma once
// Tweens: a value moved from one end to the other over a duration with an easing curve, on the game
// clock (stops while paused) or the real clock. Helpers cover positions, scales, alpha and colours;
// anything else tweens a float through a setter.
//
//     Tween::MoveLocal(panel, {0, 0, 0}, 0.3f).SetEase(Ease::OutBack).SetRealtime(true).OnComplete(...);
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TimeState;
class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic, InOutSine };
float Evaluate(Ease ease, float t);

using TweenId = std::uint64_t;

struct TweenState {
    TweenId id = 0;
    const void* target = nullptr;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    bool realtime = false;
    int pingPongLoops = 0;  // extra half-cycles back and forth; -1 for ever
    bool backwards = false;
    bool done = false;
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> onComplete;
};

// A handle to configure a tween after creating it; keep the id to cancel it later.
class Tween {
public:
    Tween(TweenState* s) : _s(s) {}
    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetRealtime(bool realtime);
    // Goes back and forth: `count` more legs after the first (-1 for ever).
    Tween& SetPingPong(int count);
    Tween& OnComplete(std::function<void()> done);
    TweenId id() const;

    static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                       const void* target = nullptr);
    static Tween MoveLocal(GameObject& object, Vec3 to, float duration);
    static Tween Move(GameObject& object, Vec3 to, float duration);
    static Tween ScaleTo(GameObject& object, Vec3 to, float duration);
    static Tween Value(const void* target, float from, float to, float duration,
                       std::function<void(float)> setter) {
        return Float(from, to, duration, std::move(setter), target);
    }
    static Tween ColorTo(const void* target, Color from, Color to, float duration,
                         std::function<void(Color)> setter);
    // Calls `call` after `seconds` (game or real clock).
    static Tween DelayedCall(float seconds, std::function<void()> call, bool realtime = false,
                             const void* target = nullptr);
    static void Cancel(TweenId id);
    static void CancelTarget(const void* target);
    static bool IsRunning(TweenId id);

private:
    TweenState* _s;
};

class TweenManager {
public:
    explicit TweenManager(const TimeState& time) : _time(time) {}
    TweenState& Add(const void* target, float duration, std::function<void(float)> apply);
    void Update();
    void Cancel(TweenId id);
    void CancelTarget(const void* target);
    bool IsRunning(TweenId id) const;
    size_t Count() const;

private:
    const TimeState& _time;
    std::vector<std::unique_ptr<TweenState>> _tweens;
    TweenId _nextId = 0;
    bool _updating = false;
};

}  // namespace engine
