#pragma once
// On the hangar's first frame: the current level's hangar dialog (offered until read to its end), and
// after the level's first finished run its follow-up dialog (a hint after a failed run). When both are
// due, the follow-up comes right after the hangar dialog.
#include "engine/core/component.h"

class HangarDialogLogic : public engine::Component {
    VR_COMPONENT(HangarDialogLogic)
public:
    void Start() override;
};
