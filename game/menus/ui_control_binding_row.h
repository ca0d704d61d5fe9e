#pragma once
// One row of the options' controls list: a player action (`_action`, one of GameControls' names) and
// the keys it is bound to, written on the row's key cap. A tap on the cap asks the list to wait for
// the next key for this action; while it waits the cap shows `_waitingLabel` ("Press a key…") in
// place of the keys.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIControlBindingRow : public engine::Component {
    VR_COMPONENT(UIControlBindingRow)
public:
    // The cap's tint while it waits for a key.
    static constexpr engine::Color kWaitingColor{1.0f, 0.86f, 0.45f, 1.0f};

    void Fields(engine::FieldVisitor& v) override {
        v("_action", _action);
        v("_keysText", _keysText);
        v("_waitingLabel", _waitingLabel);
    }
    void Awake() override;
    void OnDestroy() override;

    const std::string& Action() const { return _action; }
    // The keys bound now, or the waiting label.
    void Show(bool waiting);
    // What the cap says for an action's keys: "Right, D", "Shift, Space", "—" for none.
    static std::string KeysText(const std::string& action);

private:
    std::string _action;
    engine::Ref<engine::Text> _keysText;
    engine::Ref<engine::GameObject> _waitingLabel;
    engine::Ref<engine::Button> _button;
    engine::Subscription _clickSubscription = 0;
};
