#pragma once
// Fills the text label on its object with the text of `_key` in the loaded language, and again
// whenever the language changes while it is shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class UILocalizedText : public engine::Component {
    VR_COMPONENT(UILocalizedText)
public:
    void Fields(engine::FieldVisitor& v) override { v("_key", _key); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _key;
    engine::Subscription _languageSubscription = 0;
};
