/*
 * Declares a gauge that hooks itself to a spawned rover through OnRoverSpawned and SetRover, then
 * shows the counts its ammo event carries in the text bound as _text.
 */
#pragma once
// The bullets left, as a plain number.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/hud/ui_rover_gauge.h"

class RoverController;

class UIAmmoController : public UIRoverGauge {
    VR_COMPONENT(UIAmmoController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override { v("_text", _text); }

protected:
    void OnRoverSpawned(GameplayController& session, RoverController& rover) override;

private:
    void OnAmmoChanged(std::int32_t bullets);

    engine::Ref<engine::Text> _text;
};
