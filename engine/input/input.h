#pragma once
// Touch, mouse and key input. SDL finger events become touches (several at once unless multi-touch is
// switched off); the mouse acts as one more touch. Positions are in window pixels, origin at the top
// left. The host feeds events before each frame; scripts inject the same kinds of events.
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseFinger = 1000;  // the mouse's touch id

    // Ends the previous frame's touches and key edges; call before feeding this frame's events.
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight);
    static void InjectTouch(int fingerId, TouchPhase phase, Vec2 pixels);
    static void InjectKey(SDL_Keycode key, bool down);

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);  // pressed this frame
    static bool GetKeyUp(SDL_Keycode key);    // released this frame
    static Vec2 mousePosition();
    static void Reset();
};

}  // namespace engine
