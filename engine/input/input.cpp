#include "engine/input/input.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

struct InputState {
    std::vector<Touch> touches;
    std::unordered_set<SDL_Keycode> held, down, up;
    bool multiTouch = true;
    Vec2 mouse;
};

InputState& S() {
    static InputState s;
    return s;
}

Touch* FindTouch(int id) {
    for (auto& t : S().touches) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

}  // namespace

void Input::BeginFrame() {
    auto& s = S();
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.clear();
    s.up.clear();
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 pixels) {
    auto& s = S();
    Touch* t = FindTouch(fingerId);
    if (phase == TouchPhase::Began) {
        if (!s.multiTouch && fingerId != kMouseFinger && !t) {
            for (auto& other : s.touches) {
                if (other.fingerId != kMouseFinger && other.phase != TouchPhase::Ended)
                    return;  // one finger only
            }
        }
        if (t && t->phase != TouchPhase::Ended) {
            t->position = pixels;
            return;
        }
        if (t) {
            *t = Touch{fingerId, pixels, {}, TouchPhase::Began};
        } else {
            s.touches.push_back({fingerId, pixels, {}, TouchPhase::Began});
        }
        return;
    }
    if (!t) return;
    t->deltaPosition += pixels - t->position;
    t->position = pixels;
    if (phase == TouchPhase::Moved) {
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    } else {
        t->phase = phase;
    }
}

void Input::InjectKey(SDL_Keycode key, bool down) {
    auto& s = S();
    if (down) {
        if (s.held.insert(key).second) s.down.insert(key);
    } else if (s.held.erase(key) > 0) {
        s.up.insert(key);
    }
}

void Input::HandleEvent(const SDL_Event& e, int w, int h) {
    auto& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) InjectKey(e.key.keysym.sym, true);
            break;
        case SDL_KEYUP:
            InjectKey(e.key.keysym.sym, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouse = {float(e.button.x), float(e.button.y)};
            InjectTouch(kMouseFinger, TouchPhase::Began, s.mouse);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouse = {float(e.button.x), float(e.button.y)};
            InjectTouch(kMouseFinger, TouchPhase::Ended, s.mouse);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            s.mouse = {float(e.motion.x), float(e.motion.y)};
            InjectTouch(kMouseFinger, TouchPhase::Moved, s.mouse);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = static_cast<int>(e.tfinger.fingerId % 997);
            Vec2 p{e.tfinger.x * w, e.tfinger.y * h};
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            InjectTouch(id, phase, p);
            break;
        }
        default:
            break;
    }
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
const Touch& Input::GetTouch(int index) {
    return S().touches.at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}
bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}
bool Input::GetKey(SDL_Keycode key) {
    return S().held.count(key) > 0;
}
bool Input::GetKeyDown(SDL_Keycode key) {
    return S().down.count(key) > 0;
}
bool Input::GetKeyUp(SDL_Keycode key) {
    return S().up.count(key) > 0;
}
Vec2 Input::mousePosition() {
    return S().mouse;
}
void Input::Reset() {
    S() = InputState{};
}

}  // namespace engine
