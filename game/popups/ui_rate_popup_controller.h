#pragma once
// Asks the player to rate the game in the store. Rate opens the store page and is never asked again;
// Never is never asked again either; Later asks again after 20 more completed play sessions.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/popups/ui_popup_controller.h"

class UIRatePopupController : public UIPopupController {
    VR_COMPONENT(UIRatePopupController)
public:
    static constexpr int kLaterSessions = 20;

    void Rate();
    void Never();
    void Later();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    // The store page of the running platform (desktop builds take the Android page).
    const std::string& RateUrl() const;

    std::string _urlAndroid;
    std::string _urliOS;
    engine::Ref<engine::Button> _rateButton;
    engine::Ref<engine::Button> _neverButton;
    engine::Ref<engine::Button> _laterButton;
};
