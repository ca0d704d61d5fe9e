#pragma once
// Plays an animator controller (animator_controller.h) on its object:
//     {"type": "Animator", "controller": "Animations/Bang", "speed": 1, "updateMode": 0,
//      "keepStateOnDisable": false}
// Each Update moves the current state on by the frame's game time (updateMode 1: real time, for
// windows that move while the game is paused) × speed × the state's speed, calls the animation events
// that time passes, takes at most one transition and writes the tracks' values. An event calls the named
// operation (operation_registry.h) on every component of this object that has it.
// The first update enters the default state at time 0 (its events at 0 are called). When the object
// is deactivated and activated again the animator starts over from the default state with the default
// parameter values, unless keepStateOnDisable.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/track_binding.h"
#include "engine/core/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

class Animator : public Component {
    VR_COMPONENT(Animator)
public:
    std::string controller;  // resource path of the controller asset
    float speed = 1;         // never below 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // ---- parameters (an unknown name or a parameter of another type: a warning, once) ----
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);  // stays set until a transition uses it
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // ---- states ----
    // Jumps to the state at `normalizedTime` (0 its start, 1 its end) and shows its pose at once; the
    // next update calls its events from that time on, those exactly at it included.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Time in the current state over the state's duration: rises past 1 as a looping state goes round
    // (and as a finished one holds its end). 0 before the first update.
    float normalizedTime() const;
    // The current state's name; empty before the first update or without a controller.
    std::string_view currentState() const;
    bool IsInState(std::string_view stateName) const {
        return !stateName.empty() && currentState() == stateName;
    }
    bool hasController() const { return _controller != nullptr; }

    // Moves the animation on by `seconds` of animator time before speeds (Update does this each frame).
    void Advance(float seconds);

private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    bool EnsureController();
    void ResetToDefaults();
    void EnterState(int state, double time);
    void ApplyPose();
    // Calls the events between the two state times; false when one of them changed the state.
    bool FireEvents(double from, double to, bool includeFrom);
    const AnimatorTransition* FindTransition(double fromNormalized, double toNormalized,
                                             bool includeFrom) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    int Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const;
    void WarnOnce(std::string_view what) const;

    std::shared_ptr<const AnimatorController> _controller;
    bool _loadTried = false;
    std::string _triedController;  // the path last loaded or tried
    std::vector<ParameterValue> _parameters;
    std::vector<std::vector<TrackBinding>> _bindings;  // per state, per track
    int _state = -1;
    double _time = 0;
    bool _justEntered = false;
    unsigned _stateSerial = 0;  // counts state entries, so an event that changes the state is noticed
    bool _enabledBefore = false;
    mutable std::set<std::string, std::less<>> _warnings;
};

}  // namespace engine
