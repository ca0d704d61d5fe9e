#pragma once
// The hangar's display models: one still copy of every catalog rover, of which the focused one shows.
// A locked rover is shaded dark. A part bought for the shown rover appears on its model at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class ProgressManager;
class RoverController;
class RoverInfo;

class UIRoverSelector : public engine::Component {
    VR_COMPONENT(UIRoverSelector)
public:
    // Creates the display copies, in catalog order.
    void Init();
    // Shows the copy of `focusedRover` (and reassembles it when `reinitCar` is set).
    void SetRover(const RoverInfo* focusedRover, bool reinitCar);

    RoverController* CurrentRover() const { return _currentRoverController.Get(); }
    const std::vector<engine::Ref<RoverController>>& Instances() const { return _carsInstances; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<RoverController>> _carsInstances;
    engine::Ref<RoverController> _currentRoverController;
    engine::Ref<ProgressManager> _progress;
    engine::Subscription _purchaseSubscription = 0;
};
