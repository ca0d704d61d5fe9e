// Desktop input: keys by physical position, gamepads coming and going, the mouse on a high-density
// display, rebindable actions kept in the preferences, and moving through buttons with keys or a pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/input/input.h"
#include "engine/input/input_actions.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_navigation.h"
#include "tests/engine/ui_test_kit.h"

using engine::Input;
using engine::InputActions;
using engine::InputDevice;

namespace {

// Feeds hand-made SDL events or injected states into the static Input and checks what polling,
// rebindable actions and button navigation make of them. Down and up answers last for one frame
// and are cleared by Input::BeginFrame, while held state stays until a release or the loss of the
// pad. InputActions reads that state through bindings stored in Prefs, and UiNavigation turns it
// into moves and clicks when the world steps.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    return e;
}

// SDL puts the pad's instance id in which, and the removal event carries the same number, so ids
// such as 7 and 9 tell two pads apart.
SDL_Event PadButton(Uint32 type, int pad, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The value is SDL's raw number, -32768 to 32767 for sticks and 0 to 32767 for triggers; Input
// turns it into -1 to 1.
SDL_Event PadAxis(int pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

class DesktopInput : public ::testing::Test {
protected:
    // Input, actions and preferences are all static. Preferences must go too, because a binding
    // saved by one test would replace the defaults in the next.
    void SetUp() override {
        Input::Reset();
        InputActions::Clear();
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        Input::Reset();
        InputActions::Clear();
        engine::Prefs::DeleteAll();
    }
    // The size is what a finger's 0 to 1 position is multiplied by: 0.5 and 0.25 become 640 and
    // 180.
    void Feed(const SDL_Event& e) { Input::HandleEvent(e, 1280, 720); }
};

TEST_F(DesktopInput, KeysAreMatchedByWhereTheySit) {
    // On a French keyboard the key left of S is labelled Q but sits where A sits on a US one.
    Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_A));
    // Input has a look-up by scancode and one by key code. The key code is turned into its US
    // position first, so SDLK_a finds the pressed key and SDLK_q asks about another one.
    EXPECT_TRUE(Input::GetKeyDown(SDLK_a)) << "asked by key code: the US position";
    EXPECT_FALSE(Input::GetKey(SDLK_q));
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(SDL_SCANCODE_A));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_A)) << "still held";
    Feed(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_q));
    EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_A));
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_A));
}

TEST_F(DesktopInput, GamepadsComeAndGoAndLetGoOfWhatTheyHeld) {
    Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    EXPECT_TRUE(Input::GetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    EXPECT_TRUE(Input::GetButtonDown(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    EXPECT_EQ(Input::gamepadCount(), 1);

    // A second pad: the strongest deflection counts; inside the dead zone a stick reads as centred.
    Feed(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 5000));
    // 5000 of 32767 is about 0.15, which the dead zone turns into exactly 0.
    EXPECT_EQ(Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTX), 0.0f);
    Feed(PadAxis(9, SDL_CONTROLLER_AXIS_LEFTX, -32767));
    EXPECT_FLOAT_EQ(Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTX), -1.0f);
    Feed(PadAxis(9, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    EXPECT_FLOAT_EQ(Input::GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 1.0f);
    // No device-added event was sent: a pad is counted from its first button or axis event.
    EXPECT_EQ(Input::gamepadCount(), 2);

    // Ends the frame of the press, so the up answer below comes from the removal alone.
    Input::BeginFrame();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    Feed(removed);
    EXPECT_FALSE(Input::GetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) << "a pad pulled out holds nothing";
    EXPECT_TRUE(Input::GetButtonUp(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    EXPECT_EQ(Input::gamepadCount(), 1);
    removed.cdevice.which = 9;
    Feed(removed);
    EXPECT_EQ(Input::GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f);
}

TEST_F(DesktopInput, MouseIsScaledToRendererPixelsLikeFingers) {
    Input::SetPointScale({2, 2});  // a window of 640 x 360 points drawn in 1280 x 720 pixels
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 320;
    down.button.y = 90;
    Feed(down);
    // The left mouse button shows up as a touch, which is why the finger that follows has index 1.
    ASSERT_EQ(Input::touchCount(), 1);
    // Points times scale: 320 x 2 = 640 and 90 x 2 = 180.
    EXPECT_EQ(Input::GetTouch(0).position, (engine::Vec2{640, 180}));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Feed(finger);
    EXPECT_EQ(Input::GetTouch(1).position, (engine::Vec2{640, 180})) << "the same spot as the finger";
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
}

// Each action takes keys, pad buttons and axes with the direction that counts, so -1 makes
// TiltBack answer to a stick pushed left. D starts with Gas and A with Brake, which the rebinding
// test relies on.
void DefineDriving() {
    InputActions::Define("Gas", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {SDL_CONTROLLER_BUTTON_A},
                         {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}});
    InputActions::Define("Brake", {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {},
                         {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1}});
    InputActions::Define("TiltBack", {SDL_SCANCODE_Q}, {}, {{SDL_CONTROLLER_AXIS_LEFTX, -1}});
}

TEST_F(DesktopInput, ActionsFollowKeysButtonsAndAxes) {
    DefineDriving();
    Input::InjectKey(SDL_SCANCODE_D, true);
    EXPECT_TRUE(InputActions::Held("Gas"));
    EXPECT_TRUE(InputActions::Pressed("Gas"));
    Input::InjectKey(SDL_SCANCODE_D, false);
    // 0.3 is below the point where an axis counts as held, yet Value still reports it.
    Input::InjectAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f);
    EXPECT_FALSE(InputActions::Held("Gas")) << "a trigger pulled a little does not hold";
    EXPECT_GT(InputActions::Value("Gas"), 0.1f);
    Input::InjectAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f);
    EXPECT_TRUE(InputActions::Held("TiltBack"));
    Input::InjectAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    EXPECT_FALSE(InputActions::Held("TiltBack")) << "the other way";
    EXPECT_FALSE(InputActions::Held("NoSuchAction"));
}

TEST_F(DesktopInput, RebindingTakesTheKeyFromOthersAndSurvivesARestart) {
    DefineDriving();
    // Rebinding replaces the whole key list, so Brake loses Left and A, and the new key is taken
    // from the action that had it.
    ASSERT_TRUE(InputActions::Rebind("Brake", SDL_SCANCODE_D));
    EXPECT_EQ(InputActions::KeysText("Brake"), "D");
    EXPECT_EQ(InputActions::KeysText("Gas"), "Right") << "D left the gas";
    ASSERT_TRUE(engine::Prefs::Save());

    // The next start: the store is read back and the game defines its actions again.
    InputActions::Clear();
    // Load comes before the definitions, so the saved bindings are there for Define to pick up in
    // place of the defaults.
    engine::Prefs::Load();
    DefineDriving();
    EXPECT_EQ(InputActions::KeysText("Brake"), "D");
    EXPECT_EQ(InputActions::KeysText("Gas"), "Right");
    Input::InjectKey(SDL_SCANCODE_D, true);
    EXPECT_TRUE(InputActions::Held("Brake"));
    EXPECT_FALSE(InputActions::Held("Gas"));
    Input::InjectKey(SDL_SCANCODE_D, false);

    // Going back to the defaults also removes the saved entries; otherwise the next Define would
    // bring the old bindings back.
    InputActions::ResetToDefaults();
    EXPECT_EQ(InputActions::KeysText("Brake"), "Left, A");
    EXPECT_EQ(InputActions::KeysText("Gas"), "Right, D");
    EXPECT_FALSE(engine::Prefs::HasKey("controls.Brake"));

    // A broken saved binding leaves the action without the bad key, and says so in the log.
    engine::Prefs::SetString("controls.Gas", "NoSuchKey,Right");
    DefineDriving();
    EXPECT_EQ(InputActions::KeysText("Gas"), "Right");
    // The unknown scancode is refused, and the caller learns it from the return value.
    EXPECT_FALSE(InputActions::Rebind("Gas", SDL_SCANCODE_UNKNOWN));
}

// Three buttons in a column on the main canvas; a window on a higher canvas can cover them.
struct Menu : UiKit {
    Menu() {
        for (int i = 0; i < 3; ++i) {
            // The items sit at y = 100, 0 and -100, and y grows upwards, so Item0 is the top one.
            auto* o = Element(root(), "Item" + std::to_string(i), {0, 100.0f - 100.0f * i}, {300, 60});
            auto* b = o->AddComponent<engine::Button>();
            b->onClick.Subscribe([this, i] { clicks.push_back("Item" + std::to_string(i)); });
            items.push_back(b);
        }
        Frame();
    }
    // Opens a canvas of order 10 above the menu. Dim fills 1280 x 720 and covers the items, and
    // Close is marked as the cancel button. Its click hides the whole canvas, after which no
    // cancel button is left to find.
    engine::Button* Window() {
        engine::Canvas* top = MakeCanvas("Windows", 10);
        Element(&top->gameObject(), "Dim", {0, 0}, {1280, 720});
        auto* close =
            Element(&top->gameObject(), "Close", {400, 200}, {80, 80})->AddComponent<engine::Button>();
        close->cancel = true;
        close->onClick.Subscribe([this, top] {
            clicks.push_back("Close");
            top->gameObject().SetActive(false);
        });
        Frame();
        return close;
    }
    // Press and release each get a frame of their own, so one call is one complete push and a
    // second call counts as a new one.
    void Pad(SDL_GameControllerButton b) {
        Input::InjectButton(b, true);
        Frame();
        Input::InjectButton(b, false);
        Frame();
    }
    void Key(SDL_Scancode k) {
        Input::InjectKey(k, true);
        Frame();
        Input::InjectKey(k, false);
        Frame();
    }
    engine::Button* selected() { return engine::UiNavigation::Of(world).selected(); }
    std::vector<engine::Button*> items;
    std::vector<std::string> clicks;
};

TEST(UiNavigationTest, DpadMovesThroughButtonsAndAPressesTheChosenOne) {
    Menu menu;
    menu.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(menu.selected(), menu.items[0]) << "the first move picks the top button";
    menu.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    menu.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(menu.selected(), menu.items[2]);
    menu.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(menu.selected(), menu.items[2]) << "nothing further down: it stays";
    menu.Key(SDL_SCANCODE_UP);
    EXPECT_EQ(menu.selected(), menu.items[1]);
    EXPECT_EQ(menu.items[1]->gameObject().GetComponent<engine::RectTransform>()->feedbackScale,
              menu.items[1]->selectedScale)
        << "the choice shows";
    menu.Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(menu.clicks, std::vector<std::string>{"Item1"});
    // Return acts on the chosen button just as A does, so Item1 is clicked a second time.
    menu.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(menu.clicks, (std::vector<std::string>{"Item1", "Item1"}));

    // The same with the stick: one move per push.
    Input::InjectAxis(SDL_CONTROLLER_AXIS_LEFTY, 1.0f);
    // SDL's vertical stick axis is positive downwards, so 1.0 moves the choice from Item1 to
    // Item2.
    menu.Frame();
    menu.Frame();
    EXPECT_EQ(menu.selected(), menu.items[2]);
    Input::InjectAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    menu.Frame();
}

TEST(UiNavigationTest, AWindowOnTopTakesTheMovesAndBClosesIt) {
    Menu menu;
    menu.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    engine::Button* close = menu.Window();
    menu.Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(menu.selected(), close) << "the covered buttons cannot be reached";
    // Only Close is left, as navigation skips the three items under Dim.
    EXPECT_EQ(engine::UiNavigation::Of(menu.world).Reachable().size(), 1u);
    Input::InjectButton(SDL_CONTROLLER_BUTTON_B, true);
    // The world is stepped directly and BeginFrame follows later, so the down state can be read
    // right after the navigation had its turn.
    menu.world.Step(1.0f / 60);
    EXPECT_FALSE(Input::GetButtonDown(SDL_CONTROLLER_BUTTON_B)) << "used up: nobody else acts on it";
    Input::BeginFrame();
    Input::InjectButton(SDL_CONTROLLER_BUTTON_B, false);
    menu.Frame();
    EXPECT_EQ(menu.clicks, std::vector<std::string>{"Close"});
    menu.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(menu.clicks, std::vector<std::string>{"Close"})
        << "no cancel button in sight: Escape is left alone";

    // Suspended (the arrow keys steer during a run), the keys are not touched.
    engine::UiNavigation::Of(menu.world).SetSuspended(true);
    Input::InjectKey(SDL_SCANCODE_DOWN, true);
    menu.world.Step(1.0f / 60);
    // The down state is still there after the step, so the game can read the key itself.
    EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_DOWN));
}

}  // namespace
