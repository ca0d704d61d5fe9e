// The on-screen pedals: a finger on a pedal's pointer area presses that pedal of the input controller,
// and the pedal is let go only when the last finger on it lifts.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/pointer_area.h"
#include "game/hud/ui_pedal_button.h"
#include "game/rover/input_controller.h"
#include "game/world/gameplay_controller.h"

namespace {

// Tests call the pointer handlers of a pedal's area directly, step the world once so the press can
// take effect, then read the input controller's static getters.
class PedalButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Scenes().CreateEmptyScene("pedals");
        GameplaySession::Current().SetState(GameplayState::Play);
        input = engine::GameObject::Create("Input")->AddComponent<InputController>();
    }

    engine::PointerArea* Pedal(UIPedalButton::Pedal which) {
        engine::GameObject* o = engine::GameObject::Create("Pedal");
        // The object stays inactive while it is put together, so the button is first active with
        // its controller and its pedal already set.
        o->SetActive(false);
        auto* area = o->AddComponent<engine::PointerArea>();
        auto* button = o->AddComponent<UIPedalButton>();
        engine::LoadContext context;
        // The lookup ignores the name it is given and always answers with the fixture's input
        // object, so "#input" needs no object of that name.
        context.findObject = [this](const std::string&) { return &input->gameObject(); };
        nlohmann::json fields = {{"_inputController", "#input"}, {"_pedal", static_cast<int>(which)}};
        engine::FieldVisitor v(fields, context);
        button->Fields(v);
        // Work that the field visitor leaves in the context is run here, before the object is
        // switched on.
        for (auto& fix : context.fixups) fix();
        o->SetActive(true);
        return area;
    }

    static engine::PointerEventData Finger(int id) {
        engine::PointerEventData e;
        e.pointerId = id;
        return e;
    }

    engine::World world;
    InputController* input = nullptr;
};

TEST_F(PedalButtonTest, TheLastFingerLiftedLetsThePedalGo) {
    engine::PointerArea* gas = Pedal(UIPedalButton::Pedal::Gas);
    gas->OnPointerDown(Finger(1));
    gas->OnPointerDown(Finger(2));
    world.Step(0.02f);
    EXPECT_EQ(InputController::Acceleration(), 1);
    gas->OnPointerUp(Finger(1));
    world.Step(0.02f);
    EXPECT_EQ(InputController::Acceleration(), 1);  // the second thumb still holds it
    gas->OnPointerUp(Finger(2));
    world.Step(0.02f);
    EXPECT_EQ(InputController::Acceleration(), 0);
}

// Fingers 1 and 2 are still down when 3 and 4 land, so the second half checks which pedal wins:
// the brake gives -1 and ends the turbo, and back turns the tilt from 1 to -1 although forward was
// not released.
TEST_F(PedalButtonTest, EachPedalPressesItsOwnCommand) {
    engine::PointerArea* brake = Pedal(UIPedalButton::Pedal::Break);
    engine::PointerArea* turbo = Pedal(UIPedalButton::Pedal::Turbo);
    engine::PointerArea* back = Pedal(UIPedalButton::Pedal::Back);
    engine::PointerArea* forward = Pedal(UIPedalButton::Pedal::Forward);
    turbo->OnPointerDown(Finger(1));
    forward->OnPointerDown(Finger(2));
    world.Step(0.02f);
    EXPECT_TRUE(InputController::Turbo());
    EXPECT_EQ(InputController::Tilt(), 1);
    brake->OnPointerDown(Finger(3));
    back->OnPointerDown(Finger(4));
    world.Step(0.02f);
    EXPECT_EQ(InputController::Acceleration(), -1);
    EXPECT_FALSE(InputController::Turbo());
    EXPECT_EQ(InputController::Tilt(), -1);
}

}  // namespace
