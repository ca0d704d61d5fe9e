/*
 * Creates one hidden model per rover and shows the one that is asked for. Init has to run before
 * SetRover, which searches the list Init fills. The purchase subscription lasts while the
 * component is enabled and acts on the model SetRover chose last.
 */
#include "game/menus/ui_rover_selector.h"

#include <string>

#include "engine/core/registry.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"
#include "game/rover/rover_controller.h"

VR_REGISTER_COMPONENT(UIRoverSelector);

void UIRoverSelector::OnEnable() {
    _progress = ProgressManager::Instance();
    _purchaseSubscription =
        _progress->OnUpgradePurchased.Subscribe([this](const std::string& roverId, const std::string&) {
            RoverController* shown = _currentRoverController.Get();
            // Only the shown model is reassembled; a hidden one takes on its parts when SetRover
            // is called for it with `reinitCar` set.
            if (shown && shown->Id == roverId) shown->Init(true);
        });
}

void UIRoverSelector::OnDisable() {
    // The manager may already be gone when the app closes; a new one must not be made for this.
    if (ProgressManager* progress = _progress.Get())
        progress->OnUpgradePurchased.Unsubscribe(_purchaseSubscription);
    _purchaseSubscription = 0;
}

void UIRoverSelector::Init() {
    _carsInstances.clear();
    const RoverSettings* rovers = RoverSettings::Instance();
    if (!rovers) return;
    ProgressManager* progress = ProgressManager::Instance();
    for (const RoverInfo& info : rovers->RoverInfos) {
        RoverController* rover = info.InstantiateCar();
        if (!rover) continue;
        rover->gameObject().SetActive(false);
        // The rover's state is read only here, so unlocking one later does not by itself change
        // its model's shading.
        rover->SetHangarMode(progress->GetRoverState(info.Id) != RoverState::Closed);
        rover->transform().SetRotation(0);
        _carsInstances.push_back(rover);
    }
}

void UIRoverSelector::SetRover(const RoverInfo* focusedRover, bool reinitCar) {
    // Hiding all models first means that a null or unmatched rover leaves none shown and no
    // current one.
    for (const auto& instance : _carsInstances) {
        if (!instance) continue;
        instance->transform().SetRotation(0);
        instance->gameObject().SetActive(false);
    }
    _currentRoverController = nullptr;
    if (!focusedRover) return;
    for (const auto& instance : _carsInstances) {
        if (instance && instance->Id == focusedRover->Id) {
            _currentRoverController = instance;
            instance->gameObject().SetActive(true);
            if (reinitCar) instance->Init(true);
            return;
        }
    }
}
