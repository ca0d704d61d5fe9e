#pragma once
// One story screen: types the text of `_localizationKey` into the wide label on screens wider than
// 16:10, else into the narrow one, one letter every 0.05 seconds of game time from the screen's first
// frame; five seconds after the last letter it reports its text done. Its animation (an animator on
// the same object) calls FinishAnimation from an event at its end.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class StoryScreenController;

class StoryScreenItemController : public engine::Component {
    VR_COMPONENT(StoryScreenItemController)
public:
    static constexpr float kLetterTime = 0.05f;
    static constexpr float kReadingTime = 5;
    static constexpr float kNarrowAspect = 1.6f;

    void FinishAnimation();
    // Whether a screen of this size uses the narrow label (width / height at most 1.6).
    static bool UsesNarrowLabel(int width, int height);
    engine::Text* ResultTextLabel() const { return _resultTextLabel.Get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    engine::Routine ShowDialog(float delta);

    std::string _localizationKey;
    engine::Ref<engine::Text> _textLabel;
    engine::Ref<engine::Text> _textLabelNarrow;
    engine::Ref<engine::Text> _resultTextLabel;
    engine::Ref<StoryScreenController> _storyScreenController;
};
