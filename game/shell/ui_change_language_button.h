#pragma once
// The menu's language button: each click switches to the next language of `langList` (after the last
// comes the first), stores the choice under "lang" and shows the new language's flag.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class UIChangeLanguageButton : public engine::Component {
    VR_COMPONENT(UIChangeLanguageButton)
public:
    std::vector<std::string> langList{"en", "de", "fr", "es-ES", "es", "it", "pt", "pt-BR", "tr", "ru", "pl"};

    void Fields(engine::FieldVisitor& v) override {
        v("langList", langList);
        v("_langIcon", _langIcon);
    }
    void Awake() override;
    void OnDestroy() override;

    // Bound to the click of the button on the same object.
    void ChangeNextLanguage();

private:
    void ShowIcon();

    engine::Ref<engine::Image> _langIcon;
    engine::Ref<engine::Button> _button;
    engine::Subscription _clickSubscription = 0;
};
