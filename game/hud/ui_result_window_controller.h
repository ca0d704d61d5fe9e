#pragma once
// The result window, opened once when a run ends: names the outcome, shows the distance and the
// credits earned, pays them, opens the next level after a completed one (or marks the campaign as
// over), counts the run, and leads on to the level map or the hangar.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/world/game_result.h"

class UIResultWindowController : public engine::Component {
    VR_COMPONENT(UIResultWindowController)
public:
    static constexpr const char* kCurrencyId = "Credit";
    static constexpr const char* kGameoverKey = "Gameover";

    void Show(std::int32_t earnedCredits, std::int32_t distance, GameResult levelResult);
    void Hide();
    void ToHangar();
    void CompleteLevel();

    // "+150 CR"
    static std::string CreditsLine(std::int32_t credits);
    // "<Distance>: 250М", the unit a Cyrillic capital Em in every language.
    static std::string DistanceLine(std::int32_t distance);
    // "<Enemies destroyed>: 3", "<Objects broken>: 5": what the run left of the level's life.
    static std::string TallyLine(const char* key, std::int32_t count);
    static const char* TitleKey(GameResult result);
    // Where the window leads: the level map after a completed level, else the hangar.
    static const char* NextScene(GameResult result);

    std::int32_t EarnedCredits() const { return _earnedCredits; }
    GameResult LevelResult() const { return _levelResult; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // What the window shows while it counts up: the share of the figures reached after `elapsed`
    // seconds of the count (eased, so the numbers slow down as they arrive).
    static float CountedShare(float elapsed, float countTime);

private:
    engine::Routine CountUp(std::int32_t credits, std::int32_t distance);
    void ShowNotSaved();

    engine::Ref<engine::Text> _distanceText;
    engine::Ref<engine::Text> _cretitsText;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _enemiesText;
    engine::Ref<engine::Text> _objectsText;
    engine::Ref<engine::GameObject> _tutorialTip;
    engine::Ref<engine::Button> _completeLevelButton;
    engine::Ref<engine::Button> _toHangarButton;
    // The distance and the credits count up from zero over this many seconds of real time, to this sound.
    float _countUpTime = 1.2f;
    engine::AudioClipPtr _countUpSound;
    engine::RoutineHandle _countUp;
    // The credit grant's save is written on another thread: a failure is heard of a frame or so later.
    engine::Subscription _saveFailed{};
    bool _listensForSaves = false;
    std::int32_t _earnedCredits = 0;
    GameResult _levelResult = GameResult::OutOfBattery;
};
