/*
 * Runs a controller's state machine on one object. Update feeds Advance, which moves the state
 * time on, writes the pose, calls the events passed and then looks for a transition. Play and
 * transitions both go through EnterState, which sets the time, binds the tracks and raises
 * _stateSerial, the counter by which FireEvents notices that an event changed the state. The
 * setters, Play and Advance load the controller when it is first needed; the getters read only
 * what is already loaded.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/operation_registry.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

VR_REGISTER_COMPONENT(Animator);

namespace {
// Whether normalized time, moving from `from` to `to`, reaches the exit time: below 1 it comes
// round again every whole cycle, at 1 or more it is met once.
bool ReachesExitTime(double from, double to, double exitTime, bool includeFrom) {
    // Open at `from` and closed at `to`, so two updates that share an end point meet it once.
    // includeFrom closes the start for the first update after a state is entered.
    auto reached = [&](double point) {
        return (point > from || (includeFrom && point == from)) && point <= to;
    };
    // An exit time of 1.5 is met on the way from 1.4 to 1.6, but not at 2.5.
    if (exitTime >= 1) return reached(exitTime);
    // The first of exitTime, exitTime + 1, ... that is not behind `from`.
    double point = exitTime + std::max(0.0, std::ceil(from - exitTime));
    // When `from` sits exactly on a cycle's exit point, the update before has already met it. With
    // exitTime 0.5 and from 1.5 the line above gives 1.5, and this moves it on to 2.5.
    if (point < from || (point == from && !includeFrom)) point += 1;
    return reached(point);
}
}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v("controller", controller);
    v("speed", speed);
    v("updateMode", updateMode);
    v("keepStateOnDisable", keepStateOnDisable);
}

void Animator::Awake() {
    // A component added from code gets its controller named after this; it loads on first use.
    if (!controller.empty()) EnsureController();
}

void Animator::OnEnable() {
    // The first enabling skips the reset, so parameters that code set before it keep their values.
    if (_enabledBefore && !keepStateOnDisable) ResetToDefaults();
    _enabledBefore = true;
}

void Animator::Update() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool Animator::EnsureController() {
    // Loaded again only when code has since named another controller.
    if (_loadTried && controller == _triedController) return _controller != nullptr;
    // Noted before the load, so a path that fails or throws is not tried again every frame; later
    // calls return false until another path is named.
    _loadTried = true;
    _triedController = controller;
    _controller = nullptr;
    _bindings.clear();
    if (controller.empty()) {
        Log::Warning("Animator on ", gameObject().Path(), " has no controller");
        return false;
    }
    _controller = AnimatorController::Load(controller);
    if (!_controller) return false;
    // One binding per track of each state, so that EnterState and ApplyPose can use the same index
    // for a track and its binding.
    _bindings.resize(_controller->states.size());
    for (size_t s = 0; s < _controller->states.size(); ++s)
        _bindings[s].resize(_controller->states[s].clip.tracks.size());
    // Also gives _parameters its size, which the indices returned by Parameter rely on.
    ResetToDefaults();
    return true;
}

// Leaves no state current and writes no pose: the objects keep what they show until the next
// Advance enters the default state.
void Animator::ResetToDefaults() {
    if (!_controller) return;
    _parameters.resize(_controller->parameters.size());
    for (size_t i = 0; i < _parameters.size(); ++i) {
        const AnimatorParameter& p = _controller->parameters[i];
        _parameters[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    _state = -1;
    _time = 0;
    _justEntered = false;
}

// Remembers each text, so a script that asks for a wrong name every frame logs it once. The set is
// mutable because the const getters warn too.
void Animator::WarnOnce(std::string_view what) const {
    if (_warnings.find(what) != _warnings.end()) return;
    _warnings.emplace(what);
    Log::Warning("Animator on ", gameObject().Path(), ": ", what);
}

// Gives the parameter's index if its type is a or b, otherwise -1 after a warning; without a
// controller it is -1 with no warning. A caller that accepts a single type passes it twice.
int Animator::Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const {
    if (!_controller) return -1;
    const int index = _controller->FindParameter(name);
    if (index < 0) {
        WarnOnce(Log::Join("parameter \"", name, "\" does not exist"));
        return -1;
    }
    const AnimatorParameterType type = _controller->parameters[index].type;
    if (type != a && type != b) {
        WarnOnce(Log::Join("parameter \"", name, "\" is of another type"));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Must come before the write: a first load fills the parameters with their defaults and would
    // wipe out a value set earlier.
    EnsureController();
    if (int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Bool); i >= 0)
        _parameters[i].b = value;
}
// Accepts triggers too, so code can see whether one is still waiting. Being const, the getters
// cannot load the controller, and before it is loaded they give false or 0.
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return i >= 0 && _parameters[i].b;
}
void Animator::SetTrigger(std::string_view name) {
    EnsureController();
    if (int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger); i >= 0)
        _parameters[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    EnsureController();
    if (int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger); i >= 0)
        _parameters[i].b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
    EnsureController();
    if (int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float); i >= 0)
        _parameters[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    return i >= 0 ? _parameters[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    EnsureController();
    if (int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int); i >= 0)
        _parameters[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    return i >= 0 ? _parameters[i].i : 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!EnsureController()) return;
    const int state = _controller->FindState(stateName);
    if (state < 0) {
        WarnOnce(Log::Join("Play: no state named \"", stateName, "\""));
        return;
    }
    // State time is in seconds, so 0.5 in a 2 s clip becomes 1.0. A negative normalizedTime starts
    // at 0.
    EnterState(state, std::max(0.0f, normalizedTime) *
                          static_cast<double>(_controller->states[state].clip.duration));
    ApplyPose();
}

float Animator::normalizedTime() const {
    if (!_controller || _state < 0) return 0;
    // Relies on the duration being above 0, which Compiler::State sees to.
    return static_cast<float>(_time / _controller->states[_state].clip.duration);
}

std::string_view Animator::currentState() const {
    if (!_controller || _state < 0) return {};
    return _controller->states[_state].name;
}

void Animator::EnterState(int state, double time) {
    _state = state;
    _time = time;
    _justEntered = true;
    // Counts a repeated entry of the same state as well, so an event that replays its own state
    // also ends the running pass over the events.
    ++_stateSerial;
    const AnimationClip& clip = _controller->states[state].clip;
    auto& bindings = _bindings[state];
    for (size_t i = 0; i < bindings.size(); ++i) {
        bindings[i].Bind(gameObject(), clip.tracks[i], _controller->source.c_str());
        bindings[i].Invalidate();
    }
}

void Animator::ApplyPose() {
    const AnimationClip& clip = _controller->states[_state].clip;
    // _time itself runs on past the duration; only the time handed to the tracks is wrapped or
    // held.
    const float clipTime = clip.ClipTime(_time);
    auto& bindings = _bindings[_state];
    for (size_t i = 0; i < bindings.size(); ++i) bindings[i].Apply(clip.tracks[i], clipTime);
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const unsigned serial = _stateSerial;
    const AnimationClip& clip = _controller->states[_state].clip;
    clip.VisitEvents(from, to, includeFrom, [&](const AnimationEvent& e) {
        if (OperationRegistry::InvokeOnObject(gameObject(), e.function) == 0) {
            WarnOnce(Log::Join("the event \"", e.function, "\" has no receiver"));
        }
        // An operation may have moved the animator to another state or switched the object off.
        return serial == _stateSerial && isActiveAndEnabled();
    });
    // Still true when an event merely switched the object off; Advance tests for that case itself.
    return serial == _stateSerial;
}

// All conditions must hold. An empty list holds, which is how a transition with nothing but an
// exit time gets through.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& p = _parameters[c.parameter];
        const AnimatorParameterType type = _controller->parameters[c.parameter].type;
        // Greater and Less compare as float for both number types. Equals and NotEqual read p.i
        // directly, since Compiler::Condition lets them through for int parameters alone.
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = p.b;
                break;
            case ConditionMode::IfNot:
                holds = !p.b;
                break;
            case ConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = number < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = p.i == static_cast<int>(c.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = p.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Returns the first usable transition, trying those from any state before the current state's own,
// each group in file order. Null means the state goes on.
const AnimatorTransition* Animator::FindTransition(double fromNormalized, double toNormalized,
                                                   bool includeFrom) const {
    auto usable = [&](int index) -> const AnimatorTransition* {
        const AnimatorTransition& t = _controller->transitions[index];
        // Without this, an any-state transition whose bool stays true would restart its target
        // state on every update.
        if (t.from == AnimatorTransition::kAnyState && t.to == _state && !t.canTransitionToSelf)
            return nullptr;
        if (t.hasExitTime && !ReachesExitTime(fromNormalized, toNormalized, t.exitTime, includeFrom))
            return nullptr;
        return ConditionsHold(t) ? &t : nullptr;
    };
    for (int index : _controller->anyStateTransitions) {
        if (auto* t = usable(index)) return t;
    }
    for (int index : _controller->states[_state].transitions) {
        if (auto* t = usable(index)) return t;
    }
    return nullptr;
}

void Animator::Advance(float seconds) {
    if (!EnsureController()) return;
    if (_state < 0) EnterState(_controller->defaultState, 0);
    const AnimatorState& state = _controller->states[_state];
    const double duration = state.clip.duration;
    const double from = _time;
    // Negative seconds or speed count as 0, so `to` is never behind `from`, as VisitEvents needs.
    // A frame of 0.1 s at speed 2 in a state of speed 0.5 adds 0.1 s.
    const double to =
        from + static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, speed) * state.speed;
    const bool includeFrom = _justEntered;
    // This flag and _time are settled before the events run, because an event's Play sets both for
    // the state it enters and must not be overwritten afterwards.
    _justEntered = false;
    _time = to;
    // The pose first, so that an event's operation sees the objects where the clip has them now.
    ApplyPose();
    if (!FireEvents(from, to, includeFrom)) return;  // the event's Play has shown its own pose
    if (!isActiveAndEnabled()) return;
    // Exit times count in cycles of the clip: moving from 0.9 s to 1.1 s in a 2 s clip is 0.45 to
    // 0.55, which meets an exit time of 0.5.
    if (const AnimatorTransition* t = FindTransition(from / duration, to / duration, includeFrom)) {
        // Uses up the triggers of the transition taken. Those tested by transitions that did not
        // go through stay set for a later update.
        for (const AnimatorCondition& c : t->conditions) {
            if (_controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
                _parameters[c.parameter].b = false;
        }
        // The offset is a fraction of the target's clip: 0.25 of 2 s starts at 0.5 s. Time left
        // over from this frame is not carried into the new state, whose events wait for the next
        // Advance.
        EnterState(t->to, static_cast<double>(t->offset) * _controller->states[t->to].clip.duration);
        ApplyPose();
    }
}

}  // namespace engine
