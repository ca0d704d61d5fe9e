#pragma once
// Our local stand-in for a consent-management SDK, one per running world (world.System<ConsentSdk>()).
// It keeps the player's data-protection answer in the preference store under "ConsentChoice" (1: agreed
// to personalised ads and analytics, 0: necessary data only) and asks the game to show its form: the
// engine draws no interface of its own, so the game registers a form presenter that shows its consent
// form and reports the answer. It answers on the main thread and opens no connection.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

enum class ConsentStatus { Unknown, Required, Obtained };

struct ConsentRequestParameters {
    bool testMode = false;
    std::vector<std::string> testDeviceIds;
};

struct ConsentFormError {
    int code = 0;
    std::string message;
};

class ConsentSdk : public WorldSystem {
public:
    static constexpr const char* kChoiceKey = "ConsentChoice";
    static constexpr int kErrorNotUpdated = 1;
    static constexpr int kErrorNoForm = 2;

    using Answer = std::function<void(std::optional<ConsentFormError>)>;
    // Shows the game's consent form; the form calls `answered(personalised)` once the player chose.
    using FormPresenter = std::function<void(std::function<void(bool personalised)> answered)>;

    explicit ConsentSdk(World&) {}

    // Reads the stored answer and works out whether the form is needed.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, const Answer& done);
    // Shows the form when the player has not answered yet; `done` hears when it is dismissed (or at once
    // when it was not needed).
    void LoadAndShowConsentFormIfRequired(Answer done);
    // Shows the form again so the player can change the answer.
    void ShowPrivacyOptionsForm(Answer done);

    ConsentStatus Status() const { return _status; }
    // Personalised ads (and analytics) may be used: the player agreed.
    bool CanRequestAds() const;
    // The player has answered once, so a privacy button can reopen the form.
    bool PrivacyOptionsRequired() const;

    void SetFormPresenter(FormPresenter presenter) { _presenter = std::move(presenter); }
    bool HasFormPresenter() const { return static_cast<bool>(_presenter); }
    // For tests: the next information update fails with this message.
    void FailNextUpdate(std::string message) { _failNextUpdate = std::move(message); }

private:
    void ShowForm(Answer done);

    ConsentStatus _status = ConsentStatus::Unknown;
    FormPresenter _presenter;
    std::optional<std::string> _failNextUpdate;
    bool _formShowing = false;
};

}  // namespace engine
