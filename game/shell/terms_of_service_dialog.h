#pragma once
// Whatever shows the terms of service to the player; the consent check asks it and hears the
// acceptance through the callback.
#include <functional>

class TermsOfServiceDialog {
public:
    virtual ~TermsOfServiceDialog() = default;
    virtual void ShowTOSDialog(std::function<void()> OnComplete) = 0;
};
