#pragma once
// The consent form: what runs with the player's answer (true: personalised ads and analytics allowed).
#include <functional>
#include <utility>

#include "game/popups/popup_parameters.h"

class ConsentFormPopupParameters : public PopupParameters {
public:
    explicit ConsentFormPopupParameters(std::function<void(bool)> answered) : Answered(std::move(answered)) {}
    std::function<void(bool)> Answered;
};
