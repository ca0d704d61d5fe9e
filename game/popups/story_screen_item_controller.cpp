/*
 * Types one story screen's localised text letter by letter and reports to the
 * StoryScreenController above it. Awake chooses the label by the screen's shape, Start launches
 * the typing routine, and FinishAnimation reports the end of the animation separately. The story
 * moves on only after both reports.
 */
#include "game/popups/story_screen_item_controller.h"

#include "engine/anim/operation_registry.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "game/popups/story_screen_controller.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(StoryScreenItemController);
VR_REGISTER_OPERATION(StoryScreenItemController, FinishAnimation);

namespace {

// Length in bytes of a UTF-8 character, from its first byte: "é" is C3 A9, and C3 gives 2. Any
// other byte gives 1, so the typing loop moves forward even on malformed text.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void StoryScreenItemController::Fields(engine::FieldVisitor& v) {
    v("_localizationKey", _localizationKey);
    v("_textLabel", _textLabel);
    v("_textLabelNarrow", _textLabelNarrow);
}

bool StoryScreenItemController::UsesNarrowLabel(int width, int height) {
    // A height of zero counts as wide, which avoids the division.
    return height > 0 && static_cast<float>(width) / static_cast<float>(height) <= kNarrowAspect;
}

void StoryScreenItemController::Awake() {
    const bool narrow = UsesNarrowLabel(engine::Screen::width(), engine::Screen::height());
    engine::Text* used = narrow ? _textLabelNarrow.Get() : _textLabel.Get();
    engine::Text* unused = narrow ? _textLabel.Get() : _textLabelNarrow.Get();
    if (!used) used = unused;  // a screen with one label uses it everywhere
    // After the fallback above both pointers name the same label, which must not be hidden.
    if (unused && unused != used) unused->gameObject().SetActive(false);
    _resultTextLabel = used;
    _storyScreenController = gameObject().GetComponentInParent<StoryScreenController>();
}

void StoryScreenItemController::Start() {
    StartRoutine(ShowDialog(kLetterTime));
}

engine::Routine StoryScreenItemController::ShowDialog(float delta) {
    float timer = delta;
    std::string shown;
    if (engine::Text* label = _resultTextLabel.Get()) label->SetText(shown);
    const std::string text = StringExtensions::Localize(_localizationKey);
    for (std::size_t next = 0; next < text.size();) {
        // Time overshot by a slow frame carries over. With delta 0.05 and a frame of 0.12 the
        // timer falls to -0.07, then -0.02 after one letter and 0.03 after a second, so two
        // letters appear in that frame.
        while (timer > 0) {
            co_await engine::WaitFrame{};
            timer -= engine::Time::deltaTime();
        }
        timer += delta;
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[next])), text.size() - next);
        shown.append(text, next, length);
        next += length;
        if (engine::Text* label = _resultTextLabel.Get()) label->SetText(shown);
    }
    // An empty text skips the loop but still waits and reports, so the story does not stall.
    co_await engine::WaitSeconds{kReadingTime};
    if (StoryScreenController* story = _storyScreenController.Get()) story->TextFinished();
}

void StoryScreenItemController::FinishAnimation() {
    if (StoryScreenController* story = _storyScreenController.Get()) story->AnimationFinished();
}
