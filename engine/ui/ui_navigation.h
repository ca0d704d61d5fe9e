#pragma once
// Moving through the interface without a pointer: a gamepad's d-pad or left stick, or the arrow keys,
// pick a button; A (or Enter) presses it; B (or Escape) presses the "cancel" button in sight (a
// window's Continue or Close, a menu's Back). Only buttons a tap at their centre would reach take
// part, so a window on top hides what lies under it.
//
// The first move selects the button nearest the top left; later moves go to the nearest button in
// that direction. The selection is shown (a highlight tint and a little growth) only while the player
// uses keys or a pad, not after a touch. Keys and buttons used here are taken out of the frame's input
// (Input::Consume...), so the Escape that closed a window does not also open the next one.
//
// Pressing a button with A or Enter (or B / Escape for the cancel button) is the same as a tap on its
// centre: every click handler of the button's object hears it, not only the button's own onClick.
//
// Runs at the start of each frame, before the components' updates. A game may suspend it while keys
// drive something else (the arrow keys steer the rover during a run), and a control that waits for
// the player's next key (rebinding) holds a key capture, during which no key or pad button moves,
// presses or cancels anything here.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class Button;

class UiNavigation : public WorldSystem {
public:
    explicit UiNavigation(World& world) : _world(world) {}
    static UiNavigation& Of(World& world) { return world.System<UiNavigation>(); }
    // The pointer id of the clicks it delivers.
    static constexpr int kNavigationPointer = -2;

    void BeginFrame() override;

    void Add(Button& button);
    void Remove(Button& button);
    void SetSuspended(bool suspended) { _suspended = suspended; }
    bool suspended() const { return _suspended; }
    void SetKeyCapture(bool capturing) { _keyCapture = capturing; }
    bool keyCapture() const { return _keyCapture; }

    Button* selected() const;
    void Select(Button* button);
    // The buttons a tap could reach now, in the order they were enabled.
    std::vector<Button*> Reachable();

private:
    enum class Move { None, Up, Down, Left, Right };
    Move ReadMove();
    bool ReadConfirm();
    bool ReadBack();
    Button* Nearest(Move move, Button* from, const std::vector<Button*>& candidates);
    static void Press(Button& button);  // as a tap on its centre would

    World& _world;
    std::vector<Button*> _buttons;
    Ref<Button> _selected;
    bool _suspended = false;
    bool _keyCapture = false;
    int _stickX = 0, _stickY = 0;  // the left stick's last direction, for one move per push
};

}  // namespace engine
