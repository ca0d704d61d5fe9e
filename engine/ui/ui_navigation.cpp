/*
 * Lets keys and a pad move a selection between buttons and click them. BeginFrame reads the input
 * first, then works out which buttons can be reached by asking the UI event system's raycast what
 * lies at each centre, and carries out one action at the most: back, else move, else confirm.
 * Positions are compared in screen pixels, so buttons of different canvases can be measured
 * against each other. The list holds plain pointers that are followed on later frames, so a button
 * has to be removed before it is destroyed.
 */
#include "engine/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace engine {
namespace {

Canvas* RootCanvas(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) return c;
    }
    return nullptr;
}

// The rectangle is in the element's own space, so its centre goes through the transform to the
// world and then through the root canvas to pixels. On false, out is left as it was.
bool CenterOnScreen(Button& b, Vec2& out) {
    auto* rt = b.gameObject().GetComponent<RectTransform>();
    Canvas* canvas = RootCanvas(b.gameObject());
    if (!rt || !canvas) return false;
    Rect r = rt->rect();
    out = canvas->WorldToScreen().Apply(
        b.transform().LocalToWorld().Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
    return true;
}

// Climbs from the hit towards the root, so a label or icon lying on a button counts as the button.
// A null hit is within nothing.
bool Within(const GameObject* hit, const GameObject& root) {
    for (const GameObject* o = hit; o; o = o->parent()) {
        if (o == &root) return true;
    }
    return false;
}

struct Trigger {
    SDL_Scancode key;
    SDL_GameControllerButton button;
};
constexpr Trigger kUp{SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP};
constexpr Trigger kDown{SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN};
constexpr Trigger kLeft{SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
constexpr Trigger kRight{SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr Trigger kConfirm{SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A};
constexpr Trigger kConfirmPad{SDL_SCANCODE_KP_ENTER, SDL_CONTROLLER_BUTTON_INVALID};
constexpr Trigger kBack{SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B};

bool Down(Trigger t) {
    return Input::GetKeyDown(t.key) || Input::GetButtonDown(t.button);
}
void Consume(Trigger t) {
    Input::ConsumeKeyDown(t.key);
    Input::ConsumeButtonDown(t.button);
}

}  // namespace

void UiNavigation::Add(Button& button) {
    // A second entry for the same button would make it appear twice among the reachable ones.
    if (std::find(_buttons.begin(), _buttons.end(), &button) == _buttons.end()) _buttons.push_back(&button);
}

void UiNavigation::Remove(Button& button) {
    std::erase(_buttons, &button);
}

Button* UiNavigation::selected() const {
    return _selected.Get();
}
void UiNavigation::Select(Button* button) {
    _selected = button;
}

std::vector<Button*> UiNavigation::Reachable() {
    std::vector<Button*> out;
    auto& events = _world.System<UiEventSystem>();
    for (Button* b : _buttons) {
        Vec2 centre;
        if (!b->interactable || !b->isActiveAndEnabled() || !CenterOnScreen(*b, centre)) continue;
        if (Within(events.Raycast(centre), b->gameObject())) out.push_back(b);
    }
    return out;
}

UiNavigation::Move UiNavigation::ReadMove() {
    // The stick moves once per push: it has to come back towards the middle before it moves again.
    const float x = Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTX), y = Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTY);
    // Exactly 0.5 still counts as the middle. With x at 0.3, 0.7 and 0.9 on successive frames, sx
    // is 0, 1, 1, and only the second frame gives a move.
    const int sx = x > 0.5f ? 1 : x < -0.5f ? -1 : 0, sy = y > 0.5f ? 1 : y < -0.5f ? -1 : 0;
    Move stick = Move::None;
    if (sx != _stickX && sx != 0) stick = sx > 0 ? Move::Right : Move::Left;
    // Tested after x, so when both axes cross the threshold in one frame the vertical move wins.
    if (sy != _stickY && sy != 0) stick = sy > 0 ? Move::Down : Move::Up;  // pads report down as positive
    // Stored before the key checks can return; otherwise a push made together with a key press
    // would count again on the next frame.
    _stickX = sx;
    _stickY = sy;
    if (Down(kUp)) return Move::Up;
    if (Down(kDown)) return Move::Down;
    if (Down(kLeft)) return Move::Left;
    if (Down(kRight)) return Move::Right;
    return stick;
}

bool UiNavigation::ReadConfirm() {
    return Down(kConfirm) || Down(kConfirmPad);
}
bool UiNavigation::ReadBack() {
    return Down(kBack);
}

Button* UiNavigation::Nearest(Move move, Button* from, const std::vector<Button*>& candidates) {
    if (candidates.empty()) return nullptr;
    Vec2 origin;
    if (!from || !CenterOnScreen(*from, origin)) {
        // Nothing chosen yet: the button nearest the top left (screen y runs down).
        Button* best = nullptr;
        float bestScore = 0;
        for (Button* b : candidates) {
            Vec2 c;
            if (!CenterOnScreen(*b, c)) continue;
            // Height weighs four times as much as the distance from the left: (300, 100) scores
            // 700 and beats (100, 200) with 900.
            float score = c.y * 4 + c.x;
            if (!best || score < bestScore) best = b, bestScore = score;
        }
        return best;
    }
    // Move::None would end up as Right here, but BeginFrame passes None only with a null from,
    // which has returned above.
    const Vec2 dir = move == Move::Up     ? Vec2{0, -1}
                     : move == Move::Down ? Vec2{0, 1}
                     : move == Move::Left ? Vec2{-1, 0}
                                          : Vec2{1, 0};
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : candidates) {
        Vec2 c;
        if (b == from || !CenterOnScreen(*b, c)) continue;
        Vec2 d = c - origin;
        float along = Vec2::Dot(d, dir);
        // Also drops buttons level with the origin, such as one straight below when moving right.
        if (along <= 1) continue;  // not that way
        float across = std::fabs(Vec2::Cross(dir, d));
        // Moving right, a button at offset (100, 0) scores 100, while a closer one at (60, 40)
        // scores 60 + 80 = 140 and loses. On a tie the earlier candidate stays.
        float score = along + across * 2;  // straight ahead beats off to the side
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    // At the edge the selection stays where it is.
    return best ? best : from;
}

void UiNavigation::BeginFrame() {
    if (_suspended || _keyCapture || _buttons.empty()) return;
    const Move move = ReadMove();
    const bool confirm = ReadConfirm();
    const bool back = ReadBack();
    // Finding the reachable buttons costs a raycast for each usable one, so it waits for a frame
    // with a press.
    if (move == Move::None && !confirm && !back) return;
    std::vector<Button*> reachable = Reachable();
    if (reachable.empty()) return;  // nothing here to move through: the keys are the game's
    Button* current = _selected.Get();
    // A selected button that is now covered or disabled counts as no selection: a move starts from
    // the corner again and confirm cannot press it.
    if (current && std::find(reachable.begin(), reachable.end(), current) == reachable.end())
        current = nullptr;
    // The first reachable cancel button in list order is pressed. If there is none, the back key
    // is not consumed and a move or confirm of the same frame still gets its turn.
    if (back) {
        for (Button* b : reachable) {
            if (!b->cancel) continue;
            Consume(kBack);
            // Cleared before the press, so a selection made by a click handler is kept.
            _selected = nullptr;
            Press(*b);
            return;
        }
    }
    if (move != Move::None) {
        for (Trigger t : {kUp, kDown, kLeft, kRight}) Consume(t);
        _selected = Nearest(move, current, reachable);
        return;
    }
    if (confirm) {
        Consume(kConfirm);
        Consume(kConfirmPad);
        if (!current) {
            _selected = Nearest(Move::None, nullptr, reachable);  // the first press shows where it is
            return;
        }
        Press(*current);
    }
}

// Calls the click handlers directly, past the event system, so no pointer-down or pointer-up comes
// with the click.
void UiNavigation::Press(Button& button) {
    GameObject& o = button.gameObject();
    PointerEventData data;
    data.pointerId = kNavigationPointer;
    CenterOnScreen(button, data.position);
    data.pressPosition = data.position;
    data.hit = data.pointerPress = &o;
    data.eligibleForClick = true;
    // Indices, not iterators: a handler may add components. Each handler is looked up again, since
    // one may destroy or disable the others.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerClickHandler*>(c)) h->OnPointerClick(data);
    }
}

}  // namespace engine
