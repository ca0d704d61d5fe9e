#pragma once
// The consent check's link to the consent-management SDK: prepares the consent information and shows
// the consent form when the player has not answered yet.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Tessarin::Consent {

class ConsentFormController : public engine::Component {
    VR_COMPONENT(ConsentFormController)
public:
    using Action = std::function<void()>;

    void PrepareConsent(Action consentPrepareComplete, Action consentPrepareFailed);
    void ShowConsent(Action consentComplete, Action consentFailed);

    void Fields(engine::FieldVisitor& v) override;

private:
    bool _testMode = false;
    std::vector<std::string> _testDevices;
    Action _consentComplete, _consentFailed, _consentPrepareComplete, _consentPrepareFailed;
};

}  // namespace Tessarin::Consent
