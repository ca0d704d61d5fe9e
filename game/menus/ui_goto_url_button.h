#pragma once
// A button that opens a web address with the system's handler: the Android address when one is set,
// else the general one. The iOS address is kept for that platform and has no effect here.
#include <string>

#include "game/menus/ui_base_button.h"

class UIGotoUrlButton : public UIBaseButton {
    VR_COMPONENT(UIGotoUrlButton)
public:
    const std::string& TargetUrl() const { return _urlAndroid.empty() ? _url : _urlAndroid; }

    void Fields(engine::FieldVisitor& v) override {
        v("_url", _url);
        v("_urliOS", _urliOS);
        v("_urlAndroid", _urlAndroid);
    }

protected:
    void OnClick(const engine::PointerEventData& eventData) override;

private:
    std::string _url;
    std::string _urliOS;
    std::string _urlAndroid;
};
