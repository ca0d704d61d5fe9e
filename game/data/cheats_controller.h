#pragma once
// The developer cheat menu: each cheat's key runs its action; the help key shows the list of keys.
// It puts its object away on its first frame and works only while the developer tools switch it on.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/data/cheat_item.h"

class CheatsController : public engine::Component {
    VR_COMPONENT(CheatsController)
public:
    const std::string& TipText() const { return _tipText; }
    bool ShowsTips() const { return _showCheatTips; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::vector<CheatItem> _cheats;
    bool _showCheatTips = false;
    std::string _helpMenuButtonCode = "P";
    int _tipFontSize = 18;
    std::string _tipText;
};
