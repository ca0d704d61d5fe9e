#pragma once
// A popup of text to read (the privacy policy, the terms): what runs when the player goes back.
#include <functional>
#include <utility>

#include "game/popups/popup_parameters.h"

class TextPopupParameters : public PopupParameters {
public:
    explicit TextPopupParameters(std::function<void()> back) : Back(std::move(back)) {}
    std::function<void()> Back;
};
