/*
 * Awake copies the screen's measurements into static fields, so the static getters need no
 * instance, but width, height and ratio read 0 until it has run.
 */
#include "game/shell/screen_utility.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

VR_REGISTER_COMPONENT(ScreenUtility);

void ScreenUtility::Awake() {
    if (!gameObject().parent()) gameObject().DontDestroyOnLoad();
    _screenWidth = engine::Screen::width();
    _screenHeight = engine::Screen::height();
    _screenAspectRatio = _screenHeight > 0 ? float(_screenWidth) / float(_screenHeight) : 0.0f;
    _safeArea = engine::Screen::safeArea();
}
