/*
 * Turns script text into timed events and plays them into Input, so a run can be driven without a
 * player. ParseScript checks each line's time, verb and argument count and sorts the events by
 * time; what the arguments mean is checked only when an event runs. RunDue is meant to be called
 * again as time moves on: it first lifts the fingers of earlier clicks, then hands each due event
 * to Run. An outcome other than Continue ends that call at once.
 */
#include "engine/host/script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"

namespace engine {
namespace {

// ParseScript holds every line to these counts, so Run can index e.args without checking its size.
// A new verb needs a row here and a branch in Run.
struct VerbShape {
    const char* verb;
    size_t args;
};
constexpr VerbShape kVerbs[] = {{"press", 1}, {"release", 1}, {"click", 1}, {"touch", 3},
                                {"move", 3},  {"lift", 1},    {"key", 2},   {"pad", 2},
                                {"axis", 2},  {"focus", 1},   {"quit", 0},  {"expect-scene", 1}};

// The whole word must be a number: for "1.5x" strtof stops at the x, so the end check refuses it.
// Infinities and NaN are refused too. `out` is written even on failure.
bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars takes no leading plus and reports overflow instead of wrapping; anything left after
// the digits also fails.
bool ToInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "Canvas/Pause/Button": the first name is a root object of a loaded scene (or a kept one).
GameObject* FindByPath(World& world, const std::string& path) {
    auto slash = path.find('/');
    // Without a slash the length is npos, so the root name is the whole path.
    std::string root = path.substr(0, slash);
    for (auto& o : world.Objects()) {
        if (!o || o->parent() || o->name() != root || o->IsPendingDestroy()) continue;
        if (slash == std::string::npos) return o.get();
        // Several roots can share a name, so a root without the wanted child does not end the
        // search.
        if (GameObject* found = o->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace

// Stops at the first bad line. Blank and comment-only lines yield no event but still count, so the
// numbers in messages match the script.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A '#' cuts the line wherever it stands, so an argument cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string timeText;
        if (!(words >> timeText)) continue;
        ScriptEvent e;
        e.line = number;
        char* end = nullptr;
        e.time = std::strtod(timeText.c_str(), &end);
        // "nan" would compare false with every clock reading and hold back every later event.
        if (end != timeText.c_str() + timeText.size() || !std::isfinite(e.time) || e.time < 0) {
            error =
                "script line " + std::to_string(number) + ": \"" + timeText + "\" is not a time in seconds";
            return std::nullopt;
        }
        if (!(words >> e.verb)) {
            error = "script line " + std::to_string(number) + ": a verb must follow the time";
            return std::nullopt;
        }
        std::string arg;
        while (words >> arg) e.args.push_back(arg);
        auto shape = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                  [&](const VerbShape& v) { return e.verb == v.verb; });
        if (shape == std::end(kVerbs)) {
            error = "script line " + std::to_string(number) + ": unknown verb \"" + e.verb + "\"";
            return std::nullopt;
        }
        if (e.args.size() != shape->args) {
            error = "script line " + std::to_string(number) + ": \"" + e.verb + "\" takes " +
                    std::to_string(shape->args) + " argument(s)";
            return std::nullopt;
        }
        events.push_back(std::move(e));
    }
    // RunDue stops at the first event that is not due yet, which needs time order. The stable sort
    // keeps events with equal times in the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

ScriptRunner::Outcome ScriptRunner::RunDue(World& world, double now, std::string& message) {
    // Clicks pressed in an earlier call end here, before new events run. Ending them in the same
    // frame as their press would leave only the Ended phase for the game to see.
    for (auto& r : _pendingReleases) Input::InjectTouch(r.finger, TouchPhase::Ended, {r.x, r.y});
    _pendingReleases.clear();
    // The slack absorbs rounding in the clock: an event at 0.5 still runs when `now` is
    // 0.4999999999.
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        Outcome o = Run(world, _events[_next], message);
        // Step past the event before looking at its outcome, so a later call never repeats one
        // that failed or quit.
        ++_next;
        if (o != Outcome::Continue) return o;
    }
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Run(World& world, const ScriptEvent& e, std::string& message) {
    auto fail = [&](const std::string& why) {
        message = "script line " + std::to_string(e.line) + ": " + why;
        return Outcome::Error;
    };
    const std::string& v = e.verb;
    if (v == "quit") return Outcome::Quit;
    if (v == "expect-scene") {
        Scene* active = world.Scenes().ActiveScene();
        // With no active scene the name is empty and matches no parsed argument, so the
        // expectation fails.
        std::string name = active ? active->name : "";
        if (name != e.args[0]) {
            message = "script line " + std::to_string(e.line) + ": expected scene \"" + e.args[0] +
                      "\" but the active scene is \"" + name + "\"";
            return Outcome::ExpectationFailed;
        }
        return Outcome::Continue;
    }
    if (v == "press" || v == "release" || v == "click") {
        // The path is looked up when the event runs, so the object only has to exist by then. A
        // release looks it up again and fails if the element is no longer visible.
        GameObject* target = FindByPath(world, e.args[0]);
        if (!target) return fail("no object at \"" + e.args[0] + "\"");
        auto centre = ElementScreenCenter(*target);
        if (!centre) return fail("\"" + e.args[0] + "\" is not a visible interface element");
        // Each path keeps its own finger, so holding two elements at once works like two thumbs.
        int finger = 2000 + static_cast<int>(std::hash<std::string>{}(e.args[0]) % 997);
        if (v == "press" || v == "click") Input::InjectTouch(finger, TouchPhase::Began, *centre);
        if (v == "release") Input::InjectTouch(finger, TouchPhase::Ended, *centre);
        // The position is stored because the click may move or remove the element before its
        // release.
        if (v == "click") _pendingReleases.push_back({finger, centre->x, centre->y});
        return Outcome::Continue;
    }
    if (v == "touch" || v == "move") {
        int id = 0;
        float x = 0, y = 0;
        if (!ToInt(e.args[0], id) || !ToFloat(e.args[1], x) || !ToFloat(e.args[2], y))
            return fail("bad touch numbers");
        Input::InjectTouch(id, v == "touch" ? TouchPhase::Began : TouchPhase::Moved, {x, y});
        return Outcome::Continue;
    }
    if (v == "lift") {
        int id = 0;
        if (!ToInt(e.args[0], id)) return fail("bad touch id");
        // A lift names no position, so it reuses the finger's last one and adds no movement. For
        // an id that is not down, InjectTouch ignores the call.
        Vec2 at;
        for (auto& t : Input::Touches()) {
            if (t.fingerId == id) at = t.position;
        }
        Input::InjectTouch(id, TouchPhase::Ended, at);
        return Outcome::Continue;
    }
    if (v == "key") {
        SDL_Keycode key = SDL_GetKeyFromName(e.args[0].c_str());
        if (key == SDLK_UNKNOWN) return fail("unknown key \"" + e.args[0] + "\"");
        if (e.args[1] != "down" && e.args[1] != "up") return fail("a key goes \"down\" or \"up\"");
        Input::InjectKey(key, e.args[1] == "down");
        return Outcome::Continue;
    }
    if (v == "pad") {
        auto button = SDL_GameControllerGetButtonFromString(e.args[0].c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) return fail("unknown pad button \"" + e.args[0] + "\"");
        if (e.args[1] != "down" && e.args[1] != "up") return fail("a pad button goes \"down\" or \"up\"");
        Input::InjectButton(button, e.args[1] == "down", kScriptPad);
        return Outcome::Continue;
    }
    if (v == "axis") {
        auto axis = SDL_GameControllerGetAxisFromString(e.args[0].c_str());
        if (axis == SDL_CONTROLLER_AXIS_INVALID) return fail("unknown pad axis \"" + e.args[0] + "\"");
        float value = 0;
        // Triggers pass this check with negative values too; InjectAxis then clamps those to 0.
        if (!ToFloat(e.args[1], value) || value < -1 || value > 1) return fail("an axis value is -1 to 1");
        Input::InjectAxis(axis, value, kScriptPad);
        return Outcome::Continue;
    }
    if (v == "focus") {
        if (e.args[0] != "lost" && e.args[0] != "gained") return fail("focus is \"lost\" or \"gained\"");
        if (!_focus) return fail("no window whose focus could change");
        _focus(e.args[0] == "gained");
        return Outcome::Continue;
    }
    // Events from ParseScript end here only if a verb is in kVerbs but has no branch above.
    return fail("unknown verb");
}

}  // namespace engine
