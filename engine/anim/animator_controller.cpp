/*
 * Loads an animator controller from JSON in two steps: ReadRecord fills plain records shaped like
 * the file, then Compiler checks them and builds the runtime form, where transitions and
 * conditions refer to states and parameters by index instead of by name. Parameters and states are
 * built before transitions, which look both up. A rule that Compiler finds broken ends the load
 * with a ContentError naming the source and the place in it. Load keeps finished controllers by
 * resource path, so animators that name the same path share one const object.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <map>

#include "engine/anim/anim_value.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

// ---- the file as written ----
struct KeyRecord {
    float time = 0;
    // Its count is kept along with the numbers, and Compiler::Track holds it against what the
    // property takes.
    AnimValue value;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
    }
};
// Property and interpolation stay text here; Compiler::Track turns them into their runtime form
// and refuses unknown words.
struct TrackRecord {
    std::string path;
    std::string property;
    std::string interpolation = "linear";
    std::vector<KeyRecord> keys;
    void Fields(FieldVisitor& v) {
        v("path", path);
        v("property", property);
        v("interpolation", interpolation);
        v("keys", keys);
    }
};
struct EventRecord {
    float time = 0;
    std::string function;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("function", function);
    }
};
struct StateRecord {
    std::string name;
    float speed = 1;
    float duration = -1;  // below 0: not given
    bool loop = false;
    std::vector<TrackRecord> tracks;
    // May stand in any order, unlike a track's keys; Compiler::State sorts them by time.
    std::vector<EventRecord> events;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("speed", speed);
        v("duration", duration);
        v("loop", loop);
        v("tracks", tracks);
        v("events", events);
    }
};
struct ParameterRecord {
    std::string name;
    std::string type;
    // A count of 0 stands for no default and is read as 0 or false.
    AnimValue defaultValue;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("default", defaultValue);
    }
};
struct ConditionRecord {
    std::string parameter;
    std::string mode;
    // Used by the number modes; if and ifNot look at the flag alone.
    float threshold = 0;
    void Fields(FieldVisitor& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};
struct TransitionRecord {
    // Either a state's name or the reserved name for any state.
    std::string from;
    std::string to;
    std::vector<ConditionRecord> conditions;
    bool hasExitTime = false;
    // Counts in cycles of the state being left, 1 being the end of its first round. Has an effect
    // only together with hasExitTime.
    float exitTime = 1;
    float offset = 0;
    bool canTransitionToSelf = false;
    void Fields(FieldVisitor& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("offset", offset);
        v("canTransitionToSelf", canTransitionToSelf);
    }
};
struct ControllerRecord {
    std::vector<ParameterRecord> parameters;
    std::string defaultState;
    std::vector<StateRecord> states;
    std::vector<TransitionRecord> transitions;
    void Fields(FieldVisitor& v) {
        v("parameters", parameters);
        v("defaultState", defaultState);
        v("states", states);
        v("transitions", transitions);
    }
};

// Compiler::State refuses a state of this name, so in a transition's `from` it can mean just one
// thing.
constexpr const char* kAnyStateName = "AnyState";

// ---- turning it into the runtime form ----
class Compiler {
public:
    explicit Compiler(const std::string& source) : _source(source) {}

    // Builds messages such as "source: states[0].tracks[1].keys[2]: key times must rise from 0".
    // As it does not return, the lines after a check can take the checked value for granted.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ContentError(_source + ": " + where + ": " + problem);
    }

    AnimatorParameter Parameter(const ParameterRecord& r, const std::string& where) const {
        AnimatorParameter p;
        p.name = r.name;
        if (p.name.empty()) Fail(where, "a parameter needs a name");
        static const std::map<std::string, AnimatorParameterType, std::less<>> kTypes = {
            {"float", AnimatorParameterType::Float},
            {"int", AnimatorParameterType::Int},
            {"bool", AnimatorParameterType::Bool},
            {"trigger", AnimatorParameterType::Trigger}};
        auto type = kTypes.find(r.type);
        if (type == kTypes.end()) Fail(where, "type \"" + r.type + "\" is not float, int, bool or trigger");
        p.type = type->second;
        // An array of two numbers or a colour, which counts as four, fails here; an array of one
        // number passes.
        if (r.defaultValue.count > 1) Fail(where, "a parameter's default is one value");
        // The default is kept in all three forms, so Animator::ResetToDefaults can copy it without
        // asking for the type. True arrives as 1 and gives 1.0, 1 and true; 2.5 gives 2.5, 2 and
        // true.
        const float d = r.defaultValue.count == 1 ? r.defaultValue.v[0] : 0.0f;
        p.defaultFloat = d;
        p.defaultInt = static_cast<int>(d);
        p.defaultBool = d != 0;
        return p;
    }

    AnimationTrack Track(const TrackRecord& r, const std::string& where) const {
        static const std::map<std::string, AnimProperty, std::less<>> kProperties = {
            {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
            {"scale", AnimProperty::Scale},       {"color", AnimProperty::Color},
            {"alpha", AnimProperty::Alpha},       {"frame", AnimProperty::Frame},
            {"active", AnimProperty::Active}};
        AnimationTrack t;
        t.path = r.path;
        auto property = kProperties.find(r.property);
        if (property == kProperties.end()) {
            Fail(where, "property \"" + r.property +
                            "\" is not position, rotation, scale, color, alpha, frame or active");
        }
        t.property = property->second;
        if (r.interpolation != "linear" && r.interpolation != "constant") {
            Fail(where, "interpolation \"" + r.interpolation + "\" is not linear or constant");
        }
        // Picture indices and active flags have nothing to show between two values, so they hold
        // from key to key even when the file says linear.
        t.stepped = r.interpolation == "constant" || t.property == AnimProperty::Frame ||
                    t.property == AnimProperty::Active;
        if (r.keys.empty()) Fail(where, "a track needs at least one key");
        // Stays 1 to 1 for rotation, alpha, frame and active, which fall to the default branch
        // below.
        int minCount = 1, maxCount = 1;
        switch (t.property) {
            case AnimProperty::Position:
                minCount = 2, maxCount = 3;
                break;
            case AnimProperty::Scale:
                minCount = 1, maxCount = 3;
                break;
            case AnimProperty::Color:
                minCount = 3, maxCount = 4;
                break;
            default:
                break;
        }
        // The first key decides for the whole track, so scale keys cannot mix one value with
        // three: Sample blends slot by slot, and an unfilled slot would count as 0.
        t.components = r.keys.front().value.count;
        for (size_t i = 0; i < r.keys.size(); ++i) {
            const KeyRecord& k = r.keys[i];
            const std::string keyWhere = where + ".keys[" + std::to_string(i) + "]";
            if (k.value.count != t.components)
                Fail(keyWhere, "every key of a track needs as many values as the first");
            if (k.value.count < minCount || k.value.count > maxCount) {
                Fail(keyWhere, "\"" + r.property + "\" takes " + std::to_string(minCount) +
                                   (maxCount > minCount ? " to " + std::to_string(maxCount) : "") +
                                   " values");
            }
            // Sample's binary search needs ascending times. Equal times are allowed and make a
            // jump: with keys at 0, 1, 1 and 2 the value blends to the second key and at 1
            // switches to the third.
            if (k.time < 0 || (i > 0 && k.time < r.keys[i - 1].time))
                Fail(keyWhere, "key times must rise from 0");
            t.keys.push_back({k.time, k.value.v});
        }
        return t;
    }

    AnimatorState State(const StateRecord& r, const std::string& where) const {
        AnimatorState s;
        s.name = r.name;
        if (s.name.empty()) Fail(where, "a state needs a name");
        if (s.name == kAnyStateName) Fail(where, "\"AnyState\" is the name of the any-state, not of a state");
        s.speed = r.speed;
        if (s.speed < 0) Fail(where, "speed must not be negative");
        s.clip.loop = r.loop;
        // The latest key or event time found, which becomes the duration when the file gives none.
        float lastTime = 0;
        for (size_t i = 0; i < r.tracks.size(); ++i) {
            s.clip.tracks.push_back(Track(r.tracks[i], where + ".tracks[" + std::to_string(i) + "]"));
            lastTime = std::max(lastTime, s.clip.tracks.back().keys.back().time);
        }
        for (size_t i = 0; i < r.events.size(); ++i) {
            const EventRecord& e = r.events[i];
            const std::string eventWhere = where + ".events[" + std::to_string(i) + "]";
            if (e.function.empty()) Fail(eventWhere, "an event needs a function");
            if (e.time < 0) Fail(eventWhere, "an event's time must not be negative");
            s.clip.events.push_back({e.time, e.function});
            lastTime = std::max(lastTime, e.time);
        }
        // VisitEvents calls events in list order, so they must ascend. A stable sort keeps events
        // of the same time in the order of the file.
        std::stable_sort(s.clip.events.begin(), s.clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        if (r.duration >= 0) {
            // The duration is a divisor in ClipTime, VisitEvents and the normalized times, so 0
            // cannot be let through.
            if (r.duration == 0) Fail(where, "duration must be above 0");
            s.clip.duration = r.duration;
            // Only events are held to a given duration. Keys may lie past it, and the clip then
            // ends in mid-blend: linear keys at 0 and 2 with a duration of 1 stop halfway.
            for (const AnimationEvent& e : s.clip.events) {
                if (e.time > s.clip.duration)
                    Fail(where, "the event \"" + e.function + "\" lies after the end");
            }
        } else {
            // With keys up to 0.5 and an event at 0.8 the clip lasts 0.8 s. A clip whose keys and
            // events all lie at 0, or that has none, gets 1 s so that the duration stays above 0.
            s.clip.duration = lastTime > 0 ? lastTime : 1.0f;
        }
        return s;
    }

    AnimatorCondition Condition(const AnimatorController& c, const ConditionRecord& r,
                                const std::string& where) const {
        AnimatorCondition cond;
        // Stored as an index, which stays right because Build has added all parameters by now and
        // the list does not change afterwards.
        cond.parameter = c.FindParameter(r.parameter);
        if (cond.parameter < 0) Fail(where, "no parameter named \"" + r.parameter + "\"");
        static const std::map<std::string, ConditionMode, std::less<>> kModes = {
            {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
            {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
            {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
        auto mode = kModes.find(r.mode);
        if (mode == kModes.end())
            Fail(where, "mode \"" + r.mode + "\" is not if, ifNot, greater, less, equals or notEqual");
        cond.mode = mode->second;
        cond.threshold = r.threshold;
        const AnimatorParameterType type = c.parameters[cond.parameter].type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Flags take if and ifNot, numbers take greater and less, and equality is for ints alone.
        // Animator::ConditionsHold picks the member to test by the mode without checking the type
        // again, so a pair wrongly let through here would test a member that the parameter's
        // setter does not write.
        const bool fits =
            flag ? (cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot)
                 : (cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less ||
                    ((cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual) &&
                     type == AnimatorParameterType::Int));
        if (!fits) Fail(where, "mode \"" + r.mode + "\" does not fit the parameter \"" + r.parameter + "\"");
        return cond;
    }

    // Turns state names into indices, so it must run after all states are in c; a transition may
    // then name a state that the file lists further down.
    AnimatorTransition Transition(const AnimatorController& c, const TransitionRecord& r,
                                  const std::string& where) const {
        AnimatorTransition t;
        if (r.from == kAnyStateName) {
            t.from = AnimatorTransition::kAnyState;
        } else {
            t.from = c.FindState(r.from);
            // An empty name ends here too, since no state can have one.
            if (t.from < 0) Fail(where, "no state named \"" + r.from + "\"");
        }
        t.to = c.FindState(r.to);
        if (t.to < 0) Fail(where, "no state named \"" + r.to + "\"");
        for (size_t i = 0; i < r.conditions.size(); ++i) {
            t.conditions.push_back(
                Condition(c, r.conditions[i], where + ".conditions[" + std::to_string(i) + "]"));
        }
        t.hasExitTime = r.hasExitTime;
        t.exitTime = r.exitTime;
        // The range decides how the time is met: below 1 it returns in every cycle, from 1 on it
        // is met once per state entry.
        if (t.hasExitTime && t.exitTime < 0) Fail(where, "exitTime must not be negative");
        // Without a condition and without an exit time a transition would be taken on every update.
        if (!t.hasExitTime && t.conditions.empty())
            Fail(where, "a transition without exit time needs a condition");
        // A fraction of the target state's clip rather than seconds, so its meaning follows the
        // target's duration.
        t.offset = r.offset;
        if (t.offset < 0) Fail(where, "offset must not be negative");
        // Matters for transitions from any state; one written from a state to itself is taken
        // without it.
        t.canTransitionToSelf = r.canTransitionToSelf;
        return t;
    }

    // Each item is checked before it joins the controller, and a failure throws, so a half-built
    // controller is never returned.
    std::shared_ptr<AnimatorController> Build(const ControllerRecord& r) const {
        auto c = std::make_shared<AnimatorController>();
        c->source = _source;
        for (size_t i = 0; i < r.parameters.size(); ++i) {
            const std::string where = "parameters[" + std::to_string(i) + "]";
            AnimatorParameter p = Parameter(r.parameters[i], where);
            // Looks through the parameters added so far, so the message points at the second of
            // two equal names. With both let in, a lookup by name would find the first alone.
            if (c->FindParameter(p.name) >= 0) Fail(where, "a second parameter named \"" + p.name + "\"");
            c->parameters.push_back(std::move(p));
        }
        // Animator::Advance enters the default state without checking that there is one.
        if (r.states.empty()) Fail("states", "a controller needs at least one state");
        for (size_t i = 0; i < r.states.size(); ++i) {
            const std::string where = "states[" + std::to_string(i) + "]";
            AnimatorState s = State(r.states[i], where);
            if (c->FindState(s.name) >= 0) Fail(where, "a second state named \"" + s.name + "\"");
            c->states.push_back(std::move(s));
        }
        // Without a name, defaultState keeps the value that AnimatorController starts with.
        if (!r.defaultState.empty()) {
            c->defaultState = c->FindState(r.defaultState);
            if (c->defaultState < 0) Fail("defaultState", "no state named \"" + r.defaultState + "\"");
        }
        for (size_t i = 0; i < r.transitions.size(); ++i) {
            AnimatorTransition t = Transition(*c, r.transitions[i], "transitions[" + std::to_string(i) + "]");
            // Taken before the push_back below, so it is the place t is about to get. Both index
            // lists grow in file order, and that is the order in which Animator::FindTransition
            // tries them.
            const int index = static_cast<int>(c->transitions.size());
            if (t.from == AnimatorTransition::kAnyState)
                c->anyStateTransitions.push_back(index);
            else
                c->states[t.from].transitions.push_back(index);
            c->transitions.push_back(std::move(t));
        }
        return c;
    }

private:
    // A reference, so the string must outlive the compiler. FromJson meets this by using the
    // compiler within a single expression.
    const std::string& _source;
};

// Built on first use. Load adds entries and does not replace them, so a later change to a file is
// not picked up under a path already loaded.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

}  // namespace

// Compares names exactly, upper and lower case included, and gives the index or -1. Build also
// calls it while the list is still growing, to find duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The index also fits an Animator's own list of parameter values, which is laid out in the same
// order.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Works without the cache, so each call builds a new controller. The source appears in error
// messages and is kept in the controller.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                                       const std::string& source) {
    ControllerRecord record;
    LoadContext ctx;
    ctx.file = source;
    ReadRecord(document, record, ctx, "");
    return Compiler(source).Build(record);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    // The key is the path as the caller wrote it, not the file it resolves to, so two spellings of
    // one file load two controllers.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = Resources::Resolve(resourcePath);
    // A missing file is not remembered here, so a later call looks for it again.
    if (!file) {
        Log::Error("No animator controller at \"", resourcePath, "\"");
        return nullptr;
    }
    // The resolved file is passed as the source, so messages name it instead of the resource path.
    // If this throws, nothing has been added to the cache.
    auto controller = FromJson(Resources::ReadJson(*file), *file);
    cache.emplace(resourcePath, controller);
    return controller;
}

}  // namespace engine
