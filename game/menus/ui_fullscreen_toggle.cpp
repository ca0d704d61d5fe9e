/*
 * Switches the screen mode on a click and mirrors the current mode in two labels and a picture.
 * The platform's screen state is the authority: it is read on enabling, after a toggle and in each
 * update.
 */
#include "game/menus/ui_fullscreen_toggle.h"

#include "engine/core/registry.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"

VR_REGISTER_COMPONENT(UIFullscreenToggle);

void UIFullscreenToggle::Awake() {
    _button = GetComponent<engine::Button>();
    if (_button) _clickSubscription = _button->onClick.Subscribe([this] { Toggle(); });
}

void UIFullscreenToggle::OnDestroy() {
    if (_button) _button->onClick.Unsubscribe(_clickSubscription);
}

void UIFullscreenToggle::OnEnable() {
    Show(engine::Screen::fullScreen());
}

void UIFullscreenToggle::Update() {
    // Comparing with the last mode shown keeps the labels and picture from being set again every
    // frame.
    if (engine::Screen::fullScreen() != _shown) Show(engine::Screen::fullScreen());
}

void UIFullscreenToggle::Toggle() {
    engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
    Show(engine::Screen::fullScreen());
}

void UIFullscreenToggle::Show(bool fullScreen) {
    _shown = fullScreen;
    if (engine::GameObject* on = _onLabel.Get()) on->SetActive(fullScreen);
    if (engine::GameObject* off = _offLabel.Get()) off->SetActive(!fullScreen);
    const std::string& sprite = fullScreen ? _onSprite : _offSprite;
    // An empty sprite name leaves the current picture in place.
    if (auto* image = GetComponent<engine::Image>(); image && !sprite.empty()) image->sprite = sprite;
}
