// The HUD gauges: segment rounding of the battery and turbo bars, the turbo pedal shown only with a
// turbo store, the tachometer mapping and needle, the trip pointer and its cap at the finish, and the
// plain number labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/segment_count.h"
#include "game/hud/ui_ammo_controller.h"
#include "game/hud/ui_battery_level_controller.h"
#include "game/hud/ui_distance_controller.h"
#include "game/hud/ui_tachometer_controller.h"
#include "game/hud/ui_tachometer_needle.h"
#include "game/hud/ui_trip_controller.h"
#include "game/hud/ui_turbo_level_controller.h"
#include "game/rover/rover_controller.h"

namespace {

// The lit count is the fraction times the segments, rounded up: 0.85 of 10 is 8.5 and lights 9,
// while exactly 0.9 lights 9 and not 10. The edge cases are sensitive to precision: 0.1f is
// slightly more than 0.1, so a product held in double and rounded up would give 2. NaN must count
// as empty.
TEST(SegmentCountTest, ASegmentGoesOutAtItsLowerEdge) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fraction, lit;
    };
    for (Case c : {Case{1, 10}, Case{0.95f, 10}, Case{0.9f, 9}, Case{0.85f, 9}, Case{0.1f, 1},
                   Case{0.001f, 1}, Case{0, 0}, Case{nan, 0}}) {
        // Adds the fraction to a failure message, since all cases fail on the same line.
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(SegmentCount(10, c.fraction), c.lit);
    }
}

// Gauges wired to a rover whose events the test raises itself (the rover object never wakes).
class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Scenes().CreateEmptyScene("hud");
        engine::GameObject* o = engine::GameObject::Create("Rover");
        // Switched off before the component is added; in the other order the controller would join
        // an active object and could start up.
        o->SetActive(false);
        rover = o->AddComponent<RoverController>();
    }

    // Sets a Ref field the way a scene would, by the designer's field name.
    template <class T, class V>
    static void SetField(T& component, const char* name, V* target) {
        // Runs the component's own field reading on a JSON object with a single entry. The lookup
        // ignores the id it is given and returns the target's object, so "#target" is only a
        // placeholder. Tests that set two fields one after the other rely on names absent from the
        // JSON keeping their earlier value.
        engine::LoadContext context;
        context.findObject = [target](const std::string&) -> engine::GameObject* {
            return &target->gameObject();
        };
        nlohmann::json fields = {{name, "#target"}};
        engine::FieldVisitor v(fields, context);
        component.Fields(v);
        // References are resolved in a second pass, after the fields are read; without this loop
        // the Ref would not be set yet.
        for (auto& fix : context.fixups) fix();
    }
    // For fields that refer to a whole object instead of one of its components, so the target is
    // handed back directly.
    static void SetObjectField(engine::Component& component, const char* name, engine::GameObject* target) {
        engine::LoadContext context;
        context.findObject = [target](const std::string&) { return target; };
        nlohmann::json fields = {{name, "#target"}};
        engine::FieldVisitor v(fields, context);
        component.Fields(v);
        for (auto& fix : context.fixups) fix();
    }

    engine::Slider* NewSlider(float maxValue, float value) {
        auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
        // The range is set before the value, so a starting value of 10 is measured against this
        // maximum and not against the slider's default.
        slider->maxValue = maxValue;
        slider->wholeNumbers = true;
        slider->SetValue(value);
        return slider;
    }

    // A member, so it exists before SetUp creates the first object. The tests keep plain pointers
    // to what they create and do not delete it.
    engine::World world;
    RoverController* rover = nullptr;
};

TEST_F(GaugeTest, BatteryBarFollowsTheBatteryFraction) {
    engine::Slider* slider = NewSlider(10, 10);
    auto* gauge = engine::GameObject::Create("Battery")->AddComponent<UIBatteryLevelController>();
    SetField(*gauge, "_slider", slider);
    gauge->SetRover(rover);
    rover->OnBatteryChanged.Invoke(0.85f);
    EXPECT_EQ(slider->value(), 9);
    // 0.001 of 10 segments is 0.01, which still lights one: the bar reads empty only when the
    // battery is.
    rover->OnBatteryChanged.Invoke(0.001f);
    EXPECT_EQ(slider->value(), 1);
    rover->OnBatteryChanged.Invoke(0);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(GaugeTest, TurboBarStartsEmptyAndItsPedalNeedsATurboStore) {
    // Starts full, so the 0 expected right after SetRover shows that attaching a rover resets the
    // bar.
    engine::Slider* slider = NewSlider(10, 10);
    engine::GameObject* pedal = engine::GameObject::Create("TurboPedal");
    auto* gauge = engine::GameObject::Create("Turbo")->AddComponent<UITurboLevelController>();
    SetField(*gauge, "_slider", slider);
    SetObjectField(*gauge, "_turboButton", pedal);
    gauge->SetRover(rover);
    EXPECT_EQ(slider->value(), 0);
    rover->OnMaxTurboChanged.Invoke(0);
    EXPECT_FALSE(pedal->activeSelf());
    rover->OnTurboChanged.Invoke(std::numeric_limits<float>::quiet_NaN());  // 0 / 0 of a rover without turbo
    // NaN is not equal to anything, itself included, so this would fail if the value reached the
    // slider unfiltered.
    EXPECT_EQ(slider->value(), 0);
    rover->OnMaxTurboChanged.Invoke(4);
    EXPECT_TRUE(pedal->activeSelf());
    rover->OnTurboChanged.Invoke(0.95f);
    EXPECT_EQ(slider->value(), 10);
}

TEST_F(GaugeTest, TachometerShowsTheEngineSpeedAndTurnsTheNeedle) {
    engine::GameObject* o = engine::GameObject::Create("Tachometer");
    // Stays inactive until both components have their slider and needle, so neither can start with
    // an unset reference.
    o->SetActive(false);
    auto* slider = o->AddComponent<engine::Slider>();
    slider->maxValue = 100;
    // A leftover value away from zero, which SetRover has to clear.
    slider->SetValue(70);
    auto* gauge = o->AddComponent<UITachometerController>();
    SetField(*gauge, "_slider", slider);
    engine::GameObject* needle = engine::GameObject::Create("Needle");
    auto* turner = o->AddComponent<UITachometerNeedle>();
    SetField(*turner, "_slider", slider);
    SetObjectField(*turner, "_needle", needle);
    o->SetActive(true);
    gauge->SetRover(rover);
    EXPECT_EQ(slider->value(), 0);
    // The needle takes its resting angle during this first step. The later checks run without
    // another step, so the needle must turn as soon as the slider changes.
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(needle->transform().localRotation(), 225);  // resting at the lower left
    rover->OnRpmChanged.Invoke(-0.375f);                        // reversing reads the same as forward
    EXPECT_FLOAT_EQ(slider->value(), 37.5f);
    // The dial sweeps 270 degrees clockwise from 225: at 0.375 the angle is 225 - 101.25 = 123.75,
    // and at full scale it is -45. This slider is not limited to whole numbers, so 37.5 is kept.
    EXPECT_FLOAT_EQ(needle->transform().localRotation(), 225 - 270 * 0.375f);
    rover->OnRpmChanged.Invoke(1.4f);  // turbo and downhill runs pass the top speed; the dial stops
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_FLOAT_EQ(needle->transform().localRotation(), -45);
}

TEST_F(GaugeTest, TripPointerRunsToTheEndOfTheBarAndStops) {
    engine::GameObject* bar = engine::GameObject::Create("Trip");
    // The bar's width sets the scale: 100 of 250 metres is 0.4 of the trip, and 0.4 of 500 is 200.
    engine::RequireRectTransform(*bar).SetSizeDelta({500, 40});
    engine::GameObject* pointer = engine::GameObject::Create("Pointer");
    pointer->SetParent(bar, false);
    auto& pointerRect = engine::RequireRectTransform(*pointer);
    // The height of 7 is there to show that moving the pointer changes x alone.
    pointerRect.SetAnchoredPosition({0, 7});
    auto* trip = bar->AddComponent<UITripController>();
    SetField(*trip, "_pointer", &pointerRect);
    trip->SetSettings(rover, 250);
    rover->OnDistanceChanged.Invoke(100);
    EXPECT_FLOAT_EQ(pointerRect.anchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(pointerRect.anchoredPosition().y, 7);
    // Past the finish at 250. Uncapped, the pointer would stand at 524, outside the bar; the
    // reported distance is capped as well, not just the drawing.
    rover->OnDistanceChanged.Invoke(262);
    EXPECT_EQ(trip->CurrentDistance(), 250);
    EXPECT_FLOAT_EQ(pointerRect.anchoredPosition().x, 500);
}

TEST_F(GaugeTest, AmmoAndDistanceLabels) {
    auto* ammoText = engine::GameObject::Create("AmmoText")->AddComponent<engine::Text>();
    auto* ammo = engine::GameObject::Create("Ammo")->AddComponent<UIAmmoController>();
    SetField(*ammo, "_text", ammoText);
    ammo->SetRover(rover);
    // Ammo is shown as a bare number, while the distance label below adds its unit directly after
    // the digits, with no space.
    rover->OnAmmoChanged.Invoke(12);
    EXPECT_EQ(ammoText->text, "12");

    auto* distanceText = engine::GameObject::Create("DistanceText")->AddComponent<engine::Text>();
    auto* distance = engine::GameObject::Create("Distance")->AddComponent<UIDistanceController>();
    SetField(*distance, "_distanceLabel", distanceText);
    distance->SetCar(rover);
    rover->OnDistanceChanged.Invoke(125);
    EXPECT_EQ(distanceText->text, "125m");
}

}  // namespace
