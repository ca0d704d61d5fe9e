#pragma once
// The popup manager of the current scene: shows the scene's standard popups on request. One per scene
// that has popups; not kept across scene changes.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class UIPopupManager : public engine::Component {
    VR_COMPONENT(UIPopupManager)
public:
    // The manager of the current scene; with none, logs "No popup manager object in scene!" and
    // returns null.
    static UIPopupManager* Instance();

    // Shows the low-credits popup with the number of credits missing (price minus balance). The
    // progress manager calls it when an upgrade costs more than the balance.
    virtual void ShowMoneyWarningPopup(std::int64_t delta);

    void Awake() override;

private:
    inline static engine::Ref<UIPopupManager> _instance;
};
