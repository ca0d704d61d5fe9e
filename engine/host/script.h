#pragma once
// Automation scripts: one event a line, "TIME VERB ARGS", TIME in seconds since start, '#' starts a
// comment. Verbs: press PATH, release PATH, click PATH, touch ID X Y, move ID X Y, lift ID,
// key NAME down|up, pad BUTTON down|up (SDL's game controller names: a, b, start, back, dpup,
// leftshoulder...), axis AXIS VALUE (leftx, lefty, righttrigger...; sticks -1..1, triggers 0..1),
// focus lost|gained (the window's focus, as when the player switches to another window),
// expect-scene NAME, quit. Pad verbs act as one pad that the script plugs in with its first use.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

struct ScriptEvent {
    double time = 0;
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

// Parses a whole script; on a bad line returns nothing and sets `error`.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);

class ScriptRunner {
public:
    enum class Outcome { Continue, Quit, ExpectationFailed, Error };

    explicit ScriptRunner(std::vector<ScriptEvent> events) : _events(std::move(events)) {}
    // Runs every event due at `now` (seconds since start). Sets `message` on failure.
    Outcome RunDue(World& world, double now, std::string& message);
    bool Finished() const { return _next >= _events.size() && _pendingReleases.empty(); }
    // Without one, "focus" lines fail: nothing here has a window to lose.
    void SetFocusHandler(std::function<void(bool focused)> handler) { _focus = std::move(handler); }
    static constexpr int kScriptPad = 9000;  // the pad id of "pad" and "axis" lines

private:
    struct PendingRelease {
        int finger;
        float x, y;
    };
    Outcome Run(World& world, const ScriptEvent& e, std::string& message);
    std::vector<ScriptEvent> _events;
    size_t _next = 0;
    std::vector<PendingRelease> _pendingReleases;  // clicks lift one frame after they press
    std::function<void(bool)> _focus;
};

}  // namespace engine
