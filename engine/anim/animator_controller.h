#pragma once
// An animator controller: a data asset (JSON, by resource path such as "Animations/Bang") with the
// parameters, states and transitions that an Animator runs.
//
// {
//   "parameters": [{"name": "Open", "type": "bool", "default": false}, {"name": "Hit", "type": "trigger"},
//                  {"name": "Speed", "type": "float", "default": 0}, {"name": "Step", "type": "int"}],
//   "defaultState": "Closed",                      (optional: the first state)
//   "states": [
//     {"name": "Closed", "speed": 1, "duration": 0.5, "loop": false,
//      "tracks": [{"path": "Lid", "property": "rotation", "interpolation": "linear",
//                  "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}],
//      "events": [{"time": 0.5, "function": "OnLidClosed"}]}
//   ],
//   "transitions": [
//     {"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open", "mode": "if"}]},
//     {"from": "AnyState", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}]},
//     {"from": "Hit", "to": "Closed", "hasExitTime": true, "exitTime": 1, "offset": 0}
//   ]
// }
//
// Track properties: "position", "rotation", "scale", "color", "alpha", "frame", "active" (see
// animation_clip.h); "interpolation" is "linear" (default) or "constant"; "frame" and "active" are
// always constant. A state's "duration" defaults to its last key or event time (1 s for an empty state).
// Condition modes: "if" / "ifNot" for bools and triggers; "greater" / "less" for floats and ints;
// "equals" / "notEqual" for ints; "threshold" is the number compared with.
// Transitions: "from" a state or "AnyState"; "hasExitTime" waits for the state's normalized time to
// reach "exitTime" (below 1: again in every round, at 1 or more: once); a transition without exit time
// needs a condition; "offset" is the normalized time at which the target state starts;
// "canTransitionToSelf" (default false) lets an AnyState transition restart the current state.
// Any-state transitions are tried first, then the current state's, in file order; the first that holds
// is taken, at most one per update, and the triggers it tested are used up.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    float speed = 1;
    AnimationClip clip;
    std::vector<int> transitions;  // indices into AnimatorController::transitions, in file order
};

class AnimatorController {
public:
    std::string source;  // the file it came from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Loaded once per resource path, then shared. Missing: null and an error in the log. Broken:
    // ContentError naming the file and the place.
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& document,
                                                              const std::string& source);
};

}  // namespace engine
