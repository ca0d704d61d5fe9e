/*
 * Start hooks handlers onto the button, slider and scroll strip, and the handlers turn what the
 * widgets report into label text and log lines. The click and drag counts and the dragging flag
 * live in the component, because they must last from one event to the next. Start skips a widget
 * whose reference is empty, so a scene may leave one out.
 */
#include "engine/demo/demo_widget_readout.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/debug_overlay.h"

namespace engine {

VR_REGISTER_COMPONENT(DemoWidgetReadout);

void DemoWidgetReadout::Fields(FieldVisitor& v) {
    v("button", button);
    v("slider", slider);
    v("scroll", scroll);
    v("clicksLabel", clicksLabel);
    v("sliderLabel", sliderLabel);
    v("scrollLabel", scrollLabel);
    v("startScroll", startScroll);
    v("overlayLine", overlayLine);
}

void DemoWidgetReadout::Start() {
    if (Button* b = button.Get()) {
        b->onClick.Subscribe([this] {
            ++_clicks;
            Log::Info("Demo button clicked (", _clicks, ")");
            if (Text* t = clicksLabel.Get()) t->SetText("Clicks: " + std::to_string(_clicks));
        });
    }
    if (Slider* s = slider.Get()) {
        s->onValueChanged.Subscribe([this](float value) { ShowSlider(value); });
        ShowSlider(s->value());
    }
    if (ScrollRect* sr = scroll.Get()) {
        // The start position is set before this component subscribes, so its own handler does not
        // hear the change; the ShowScroll call at the end of the block writes the first text
        // instead.
        sr->SetHorizontalNormalizedPosition(startScroll);
        sr->onBeginDrag.Subscribe([this](const PointerEventData&) {
            _dragging = true;
            ++_drags;
            Log::Info("Demo strip drag begins");
        });
        sr->onEndDrag.Subscribe([this](const PointerEventData&) {
            _dragging = false;
            Log::Info("Demo strip drag ends at ", scroll->horizontalNormalizedPosition());
        });
        sr->onValueChanged.Subscribe([this](Vec2) { ShowScroll(); });
        ShowScroll();
    }
}

// Rounds to the nearest whole percent: 0.456 shows as 46%, where a plain cast would give 45%.
void DemoWidgetReadout::ShowSlider(float value) {
    if (Text* t = sliderLabel.Get())
        t->SetText("Volume " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%");
}

void DemoWidgetReadout::ShowScroll() {
    Text* t = scrollLabel.Get();
    ScrollRect* sr = scroll.Get();
    if (!t || !sr) return;
    char line[80];
    // snprintf cuts the text at the buffer's size, so a long number cannot write past the end.
    std::snprintf(line, sizeof line, "Strip at %.2f%s, drags: %d", sr->horizontalNormalizedPosition(),
                  _dragging ? " (dragging)" : "", _drags);
    t->SetText(line);
}

void DemoWidgetReadout::Update() {
    if (!overlayLine) return;
    char line[64];
    std::snprintf(line, sizeof line, "DebugOverlay: frame %lld", static_cast<long long>(Time::frameCount()));
    DebugOverlay::Text(8, float(Screen::height()) - 26, line, {1, 1, 0.6f, 1}, 16);
}

}  // namespace engine
