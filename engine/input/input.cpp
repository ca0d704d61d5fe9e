/*
 * Holds the input state of the whole process and answers the game's questions about it.
 * HandleEvent translates SDL events into the same Inject calls that scripts use, so real and
 * scripted input follow the same rules. Held keys, held buttons and axis values last until they
 * change, while presses, releases and finished touches last until the next BeginFrame. BeginFrame
 * therefore has to run once a frame, before that frame's events are fed in.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <map>

namespace engine {
namespace {

// One entry per pad id: SDL's joystick instance id for a real pad, or an id chosen by the caller
// for injected events. The axes hold values from before the dead zone is applied; GetAxis applies
// it.
struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad that only exists in injected events
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> held;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
};

// `held` lasts across frames, while `down` and `up` mark changes within the current frame. Buttons
// are held per pad, but their down and up marks are shared by all pads.
struct InputState {
    std::vector<Touch> touches;
    std::bitset<SDL_NUM_SCANCODES> held, down, up;
    SDL_Scancode firstDown = SDL_SCANCODE_UNKNOWN;
    std::map<int, Pad> pads;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttonsDown, buttonsUp;
    SDL_GameControllerButton firstButtonDown = SDL_CONTROLLER_BUTTON_INVALID;
    bool multiTouch = true;
    Vec2 mouse;
    Vec2 pointScale{1, 1};
    InputDevice last = InputDevice::Touch;
};

// Built on first use, so it is ready even when called during static initialisation.
InputState& S() {
    static InputState s;
    return s;
}

// The pointer leads into the touch list and is good only until touches are added or removed.
Touch* FindTouch(int id) {
    for (auto& t : S().touches) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

// Guards the bitsets, which are indexed by scancode; unknown keys are refused as well.
bool ValidKey(SDL_Scancode key) {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES;
}
bool ValidButton(SDL_GameControllerButton b) {
    return b > SDL_CONTROLLER_BUTTON_INVALID && b < SDL_CONTROLLER_BUTTON_MAX;
}
bool ValidAxis(SDL_GameControllerAxis a) {
    return a > SDL_CONTROLLER_AXIS_INVALID && a < SDL_CONTROLLER_AXIS_MAX;
}
bool IsTrigger(SDL_GameControllerAxis a) {
    return a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}
float DeadZone(SDL_GameControllerAxis a) {
    return IsTrigger(a) ? Input::kTriggerDeadZone : Input::kStickDeadZone;
}

// Where a key sits on a US keyboard, whatever layout the machine uses (and without SDL's video being up).
SDL_Scancode UsPosition(SDL_Keycode key) {
    // SDL builds the keycodes of keys without a character, such as arrows and function keys, from
    // the scancode plus this mask bit, so clearing the bit gives the position directly.
    if (key & SDLK_SCANCODE_MASK) return static_cast<SDL_Scancode>(key & ~SDLK_SCANCODE_MASK);
    // Letters run in the same order in both enums: SDLK_c is 2 past SDLK_a and becomes
    // SDL_SCANCODE_A + 2, which is C.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - SDLK_a));
    // Zero has its own case below because it comes before 1 among keycodes but after 9 among
    // scancodes.
    if (key >= SDLK_1 && key <= SDLK_9) return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - SDLK_1));
    switch (key) {
        case SDLK_0:
            return SDL_SCANCODE_0;
        case SDLK_RETURN:
            return SDL_SCANCODE_RETURN;
        case SDLK_ESCAPE:
            return SDL_SCANCODE_ESCAPE;
        case SDLK_BACKSPACE:
            return SDL_SCANCODE_BACKSPACE;
        case SDLK_TAB:
            return SDL_SCANCODE_TAB;
        case SDLK_SPACE:
            return SDL_SCANCODE_SPACE;
        case SDLK_MINUS:
            return SDL_SCANCODE_MINUS;
        case SDLK_EQUALS:
            return SDL_SCANCODE_EQUALS;
        case SDLK_LEFTBRACKET:
            return SDL_SCANCODE_LEFTBRACKET;
        case SDLK_RIGHTBRACKET:
            return SDL_SCANCODE_RIGHTBRACKET;
        case SDLK_BACKSLASH:
            return SDL_SCANCODE_BACKSLASH;
        case SDLK_SEMICOLON:
            return SDL_SCANCODE_SEMICOLON;
        case SDLK_QUOTE:
            return SDL_SCANCODE_APOSTROPHE;
        case SDLK_BACKQUOTE:
            return SDL_SCANCODE_GRAVE;
        case SDLK_COMMA:
            return SDL_SCANCODE_COMMA;
        case SDLK_PERIOD:
            return SDL_SCANCODE_PERIOD;
        case SDLK_SLASH:
            return SDL_SCANCODE_SLASH;
        case SDLK_DELETE:
            return SDL_SCANCODE_DELETE;
        default:
            // Other characters have no fixed place here, so SDL's current layout decides. A key it
            // cannot place comes back as unknown, which ValidKey refuses.
            return SDL_GetScancodeFromKey(key);
    }
}

// With a point scale of 2, the window point (100, 50) becomes pixel (200, 100), the unit touches
// use.
Vec2 MousePixels(int x, int y) {
    return {float(x) * S().pointScale.x, float(y) * S().pointScale.y};
}

void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // The device index only serves to open the pad. Later button, axis and removal events carry
    // the instance id, so the pad is stored under that.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = S().pads[id];
    if (pad.controller && pad.controller != controller) SDL_GameControllerClose(pad.controller);
    pad.controller = controller;
}

}  // namespace

void Input::BeginFrame() {
    auto& s = S();
    // A finished touch stays in the list for the rest of the frame it ended in, so the game can
    // see the end; it is dropped here.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.reset();
    s.up.reset();
    s.firstDown = SDL_SCANCODE_UNKNOWN;
    s.buttonsDown.reset();
    s.buttonsUp.reset();
    s.firstButtonDown = SDL_CONTROLLER_BUTTON_INVALID;
}

void Input::SetPointScale(Vec2 scale) {
    S().pointScale = scale;
}

// Keeps at most one entry per finger id. Began adds or restarts an entry, and other phases only
// change one that exists. If a finger goes down and up between two BeginFrame calls, only Ended
// remains visible.
void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 pixels) {
    auto& s = S();
    Touch* t = FindTouch(fingerId);
    if (phase == TouchPhase::Began) {
        s.last = InputDevice::Touch;
        // With multi-touch off, a new finger is refused while another is down. The mouse is exempt
        // both ways: it is not refused and does not block a finger. A finger that ended this frame
        // does not block either.
        if (!s.multiTouch && fingerId != kMouseFinger && !t) {
            for (auto& other : s.touches) {
                if (other.fingerId != kMouseFinger && other.phase != TouchPhase::Ended)
                    return;  // one finger only
            }
        }
        // A second Began for a finger already down only corrects its position; phase and delta
        // stay as they are.
        if (t && t->phase != TouchPhase::Ended) {
            t->position = pixels;
            return;
        }
        // A finger that ended and came back within one frame reuses its entry, so the id does not
        // appear twice.
        if (t) {
            *t = Touch{fingerId, pixels, {}, TouchPhase::Began};
        } else {
            s.touches.push_back({fingerId, pixels, {}, TouchPhase::Began});
        }
        return;
    }
    // Drops moves and lifts of fingers that are not down, such as mouse motion with no button
    // pressed or a finger refused above.
    if (!t) return;
    // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
    t->deltaPosition += pixels - t->position;
    t->position = pixels;
    if (phase == TouchPhase::Moved) {
        // A touch that began this frame stays Began when it moves, so the press is not lost, and
        // an ended one is not revived. The movement still shows in the delta.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    } else {
        t->phase = phase;
    }
}

// Only a real change of state sets a mark. A tap shorter than a frame leaves both `down` and `up`
// set with `held` clear, so the press can still be noticed.
void Input::InjectKey(SDL_Scancode key, bool down) {
    if (!ValidKey(key)) return;
    auto& s = S();
    if (down) {
        s.last = InputDevice::Keyboard;
        if (s.held[key]) return;
        s.held[key] = true;
        s.down[key] = true;
        if (s.firstDown == SDL_SCANCODE_UNKNOWN) s.firstDown = key;
    } else if (s.held[key]) {
        s.held[key] = false;
        s.up[key] = true;
    }
}

void Input::InjectKey(SDL_Keycode key, bool down) {
    InjectKey(UsPosition(key), down);
}

void Input::InjectButton(SDL_GameControllerButton button, bool down, int pad) {
    if (!ValidButton(button)) return;
    auto& s = S();
    // The first event for an id creates its pad, which gamepadCount then includes.
    Pad& p = s.pads[pad];
    if (down) {
        s.last = InputDevice::Gamepad;
        // The check is per pad, so a second pad pressing the same button marks it down again.
        if (p.held[button]) return;
        p.held[button] = true;
        s.buttonsDown[button] = true;
        if (s.firstButtonDown == SDL_CONTROLLER_BUTTON_INVALID) s.firstButtonDown = button;
    } else if (p.held[button]) {
        p.held[button] = false;
        s.buttonsUp[button] = true;
    }
}

void Input::InjectAxis(SDL_GameControllerAxis axis, float value, int pad) {
    if (!ValidAxis(axis)) return;
    auto& s = S();
    // Triggers have no negative side. The clamp also catches a stick's lowest raw value: -32768 /
    // 32767 is slightly below -1.
    value = std::clamp(value, IsTrigger(axis) ? 0.0f : -1.0f, 1.0f);
    s.pads[pad].axes[axis] = value;
    // Small drift of a resting stick must not make the gamepad the last used device.
    if (std::fabs(value) > DeadZone(axis)) s.last = InputDevice::Gamepad;
}

void Input::InjectPadRemoved(int pad) {
    auto& s = S();
    auto it = s.pads.find(pad);
    if (it == s.pads.end()) return;
    Pad& p = it->second;
    // Releasing what the pad still held sets the up marks, so the game does not miss the end of a
    // press when a pad is unplugged. This has to happen while the entry still exists, or
    // InjectButton would create a new one.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (p.held[b]) InjectButton(static_cast<SDL_GameControllerButton>(b), false, pad);
    }
    if (p.controller) SDL_GameControllerClose(p.controller);
    s.pads.erase(pad);
}

// `w` and `h` are the size that finger positions are scaled to.
void Input::HandleEvent(const SDL_Event& e, int w, int h) {
    auto& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
            // Key repeats are left out, so holding a key does not count as new use of the
            // keyboard.
            if (!e.key.repeat) InjectKey(e.key.keysym.scancode, true);
            break;
        case SDL_KEYUP:
            InjectKey(e.key.keysym.scancode, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Skips mouse events that SDL makes out of touches; the finger events already report
            // those, and one tap would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouse = MousePixels(e.button.x, e.button.y);
            InjectTouch(kMouseFinger, TouchPhase::Began, s.mouse);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouse = MousePixels(e.button.x, e.button.y);
            InjectTouch(kMouseFinger, TouchPhase::Ended, s.mouse);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            s.mouse = MousePixels(e.motion.x, e.motion.y);
            // Without the button down there is no mouse touch to move, and only the stored mouse
            // position changes.
            InjectTouch(kMouseFinger, TouchPhase::Moved, s.mouse);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL's finger ids are 64 bits wide; the remainder fits an int, and 998 becomes 1, for
            // example.
            int id = static_cast<int>(e.tfinger.fingerId % 997);
            // SDL gives finger positions as fractions of the window: x 0.5 with a width of 1280 is
            // pixel 640.
            Vec2 p{e.tfinger.x * w, e.tfinger.y * h};
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            InjectTouch(id, phase, p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index in this event, but an instance id in the other controller
            // events below.
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            InjectPadRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            InjectButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                         e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            InjectAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), float(e.caxis.value) / 32767.0f,
                       e.caxis.which);
            break;
        default:
            break;
    }
}

// Includes touches that ended this frame, until BeginFrame drops them.
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// An index out of range throws std::out_of_range; a negative one does too, since it turns into a
// huge size_t.
const Touch& Input::GetTouch(int index) {
    return S().touches.at(static_cast<size_t>(index));
}
// This is the live list, not a copy: later Inject calls and BeginFrame change it under the caller.
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}
bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
// Turning it off does not end touches that are already down; only new fingers are refused.
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}

bool Input::GetKey(SDL_Scancode key) {
    return ValidKey(key) && S().held[key];
}
bool Input::GetKeyDown(SDL_Scancode key) {
    return ValidKey(key) && S().down[key];
}
bool Input::GetKeyUp(SDL_Scancode key) {
    return ValidKey(key) && S().up[key];
}
bool Input::GetKey(SDL_Keycode key) {
    return GetKey(UsPosition(key));
}
bool Input::GetKeyDown(SDL_Keycode key) {
    return GetKeyDown(UsPosition(key));
}
bool Input::GetKeyUp(SDL_Keycode key) {
    return GetKeyUp(UsPosition(key));
}
SDL_Scancode Input::FirstKeyDown() {
    return S().firstDown;
}
// Hides the press from later readers in this frame. The key stays held, so its release is still
// reported and a repeated down makes no new press.
void Input::ConsumeKeyDown(SDL_Scancode key) {
    if (!ValidKey(key)) return;
    S().down[key] = false;
    if (S().firstDown == key) S().firstDown = SDL_SCANCODE_UNKNOWN;
}
void Input::ConsumeButtonDown(SDL_GameControllerButton button) {
    if (!ValidButton(button)) return;
    S().buttonsDown[button] = false;
    if (S().firstButtonDown == button) S().firstButtonDown = SDL_CONTROLLER_BUTTON_INVALID;
}

bool Input::GetButton(SDL_GameControllerButton button) {
    if (!ValidButton(button)) return false;
    for (auto& [id, pad] : S().pads) {
        if (pad.held[button]) return true;
    }
    return false;
}
bool Input::GetButtonDown(SDL_GameControllerButton button) {
    return ValidButton(button) && S().buttonsDown[button];
}
// True when any pad let go of the button this frame, even if another pad still holds it.
bool Input::GetButtonUp(SDL_GameControllerButton button) {
    return ValidButton(button) && S().buttonsUp[button];
}
SDL_GameControllerButton Input::FirstButtonDown() {
    return S().firstButtonDown;
}

// The pad pushed furthest wins, whichever direction it points; values are not summed over pads.
float Input::GetAxis(SDL_GameControllerAxis axis) {
    if (!ValidAxis(axis)) return 0;
    float best = 0;
    for (auto& [id, pad] : S().pads) {
        if (std::fabs(pad.axes[axis]) > std::fabs(best)) best = pad.axes[axis];
    }
    const float dz = DeadZone(axis);
    if (std::fabs(best) <= dz) return 0;
    // Rescales the rest of the range so that output starts at 0 on the edge of the dead zone and
    // still reaches 1. With a dead zone of 0.2, for example, -0.6 gives (0.6 - 0.2) / 0.8 = 0.5,
    // and copysign makes it -0.5.
    return std::copysign((std::fabs(best) - dz) / (1 - dz), best);
}

int Input::gamepadCount() {
    return static_cast<int>(S().pads.size());
}
// The mouse counts as Touch. Presses and axis pushes past the dead zone set this; releases and
// plain motion do not.
InputDevice Input::lastDevice() {
    return S().last;
}
Vec2 Input::mousePosition() {
    return S().mouse;
}

void Input::Reset() {
    // Controllers are closed first because the assignment below discards their pointers. It also
    // restores the defaults, so the point scale is 1 again until SetPointScale is called.
    for (auto& [id, pad] : S().pads) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
    S() = InputState{};
}

}  // namespace engine
