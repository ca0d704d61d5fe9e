#pragma once
// Touch, mouse, key and gamepad input. SDL finger events become touches (several at once unless
// multi-touch is switched off); the mouse acts as one more touch. Positions are in renderer pixels,
// origin at the top left: on a high-density display SDL reports the mouse in window points, which are
// scaled to pixels here, as finger positions are. The host feeds events before each frame; scripts and
// tests inject the same kinds of events.
//
// Keys are matched by their physical position (scancodes), so the same keys drive on any keyboard
// layout; asking by key code looks up where that key sits on a US layout.
//
// Gamepads go through SDL's game controller mapping, so every pad reads as the same standard layout
// (A/B/X/Y, shoulders, sticks, triggers, d-pad). Pads can come and go at any time: a pad plugged in
// is opened, one pulled out lets go of everything it held. Button and axis queries answer for all
// connected pads together.
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What the player last used: the interface shows on-screen pedals only while it is the touch screen.
enum class InputDevice { Touch, Keyboard, Gamepad };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseFinger = 1000;       // the mouse's touch id
    static constexpr float kStickDeadZone = 0.25f;  // of full deflection
    static constexpr float kTriggerDeadZone = 0.12f;

    // Ends the previous frame's touches and key edges; call before feeding this frame's events.
    static void BeginFrame();
    // `width` x `height`: the renderer's size in pixels, for finger positions (given as fractions).
    static void HandleEvent(const SDL_Event& event, int width, int height);
    // Renderer pixels per window point (above 1 on high-density displays); mouse positions are scaled by it.
    static void SetPointScale(Vec2 scale);
    static void InjectTouch(int fingerId, TouchPhase phase, Vec2 pixels);
    static void InjectKey(SDL_Scancode key, bool down);
    static void InjectKey(SDL_Keycode key, bool down);
    // `pad`: any id; the same id for the same pad. Axis values: sticks -1..1, triggers 0..1.
    static void InjectButton(SDL_GameControllerButton button, bool down, int pad = 0);
    static void InjectAxis(SDL_GameControllerAxis axis, float value, int pad = 0);
    static void InjectPadRemoved(int pad);

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKey(SDL_Scancode key);
    static bool GetKeyDown(SDL_Scancode key);  // pressed this frame
    static bool GetKeyUp(SDL_Scancode key);    // released this frame
    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    // The first key that went down this frame (for rebinding), or SDL_SCANCODE_UNKNOWN.
    static SDL_Scancode FirstKeyDown();

    // Takes a key's or button's press out of this frame: whoever asks later sees no press.
    static void ConsumeKeyDown(SDL_Scancode key);
    static void ConsumeButtonDown(SDL_GameControllerButton button);

    static bool GetButton(SDL_GameControllerButton button);
    static bool GetButtonDown(SDL_GameControllerButton button);
    static bool GetButtonUp(SDL_GameControllerButton button);
    // The strongest deflection over all pads, with the dead zone taken out (0 inside it).
    static float GetAxis(SDL_GameControllerAxis axis);
    static SDL_GameControllerButton FirstButtonDown();  // or SDL_CONTROLLER_BUTTON_INVALID
    static int gamepadCount();

    static InputDevice lastDevice();
    static Vec2 mousePosition();
    static void Reset();
};

}  // namespace engine
