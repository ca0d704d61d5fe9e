// Slider values: clamping, whole numbers, change notifications and dragging along the bar.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/slider.h"
#include "tests/engine/ui_test_kit.h"

using engine::Vec2;

namespace {

// Puts values into a slider directly and through touches, then checks what it holds, what it
// announces and where its fill and handle stand. The table's rows each run on a new slider with a
// maximum of 10. The other tests collect the announcements in a list, so a missing or extra one
// shows as well as a wrong value.
struct ValueCase {
    bool wholeNumbers;
    float set;
    // The value read back once the slider has limited and perhaps rounded the one set.
    float shown;
};

class SliderValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SliderValues, ClampAndRound) {
    UiKit kit;
    auto* slider = kit.Element(kit.root(), "Bar", {0, 0}, {400, 40})->AddComponent<engine::Slider>();
    // The range and the rounding are in place before the value is set, since SetValue is to apply
    // both: 12 becomes 10, and 9.5 becomes 10 with whole numbers on.
    slider->maxValue = 10;
    slider->wholeNumbers = GetParam().wholeNumbers;
    slider->SetValue(GetParam().set);
    EXPECT_FLOAT_EQ(slider->value(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(ValueCase{true, 9.4f, 9}, ValueCase{true, 9.5f, 10},
                                           ValueCase{true, 0.49f, 0}, ValueCase{true, -3, 0},
                                           ValueCase{true, 12, 10}, ValueCase{false, 2.25f, 2.25f},
                                           ValueCase{false, std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(Slider, ChangesAreAnnouncedOnlyWhenTheShownValueChanges) {
    UiKit kit;
    auto* slider = kit.Element(kit.root(), "Bar", {0, 0}, {400, 40})->AddComponent<engine::Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    slider->SetValue(3);
    slider->SetValue(3.2f);  // still 3
    // Changes the value to 5 silently, so the SetValue(5) after it finds nothing new and is not
    // heard either.
    slider->SetValueWithoutNotify(5);
    slider->SetValue(5);
    slider->SetValue(10);
    EXPECT_EQ(heard, (std::vector<float>{3, 10}));
}

TEST(Slider, DraggingAlongTheBarMovesValueFillAndHandle) {
    UiKit kit;
    // A 400-wide bar across x = 440..840 with a fill and a handle sliding over its whole length.
    engine::GameObject* bar = kit.Element(kit.root(), "Bar", {0, 0}, {400, 40});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    auto* fill = kit.Element(bar, "Fill", {0, 0}, {0, 0})->GetComponent<engine::RectTransform>();
    auto* area = kit.Element(bar, "HandleArea", {0, 0}, {0, 0}, false)->GetComponent<engine::RectTransform>();
    // Stretched over the whole bar, so a share of this area is the same share of the bar: at 0.3
    // the handle's centre is at 440 + 0.3 * 400 = 560.
    area->SetAnchors({0, 0}, {1, 1});
    auto* handle =
        kit.Element(&area->gameObject(), "Handle", {0, 0}, {20, 40})->GetComponent<engine::RectTransform>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    kit.Frame();

    kit.Down(1, {560, 360});  // 30 % along: the value jumps to the finger
    kit.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    EXPECT_NEAR(handle->ScreenCenter().x, 560.0f, 0.01f);
    // (600 - 440) / 400 = 0.4, so the value becomes 4.
    kit.MoveTo(1, {600, 360});
    kit.Frame();
    kit.MoveTo(1, {740, 360});  // 75 %: rounds to 8
    kit.Frame();
    kit.Up(1, {740, 360});
    kit.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 8);
    // The press itself announces 3, each move announces its new value, and the lift adds nothing.
    EXPECT_EQ(heard, (std::vector<float>{3, 4, 8}));

    // Taking the handle slightly off its centre does not make it jump.
    float centre = handle->ScreenCenter().x;
    // The handle is 20 wide and centred at 760 for the value 8, so a touch 6 units to the right
    // still lands on it.
    kit.Down(2, {centre + 6, 360});
    kit.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 8);
    // 80 units back are a fifth of the bar, or 2 of the 10 values: from 8 to 6.
    kit.MoveTo(2, {centre + 6 - 80, 360});
    kit.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 6);
}

}  // namespace
