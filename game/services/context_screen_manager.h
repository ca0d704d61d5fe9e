#pragma once
// Shows the tracking context screen on iOS before the system's question. Off iOS its first frame does
// nothing; ContextComlete() still takes a shown screen away and tells OnScreenClosed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Tessarin::iOS {

class ContextScreenView;

class ContextScreenManager : public engine::Component {
    VR_COMPONENT(ContextScreenManager)
public:
    engine::Event<> OnScreenClosed;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override {}
    // The context screen's work is done.
    void ContextComlete();

private:
    std::string contextScreenTemplate;
    engine::Ref<ContextScreenView> _contextScreen;
};

}  // namespace Tessarin::iOS
