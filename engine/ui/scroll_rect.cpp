/*
 * Scrolls a content rectangle under a viewport by drag, fling and spring-back. UpdateBounds
 * measures view and content as boxes in the viewport's local space, and CalculateOffset reads
 * those boxes to tell how far the content must shift to cover the view again, so the boxes have to
 * be fresh before it is asked. The drag handlers place the content from positions recorded when
 * the drag began. LateUpdate coasts or springs the content while no finger holds it, samples its
 * speed while one does, and last compares with the previous frame to decide whether listeners are
 * told.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace engine {

VR_REGISTER_COMPONENT(ScrollRect);

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Critically damped spring towards `target` (the content springing back after an overscroll).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // An elasticity of 0 would otherwise divide by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or crossed the target from the side it started on; it then stops
    // there with no speed left, instead of swinging to the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

// How far the content follows a finger that pulls it past its end: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Guards the division by viewSize. The result keeps the sign of the pull and stays below
    // viewSize: 100 units of pull in a 500 unit view give (1 - 1/1.11) * 500, about 49.5.
    if (viewSize <= 0) return 0;
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
}

void ScrollRect::Awake() {
    RequireRectTransform(gameObject());
}

// Takes the present state as the previous one, so enabling alone does not raise onValueChanged.
// With no content set, _hasPrev is left as it was; if still false, the first LateUpdate that finds
// content raises the event.
void ScrollRect::OnEnable() {
    if (!content) return;
    UpdateBounds();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _prevPosition = content->anchoredPosition();
    _hasPrev = true;
}

// Drops the drag along with the speed: with _dragging false, later OnDrag and OnEndDrag calls for
// that finger return at once.
void ScrollRect::OnDisable() {
    _dragging = false;
    _dragPointer = -1;
    _velocity = {};
}

// Can return null when neither the viewport nor an own rectangle exists, so callers check it.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// Refreshes the two mutable boxes, which is why const methods may call it. Without a view or
// content the boxes keep their old values.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    // Layout can change the content's size, so it has to run before rect() is read.
    LayoutSubtree(c->gameObject());
    Rect vr = view->rect();
    _viewBounds = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    // The content's corners seen from the viewport.
    Affine2 toView = view->transform().WorldToLocal() * c->transform().LocalToWorld();
    Rect cr = c->rect();
    Vec2 corners[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x + cr.width, cr.y}),
                       toView.Apply({cr.x + cr.width, cr.y + cr.height}),
                       toView.Apply({cr.x, cr.y + cr.height})};
    Box b{corners[0], corners[0]};
    // All four corners are needed because a rotated or flipped content has its extremes at other
    // corners than its own min and max.
    for (const Vec2& p : corners) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 size = b.size(), centre = (b.min + b.max) * 0.5f;
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(_viewBounds.size(), axis) - At(size, axis);
        if (excess > 0) {
            // Grows the box around the pivot, which stays where it is. For a view 0..300 and
            // content 0..100, excess is 200: pivot 0 moves the centre from 50 to 150 and gives
            // 0..300, pivot 1 moves it to -50 and gives -200..100.
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(_viewBounds.size(), axis);
        }
    }
    _contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction needed once the content has moved by `delta`; zero on an axis where it still
// covers the view. For view 0..300 and content 0..900, delta 50 leaves a gap at the low end and
// gives -50, delta -650 puts the high end at 250 and gives 50. UpdateBounds makes the content at
// least view-sized, so a gap opens at one end only.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) continue;
        float lo = At(_contentBounds.min, axis) + At(delta, axis);
        float hi = At(_contentBounds.max, axis) + At(delta, axis);
        if (lo > At(_viewBounds.min, axis))
            At(offset, axis) = At(_viewBounds.min, axis) - lo;
        else if (hi < At(_viewBounds.max, axis))
            At(offset, axis) = At(_viewBounds.max, axis) - hi;
    }
    return offset;
}

// An axis that is switched off keeps its present position. The bounds are measured again after a
// move so that LateUpdate compares and reports the new place.
void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content || !View()) return 0;
    UpdateBounds();
    const float contentSize = At(_contentBounds.size(), axis), viewSize = At(_viewBounds.size(), axis);
    // Nothing is hidden on this axis, so the division below would be by about zero; the answer is
    // one end or the other.
    if (contentSize <= viewSize + 1e-4f)
        return At(_viewBounds.min, axis) > At(_contentBounds.min, axis) ? 1.0f : 0.0f;
    // The part hidden before the view's low edge over all that is hidden: content -150..750 in
    // view 0..300 gives 150 / 600 = 0.25.
    return (At(_viewBounds.min, axis) - At(_contentBounds.min, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The inverse of NormalizedPosition: value 0.25 with 600 hidden and the view starting at 0 wants
// the content's low edge at -150, and the anchored position moves by the difference from the
// present edge. The value is not clamped, and the horizontal and vertical switches are not
// consulted, so a locked axis can be placed from code too.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !View()) return;
    UpdateBounds();
    const float hidden = At(_contentBounds.size(), axis) - At(_viewBounds.size(), axis);
    const float contentMin = At(_viewBounds.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    const float target = At(position, axis) + contentMin - At(_contentBounds.min, axis);
    At(_velocity, axis) = 0;
    if (std::fabs(At(position, axis) - target) > 0.01f) {
        At(position, axis) = target;
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c || !View()) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    // While a finger holds the content OnDrag alone places it; springing at the same time would
    // pull against the finger.
    if (!_dragging && dt > 0 && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!AxisEnabled(axis)) {
                At(_velocity, axis) = 0;
                continue;
            }
            // Past an end the spring takes over from coasting, starting with the fling's remaining
            // speed. The target is the present position plus the offset, that is, the end itself.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowing independent of frame rate: at 0.135 a
                // speed of 1000 falls to about 367 after half a second, however many frames that
                // took. Below 1 unit per second it is cut to zero, as the decay alone would not
                // get there.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        // Tests the place the content is about to take, not the present one, so a fast fling stops
        // exactly at the end instead of showing a gap for a frame.
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        // Uses _prevPosition from the last frame, so it must come before the update below. The
        // blend weight is dt * 10, or 0.2 at 0.02 s, so the fling follows the last several frames
        // and fades if the finger rests before letting go.
        Vec2 measured = (c->anchoredPosition() - _prevPosition) / dt;
        _velocity = Vec2::Lerp(_velocity, measured, std::min(1.0f, dt * 10));
    }
    if (!_hasPrev || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        c->anchoredPosition() != _prevPosition) {
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _prevPosition = c->anchoredPosition();
        _hasPrev = true;
        onValueChanged.Invoke(normalizedPosition());
    }
}

bool ScrollRect::LocalCursor(Vec2 screen, Vec2& local) const {
    RectTransform* view = View();
    return view && view->ScreenPointToLocal(screen, local);
}

// Called at the press, before any drag is certain, so a mere touch stops coasting content.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    _velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (_dragging || !content) return;  // a second finger does not take over
    UpdateBounds();
    if (!LocalCursor(e.position, _pointerStart)) return;
    _contentStart = content->anchoredPosition();
    _dragging = true;
    _dragPointer = e.pointerId;
    onBeginDrag.Invoke(e);
}

// Works from the drag's start and not from per-event deltas, so the content returns to the same
// place when the finger does, even after being pulled past an end.
void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!_dragging || e.pointerId != _dragPointer || !c) return;
    Vec2 local;
    if (!LocalCursor(e.position, local)) return;
    UpdateBounds();
    Vec2 position = _contentStart + (local - _pointerStart);
    Vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            // The offset has already put the content back at its end; this lets it out again by
            // the damped amount. A finger 100 past the end of a 500 unit view shows the content
            // about 49.5 past it.
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(_viewBounds.size(), axis));
        }
    }
    SetContentPosition(position);
}

// The velocity is left alone, so LateUpdate carries on with it as the fling.
void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (!_dragging || e.pointerId != _dragPointer) return;
    _dragging = false;
    _dragPointer = -1;
    onEndDrag.Invoke(e);
}

}  // namespace engine
