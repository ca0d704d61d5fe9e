/*
 * Runs a talk dialog as a small state machine over the steps of its message. ApplyParameters
 * resets the state and splits the message, ShowComplete unlocks the popup and starts step 0, and
 * StartStep launches the ShowDialog routine that types the text. NextStep then finishes the
 * typing, starts the following step, or marks the dialog as seen and hides it. The routine reads
 * _stepText while it runs, so it has to be stopped before that text changes.
 */
#include "game/popups/ui_talk_dialog_controller.h"

#include "engine/core/time.h"
#include "game/data/progress_manager.h"
#include "game/popups/ui_popup_manager.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UITalkDialogController);

namespace {

// Bytes in the UTF-8 sequence that starts with `lead` (a stray continuation byte counts as one).
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the highest bound down: a lead byte of 0xE2 fails the first test and gives 3,
    // and 0xC3 gives 2.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Spaces and no-break spaces (French puts one before the colon) at either end.
std::string Trim(const std::string& s) {
    std::size_t begin = 0, end = s.size();
    // Returns the byte width of the space that starts at i, or with `back` the one that ends just
    // before i, and 0 when there is none. A no-break space is the two bytes 0xC2 0xA0; the casts
    // are needed because a signed char would never equal those values.
    auto spaceAt = [&](std::size_t i, bool back) -> std::size_t {
        if (back) {
            if (i >= 1 && s[i - 1] == ' ') return 1;
            if (i >= 2 && static_cast<unsigned char>(s[i - 2]) == 0xC2 &&
                static_cast<unsigned char>(s[i - 1]) == 0xA0)
                return 2;
            return 0;
        }
        if (i < s.size() && s[i] == ' ') return 1;
        if (i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0xC2 &&
            static_cast<unsigned char>(s[i + 1]) == 0xA0)
            return 2;
        return 0;
    };
    while (begin < end) {
        std::size_t n = spaceAt(begin, false);
        if (n == 0) break;
        begin += n;
    }
    while (end > begin) {
        std::size_t n = spaceAt(end, true);
        if (n == 0) break;
        end -= n;
    }
    return s.substr(begin, end - begin);
}

}  // namespace

void UITalkDialogController::Fields(engine::FieldVisitor& v) {
    v("_imageLabel", _imageLabel);
    v("_textLabel", _textLabel);
    v("_speakerLabel", _speakerLabel);
    v("_nextButton", _nextButton);
    v("_nextLabel", _nextLabel);
    v("_speakers", _speakers);
}

void UITalkDialogController::Awake() {
    if (auto* b = _nextButton.Get()) b->onClick.Subscribe([this] { NextStep(); });
}

std::vector<std::string> UITalkDialogController::SplitSteps(const std::string& message) {
    // Starting with one entry means the result is never empty: "" gives one empty step, and "a^^b"
    // gives "a", "" and "b".
    std::vector<std::string> steps(1);
    for (char c : message) {
        if (c == kStepSeparator) {
            steps.emplace_back();
        } else {
            steps.back() += c;
        }
    }
    return steps;
}

int UITalkDialogController::FindSpeaker(const std::string& step, std::string& rest) const {
    // Set first, so each return of -1 leaves the whole step as the text to type.
    rest = step;
    const std::size_t colon = step.find(':');
    // A short name before the colon, nothing that reads like a sentence.
    if (colon == std::string::npos || colon == 0 || colon > 40) return -1;
    const std::string name = Trim(step.substr(0, colon));
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < _speakers.size(); ++i) {
        const std::string full = StringExtensions::Localize(_speakers[i].NameKey);
        // A case-sensitive part of the full name is enough, and the first match in the order of
        // _speakers wins. For "Otto: Hello" the colon is at 4, the name is "Otto" and the rest
        // becomes "Hello".
        if (!full.empty() && full.find(name) != std::string::npos) {
            rest = Trim(step.substr(colon + 1));
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UITalkDialogController::ApplyParameters() {
    auto* p = ParametersAs<TalkDialogParameters>();
    if (!p) return;
    if (!p->Image.empty()) {
        if (auto* image = _imageLabel.Get()) image->sprite = p->Image;
    }
    SetText("");
    // Cleared because a step without a known speaker leaves the label alone, and the name from an
    // earlier dialog would stay.
    if (auto* label = _speakerLabel.Get()) label->SetText("");
    _textToShow = p->Message;
    _textSteps = SplitSteps(p->Message);
    _id = p->Id;
    _showOnce = p->ShowOnce;
    _callback = p->Callback;
    // A new showing starts from its first step, even when it interrupts an earlier one.
    if (_typingRoutine != 0) StopRoutine(_typingRoutine);
    _typing = false;
    _currentStepIndex = 0;
    _stepText.clear();
    // The first speaker is shown while the popup slides in.
    if (!_textSteps.empty()) {
        std::string rest;
        ShowSpeaker(FindSpeaker(_textSteps[0], rest));
    }
    RefreshNextLabel();
}

void UITalkDialogController::ShowComplete() {
    // Unlocked first, since NextStep and Hide ignore calls while the popup is locked.
    Unlock();
    StartStep(0);
}

// The index must lie within _textSteps; it is not checked here.
void UITalkDialogController::StartStep(int index) {
    _currentStepIndex = index;
    if (_typingRoutine != 0) StopRoutine(_typingRoutine);
    std::string rest;
    ShowSpeaker(FindSpeaker(_textSteps[static_cast<std::size_t>(index)], rest));
    _stepText = rest;
    RefreshNextLabel();
    // Set before the routine starts, because the routine itself clears it when the text is out.
    _typing = true;
    _typingRoutine = StartRoutine(ShowDialog(kLetterTime, index));
}

engine::Routine UITalkDialogController::ShowDialog(float delta, int /*index*/) {
    float timer = delta;
    std::string shown;
    SetText(shown);
    const std::string& step = _stepText;
    std::size_t next = 0;
    while (next < step.size()) {
        // A long frame types several letters and carries the remainder over. With 0.05 s per
        // letter, a first frame of 0.12 s takes the timer to -0.07, two letters bring it to 0.03,
        // and the loop waits again.
        while (timer <= 0 && next < step.size()) {
            // The length is capped at the bytes left, so a sequence cut off at the end of the text
            // cannot push `next` past it.
            const std::size_t length =
                std::min(SequenceLength(static_cast<unsigned char>(step[next])), step.size() - next);
            shown.append(step, next, length);
            next += length;
            timer += delta;
        }
        SetText(shown);
        if (next >= step.size()) break;
        co_await engine::WaitFrame{};
        timer -= engine::Time::unscaledDeltaTime();
    }
    _typing = false;
    _typingRoutine = 0;
}

void UITalkDialogController::FinishTyping() {
    // Stopped before the full text is set, or the routine would put the partial text back on its
    // next frame.
    if (_typingRoutine != 0) StopRoutine(_typingRoutine);
    _typing = false;
    SetText(_stepText);
}

void UITalkDialogController::NextStep() {
    // Nothing to advance while the popup slides in or out.
    if (Locked || !gameObject().activeSelf()) return;
    if (_typing) {
        FinishTyping();
        return;
    }
    if (_currentStepIndex >= StepCount() - 1) {
        // Written before Hide, so the callback that Hide runs already finds the dialog marked as
        // seen. Calling Hide directly does not set the mark.
        ProgressManager::Instance()->SetInt(UIPopupManager::SeenMarkKey(_id), 1);
        Hide();
        return;
    }
    StartStep(_currentStepIndex + 1);
}

void UITalkDialogController::Hide() {
    if (Locked) return;
    if (_typingRoutine != 0) StopRoutine(_typingRoutine);
    _typing = false;
    // Taken out first: the callback may show the next dialog on this very popup.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
    UIPopupController::Hide();
}

void UITalkDialogController::ShowSpeaker(int speaker) {
    // For -1 the picture and name stay as they are, so a step without a prefix continues with the
    // previous speaker.
    if (speaker < 0 || speaker >= static_cast<int>(_speakers.size())) return;
    const TalkSpeaker& s = _speakers[static_cast<std::size_t>(speaker)];
    if (auto* image = _imageLabel.Get(); image && !s.Picture.empty()) image->sprite = s.Picture;
    if (auto* label = _speakerLabel.Get()) label->SetText(StringExtensions::Localize(s.NameKey));
}

void UITalkDialogController::SetText(const std::string& text) {
    if (auto* label = _textLabel.Get()) label->SetText(text);
}

void UITalkDialogController::RefreshNextLabel() {
    if (auto* label = _nextLabel.Get()) {
        label->SetText(StringExtensions::Localize(_currentStepIndex >= StepCount() - 1 ? "common.close"
                                                                                       : "common.next"));
    }
}
