#pragma once
// The talk dialog: a speaker's picture and name and a text that types itself out letter by letter, in
// steps separated by '^' in the message (empty steps are kept). A tap on the next button while a step
// is still typing shows the rest of that step at once; the next tap moves on to the next step, and on
// the last step closes the dialog: the seen mark (id + "Dialog" = 1 in the save file) is set, the
// callback runs once, and the popup slides out. Taps while the popup slides are ignored.
//
// Each step may begin with a speaker's short name and a colon ("Otto: ..."). When the name is part of
// the localized name of one of `_speakers`, that speaker's picture and full name are shown for the step
// and the prefix is not typed. Typing runs on the real clock, one letter (UTF-8 code point) every 0.05
// seconds, so it goes on over a paused game as well.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popups/ui_popup_controller.h"

// A speaker the dialog can recognise by name.
struct TalkSpeaker {
    std::string NameKey;  // localization key of the full name ("speaker.engineer")
    std::string Picture;  // resource path of the portrait
    void Fields(engine::FieldVisitor& v) {
        v("NameKey", NameKey);
        v("Picture", Picture);
    }
};

class UITalkDialogController : public UIPopupController {
    VR_COMPONENT(UITalkDialogController)
public:
    static constexpr float kLetterTime = 0.05f;
    static constexpr char kStepSeparator = '^';

    void ApplyParameters() override;
    void ShowComplete() override;
    // Completes the typing step, or moves on, or closes after the last step.
    void NextStep();
    // Runs the callback (once per showing), then slides out; ignored while the popup slides.
    void Hide() override;

    // The message split at '^', empty steps kept.
    static std::vector<std::string> SplitSteps(const std::string& message);
    // Index of the speaker whose localized name holds the step's "Name:" prefix, or -1; `rest` gets the
    // text after the colon.
    int FindSpeaker(const std::string& step, std::string& rest) const;

    int CurrentStepIndex() const { return _currentStepIndex; }
    int StepCount() const { return static_cast<int>(_textSteps.size()); }
    bool IsTyping() const { return _typing; }
    const std::string& Id() const { return _id; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Routine ShowDialog(float delta, int index);
    void StartStep(int index);
    void FinishTyping();
    void ShowSpeaker(int speaker);
    void SetText(const std::string& text);
    void RefreshNextLabel();

    engine::Ref<engine::Image> _imageLabel;
    engine::Ref<engine::Text> _textLabel;
    engine::Ref<engine::Text> _speakerLabel;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Text> _nextLabel;
    std::vector<TalkSpeaker> _speakers;

    std::string _textToShow;
    int _currentStepIndex = 0;
    std::vector<std::string> _textSteps;
    std::string _stepText;  // the current step as typed (without the speaker's prefix)
    std::string _id;
    bool _showOnce = false;
    engine::RoutineHandle _typingRoutine = 0;
    bool _typing = false;
    std::function<void()> _callback;
};
