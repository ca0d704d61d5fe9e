/*
 * Turns the frame's touches into pointer events for interface components. BeginFrame matches each
 * touch to a Pointer kept between frames and passes it to Press, Move or Release by its phase.
 * Press finds the object under the finger and fixes which objects get the press and the drag; Move
 * and Release keep to those choices, and Release looks under the finger again only to decide on a
 * click. Pointers that ended are removed after all touches are handled.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/render/render_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_receiver.h"

namespace engine {

// Measured from the press point in the units of touch positions; below it, a finger that trembles
// still makes a tap.
float UiEventSystem::dragThreshold = 10.0f;

namespace {

// The first object from `from` up through its parents with a live component that handles H.
template <class H>
GameObject* HandlerObject(GameObject* from) {
    // Objects whose handler is switched off are passed over, so the event goes to the next parent
    // that can take it.
    for (GameObject* o = from; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
        }
    }
    return nullptr;
}

// Calls every live H on the object. Indices, not iterators: a handler may add components.
template <class H, class Call>
void Execute(GameObject* o, Call&& call) {
    if (!o) return;
    // Whether a component is live is checked just before its call, so a handler that switches off
    // a later one on the same object keeps it from being called.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
    }
}

bool LiveComponent(const Component* c) {
    return c && c->isActiveAndEnabled();
}

// Returns the deepest, frontmost object hit. `parentToScreen` must not include the object's own
// matrix, which is multiplied in here.
GameObject* HitTree(GameObject& o, const Affine2& parentToScreen, Vec2 px) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return nullptr;
    const Affine2 m = parentToScreen * o.transform().LocalMatrix();
    auto* rt = o.GetComponent<RectTransform>();
    bool inside = false;
    if (rt) {
        // A matrix squashed to almost no area cannot be inverted; the object then counts as not
        // hit, though its children are still tried unless it has a live mask.
        if (std::fabs(m.a * m.d - m.b * m.c) > 1e-12f) inside = rt->rect().Contains(m.Inverse().Apply(px));
        if (!inside && LiveComponent(o.GetComponent<RectMask2D>())) return nullptr;  // clipped away
    }
    const auto& kids = o.children();
    // Last child first, and children before their parent, so whatever lies in front gets the
    // touch.
    for (size_t i = kids.size(); i-- > 0;) {
        if (GameObject* hit = HitTree(*kids[i], m, px)) return hit;
    }
    if (inside) {
        // Being inside the rectangle is not enough: without a live Graphic that has raycastTarget
        // set, the touch falls through to what lies behind.
        for (auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->raycastTarget && g->isActiveAndEnabled()) return &o;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* UiEventSystem::Raycast(Vec2 px) {
    auto* registry = _world.FindSystem<RenderRegistry>();
    if (!registry) return nullptr;
    _canvases.clear();
    for (Canvas* c : registry->canvases.items()) {
        if (c->isRootCanvas() && LiveComponent(c->gameObject().GetComponent<TouchReceiver>()))
            _canvases.push_back(c);
    }
    // Front to back: higher sortingOrder first, and among equals the higher registrySerial. The
    // first canvas with a hit ends the search below.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->registrySerial > b->registrySerial;
    });
    for (Canvas* c : _canvases) {
        const GameObject* parent = c->gameObject().parent();
        Affine2 parentToScreen = c->WorldToScreen();
        // The canvas object may sit under a parent, whose transform has to be applied before
        // HitTree adds the canvas's own.
        if (parent) parentToScreen = parentToScreen * parent->transform().LocalToWorld();
        if (GameObject* hit = HitTree(c->gameObject(), parentToScreen, px)) return hit;
    }
    return nullptr;
}

// A copy of the pointer's state at this moment, so it has to be made after the fields that
// handlers should see are set.
PointerEventData UiEventSystem::Data(const Pointer& p, Vec2 delta) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.hit = p.lastHit.Get();
    d.pointerPress = p.press.Get();
    d.pointerDrag = p.drag.Get();
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    return d;
}

void UiEventSystem::Press(Pointer& p, Vec2 at) {
    p.position = p.pressPosition = at;
    GameObject* hit = Raycast(at);
    p.lastHit = hit;
    GameObject* down = HandlerObject<PointerDownHandler>(hit);
    // An object that takes presses wins over one that only takes clicks. The drag target is looked
    // up separately: for a button inside a scroll view, press is the button and drag is the scroll
    // view.
    p.press = down ? down : HandlerObject<PointerClickHandler>(hit);
    p.drag = HandlerObject<DragHandler>(hit);
    p.eligibleForClick = true;
    p.dragging = false;
    PointerEventData data = Data(p, {});
    Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // Sent at the press, long before a drag may begin; ScrollRect uses it to stop coasting.
    Execute<InitializePotentialDragHandler>(
        p.drag.Get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void UiEventSystem::Move(Pointer& p, Vec2 at) {
    const Vec2 delta = at - p.position;
    p.position = at;
    GameObject* drag = p.drag.Get();
    // A press at (100, 100) and a move to (106, 108) is a distance of 10, which starts the drag at
    // the default threshold.
    if (!p.dragging && drag && Vec2::Distance(at, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        PointerEventData begin = Data(p, delta);
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
        // When one object takes both press and drag, as a slider does, it keeps its press and gets
        // OnPointerUp at the release.
        if (p.press.Get() != drag) {
            // The drag takes over: the pressed button lets go and will not click.
            GameObject* press = p.press.Get();
            p.eligibleForClick = false;
            // Cleared before the call so that Release does not send a second OnPointerUp to the
            // same object.
            p.press = nullptr;
            PointerEventData up = Data(p, delta);
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
        }
    }
    // The move that starts the drag also arrives as its first OnDrag, so no distance is lost.
    if (p.dragging && drag) {
        PointerEventData data = Data(p, delta);
        Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
    }
}

void UiEventSystem::Release(Pointer& p, Vec2 at, bool canceled) {
    const Vec2 delta = at - p.position;
    p.position = at;
    GameObject* hit = Raycast(at);
    p.lastHit = hit;
    GameObject* press = p.press.Get();
    PointerEventData data = Data(p, delta);
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the finger to lift over something whose nearest click handler is the very
    // object pressed; sliding off a button and letting go does nothing.
    if (!canceled && p.eligibleForClick && press && HandlerObject<PointerClickHandler>(hit) == press) {
        Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // The drag ends even when the touch is canceled, so a ScrollRect is not left thinking it is
    // held.
    if (p.dragging) {
        Execute<EndDragHandler>(p.drag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    p.press = nullptr;
    p.drag = nullptr;
    p.dragging = false;
}

void UiEventSystem::BeginFrame() {
    auto* registry = _world.FindSystem<RenderRegistry>();
    // Brings the canvases up to date first, so hits are tested against this frame's layout.
    if (registry && !registry->canvases.items().empty()) Canvas::ForceUpdateCanvases();
    for (auto& p : _pointers) p.seen = false;
    // Copied: a handler may inject touches of its own.
    _touches.assign(Input::Touches().begin(), Input::Touches().end());
    _finished.clear();
    std::vector<int>& finished = _finished;
    for (const Touch& t : _touches) {
        auto it = std::find_if(_pointers.begin(), _pointers.end(),
                               [&](const Pointer& p) { return p.id == t.fingerId; });
        const bool fresh = it == _pointers.end();
        if (fresh) {
            _pointers.push_back(Pointer{});
            // Adding to the vector may move its elements, so the iterator is taken anew.
            it = _pointers.end() - 1;
            it->id = t.fingerId;
            it->position = it->pressPosition = t.position;
        }
        Pointer& p = *it;
        p.seen = true;
        switch (t.phase) {
            case TouchPhase::Began:
                // Press resets the targets and the drag flag, so a known finger id that begins
                // again starts over.
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
                // Such a finger is still entered in _pointers, but with no press or drag target,
                // so its later moves and release reach no handler.
                if (!fresh)
                    Move(p, t.position);  // a finger that went down before the interface existed is not ours
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Down and up within one frame still counts as a tap.
                if (fresh && t.phase == TouchPhase::Ended) Press(p, t.position);
                Release(p, t.position, t.phase == TouchPhase::Canceled);
                finished.push_back(p.id);
                break;
        }
    }
    // Fingers that vanished without ending (input was reset) are let go without a click.
    for (auto& p : _pointers) {
        if (!p.seen) {
            // Released where it was last seen; the handlers still get OnPointerUp and OnEndDrag.
            Release(p, p.position, true);
            finished.push_back(p.id);
        }
    }
    // Done after both loops, since erasing inside them would upset the iteration. An id that
    // returns in a later frame counts as fresh.
    std::erase_if(_pointers, [&](const Pointer& p) {
        return std::find(finished.begin(), finished.end(), p.id) != finished.end();
    });
}

}  // namespace engine
