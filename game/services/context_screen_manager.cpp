/*
 * Closes the context screen by destroying its object and clearing the reference before raising
 * OnScreenClosed, so listeners find no screen held; the event is raised even when there was none.
 */
#include "game/services/context_screen_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "game/services/context_screen_view.h"

namespace Tessarin::iOS {

VR_REGISTER_COMPONENT(ContextScreenManager);

void ContextScreenManager::Fields(engine::FieldVisitor& v) {
    v("contextScreenTemplate", contextScreenTemplate);
    v("_contextScreen", _contextScreen);
}

void ContextScreenManager::ContextComlete() {
    if (ContextScreenView* screen = _contextScreen.Get()) engine::GameObject::Destroy(&screen->gameObject());
    _contextScreen = nullptr;
    OnScreenClosed.Invoke();
}

}  // namespace Tessarin::iOS
