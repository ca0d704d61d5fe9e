#pragma once
// On the level map's first frame: the closing dialog of the campaign once the last level is won, or
// else the current level's opening dialog (offered until it has been read to its end).
#include "engine/core/component.h"

class LevelDialogLogic : public engine::Component {
    VR_COMPONENT(LevelDialogLogic)
public:
    void Start() override;
};
