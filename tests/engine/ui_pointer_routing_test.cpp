// Fingers reach the topmost touchable element of a canvas whose touch receiver is on; a button clicks
// only for a press and release on itself; several fingers hold several pedals at once.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/touch_receiver.h"
#include "engine/ui/ui_query.h"

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// The widgets scene: two pedals in the lower corners, a Play button in the middle and an overlay
// canvas (inactive) that covers everything.
class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Screen::ResetSafeArea();
        Input::Reset();
        world.Scenes().LoadSceneNow("ui_widgets");
        gas = GameObject::Find("Gas")->GetComponent<engine::PointerArea>();
        brake = GameObject::Find("Brake")->GetComponent<engine::PointerArea>();
        play = GameObject::Find("Play")->GetComponent<engine::Button>();
        play->onClick.Subscribe([this] { ++clicks; });
        Frame();
    }
    void TearDown() override { Input::Reset(); }
    void Frame() {
        world.Step(1.0f / 60.0f);
        Input::BeginFrame();
    }
    void Tap(Vec2 at) {
        Input::InjectTouch(1, TouchPhase::Began, at);
        Frame();
        Input::InjectTouch(1, TouchPhase::Ended, at);
        Frame();
    }
    engine::World world;
    engine::PointerArea* gas = nullptr;
    engine::PointerArea* brake = nullptr;
    engine::Button* play = nullptr;
    int clicks = 0;
    const Vec2 playAt{640, 360}, gasAt{1180, 620}, brakeAt{100, 620}, emptyAt{640, 100};
};

TEST_F(PointerRouting, ElementsArePlacedWhereTheSceneAnchorsThem) {
    EXPECT_EQ(engine::ElementScreenCenter(gas->gameObject()), std::optional<Vec2>(gasAt));
    EXPECT_EQ(engine::ElementScreenCenter(brake->gameObject()), std::optional<Vec2>(brakeAt));
    EXPECT_EQ(engine::ElementScreenCenter(play->gameObject()), std::optional<Vec2>(playAt));
    play->gameObject().SetActive(false);
    EXPECT_FALSE(engine::ElementScreenCenter(play->gameObject()).has_value());
}

TEST_F(PointerRouting, ButtonClicksOnlyAfterDownAndUpOnItself) {
    Tap(playAt);
    EXPECT_EQ(clicks, 1);

    // Down on the button, slide off onto a pedal, lift there: no click, and the button lets go.
    Input::InjectTouch(1, TouchPhase::Began, playAt);
    Frame();
    EXPECT_TRUE(play->isPressed());
    Input::InjectTouch(1, TouchPhase::Moved, gasAt);
    Frame();
    Input::InjectTouch(1, TouchPhase::Ended, gasAt);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play->isPressed());

    // Down elsewhere, lift on the button: no click either.
    Input::InjectTouch(1, TouchPhase::Began, emptyAt);
    Frame();
    Input::InjectTouch(1, TouchPhase::Ended, playAt);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Down and up within one frame is still a tap.
    Input::InjectTouch(1, TouchPhase::Began, playAt);
    Input::InjectTouch(1, TouchPhase::Ended, playAt);
    Frame();
    EXPECT_EQ(clicks, 2);

    play->interactable = false;
    Tap(playAt);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, SwitchedOffTouchReceiverLetsTouchesThroughAndSilencesItsCanvas) {
    GameObject* overlay = nullptr;  // inactive, so Find does not see it
    for (auto& o : world.Objects()) {
        if (o->name() == "Overlay") overlay = o.get();
    }
    ASSERT_NE(overlay, nullptr);
    overlay->SetActive(true);
    Tap(playAt);
    EXPECT_EQ(clicks, 0) << "the overlay's blocker lies over the button";

    overlay->GetComponent<engine::TouchReceiver>()->SetEnabled(false);
    Tap(playAt);
    EXPECT_EQ(clicks, 1) << "an overlay that takes no touches lets them through";

    GameObject::Find("Canvas")->GetComponent<engine::TouchReceiver>()->SetEnabled(false);
    Tap(playAt);
    Input::InjectTouch(3, TouchPhase::Began, gasAt);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gas->isPressed());
}

TEST_F(PointerRouting, TwoFingersHoldTwoPedalsAtOnce) {
    std::vector<std::string> events;
    gas->onPointerDown.Subscribe([&](const engine::PointerEventData& e) {
        events.push_back("gas down " + std::to_string(e.pointerId));
    });
    gas->onPointerUp.Subscribe([&](const engine::PointerEventData& e) {
        events.push_back("gas up " + std::to_string(e.pointerId));
    });
    brake->onPointerDown.Subscribe([&](const engine::PointerEventData& e) {
        events.push_back("brake down " + std::to_string(e.pointerId));
    });
    brake->onPointerUp.Subscribe([&](const engine::PointerEventData& e) {
        events.push_back("brake up " + std::to_string(e.pointerId));
    });

    Input::InjectTouch(1, TouchPhase::Began, gasAt);
    Frame();
    Input::InjectTouch(2, TouchPhase::Began, brakeAt);
    Frame();
    EXPECT_TRUE(gas->isPressed());
    EXPECT_TRUE(brake->isPressed());

    // The gas finger slides off and is lifted over the brake: only the gas lets go.
    Input::InjectTouch(1, TouchPhase::Moved, brakeAt + Vec2{20, 0});
    Frame();
    Input::InjectTouch(1, TouchPhase::Ended, brakeAt + Vec2{20, 0});
    Frame();
    EXPECT_FALSE(gas->isPressed());
    EXPECT_TRUE(brake->isPressed());

    // Hiding a held pedal lets go of it; the finger's later lift adds nothing.
    brake->gameObject().SetActive(false);
    Input::InjectTouch(2, TouchPhase::Ended, brakeAt);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"gas down 1", "brake down 2", "gas up 1", "brake up 2"}));
}

}  // namespace
