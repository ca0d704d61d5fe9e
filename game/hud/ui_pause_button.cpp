/*
 * Forwards clicks of the Button on the same object to the gameplay controller's Pause; without
 * either one, a tap does nothing.
 */
#include "game/hud/ui_pause_button.h"

#include "engine/ui/button.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UIPauseButton);

void UIPauseButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Subscribe([this] {
            if (auto* session = _gameplayController.Get()) session->Pause();
        });
    }
}
