#pragma once
// What the interface tells components about fingers (and the mouse). A component receives an event by
// deriving from its handler; the event goes to the first object, from the one under the finger up
// through its parents, that has a live component handling it.
#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                   // the finger (Input's fingerId; the mouse is Input::kMouseFinger)
    Vec2 position;                       // window pixels, origin top left
    Vec2 delta;                          // movement since the last event of this finger
    Vec2 pressPosition;                  // where the finger went down
    GameObject* hit = nullptr;           // the element under the finger now
    GameObject* pointerPress = nullptr;  // the element that took the press
    GameObject* pointerDrag = nullptr;   // the element being dragged
    bool dragging = false;
    bool eligibleForClick = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
// Sent to the element that took the press, wherever the finger is lifted (or when a drag takes over).
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Press and release on the same element, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// A press on something that can be dragged; the drag itself starts once the finger has moved far enough.
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
