#pragma once
// What a popup is shown with. A popup keeps its record while it is visible and reads its own kind in
// ApplyParameters; a record of another kind is ignored there.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class PopupParameters {
public:
    virtual ~PopupParameters() = default;
};

// The low-credits warning: how many credits the purchase lacks.
class LowMoneyPopupParameters : public PopupParameters {
public:
    explicit LowMoneyPopupParameters(std::int64_t delta) : Delta(delta) {}
    std::int64_t Delta = 0;
};

class MessagePopupParameters : public PopupParameters {
public:
    MessagePopupParameters(std::string title, std::string message)
        : Title(std::move(title)), Message(std::move(message)) {}
    std::string Title;
    std::string Message;
};

// The new-game confirmation: what yes and no do. Either may be empty.
class NewGameDialogParameters : public PopupParameters {
public:
    NewGameDialogParameters(std::function<void()> yesCallback, std::function<void()> noCallback)
        : YesCallback(std::move(yesCallback)), NoCallback(std::move(noCallback)) {}
    std::function<void()> YesCallback;
    std::function<void()> NoCallback;
};

// A talk dialog: its id (for the seen mark), whether it is offered only once, the speaker's picture
// (a resource path; empty keeps the picture the popup has), the whole message with its steps joined by
// '^', and what runs when it closes.
class TalkDialogParameters : public PopupParameters {
public:
    TalkDialogParameters(std::string id, bool showOnce, std::string image, std::string message,
                         std::function<void()> callback)
        : Image(std::move(image)),
          Message(std::move(message)),
          Id(std::move(id)),
          ShowOnce(showOnce),
          Callback(std::move(callback)) {}
    std::string Image;
    std::string Message;
    std::string Id;
    bool ShowOnce = false;
    std::function<void()> Callback;
};

// The terms-of-service and consent popups: what runs once the player has answered.
class ConsentPopupParameters : public PopupParameters {
public:
    explicit ConsentPopupParameters(std::function<void()> callback) : Callback(std::move(callback)) {}
    std::function<void()> Callback;
};
