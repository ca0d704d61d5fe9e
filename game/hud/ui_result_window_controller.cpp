#include "game/hud/ui_result_window_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/app_stat.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/progress_manager.h"
#include "game/popups/closing_dialog.h"
#include "game/popups/ui_popup_manager.h"
#include "game/rover/rover_controller.h"
#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"
#include "game/shell/string_extensions.h"
#include "game/shell/ui_localized_text.h"
#include "game/world/level_tally.h"

VR_REGISTER_COMPONENT(UIResultWindowController);

namespace {
constexpr const char* kMetreSign = "\xD0\x9C";  // U+041C CYRILLIC CAPITAL LETTER EM
}  // namespace

std::string UIResultWindowController::CreditsLine(std::int32_t credits) {
    return "+" + std::to_string(credits) + " CR";
}

std::string UIResultWindowController::DistanceLine(std::int32_t distance) {
    return StringExtensions::Localize("ResultDistance") + ": " + std::to_string(distance) + kMetreSign;
}

std::string UIResultWindowController::TallyLine(const char* key, std::int32_t count) {
    return StringExtensions::Localize(key) + ": " + std::to_string(count);
}

const char* UIResultWindowController::TitleKey(GameResult result) {
    switch (result) {
        case GameResult::Crashed:
            return "ResultUpsideDown";
        case GameResult::LevelComplete:
            return "ResultLevelCompleted";
        case GameResult::OutOfBattery:
            break;
    }
    return "ResultOutOfFuel";
}

const char* UIResultWindowController::NextScene(GameResult result) {
    return result == GameResult::LevelComplete ? "LevelsMenu" : "HangarMenu";
}

void UIResultWindowController::Fields(engine::FieldVisitor& v) {
    v("_distanceText", _distanceText);
    v("_cretitsText", _cretitsText);
    v("_titleText", _titleText);
    v("_enemiesText", _enemiesText);
    v("_objectsText", _objectsText);
    v("_tutorialTip", _tutorialTip);
    v("_completeLevelButton", _completeLevelButton);
    v("_toHangarButton", _toHangarButton);
    v("_countUpTime", _countUpTime);
    v("_countUpSound", _countUpSound);
}

void UIResultWindowController::Awake() {
    if (auto* b = _completeLevelButton.Get()) b->onClick.Subscribe([this] { CompleteLevel(); });
    if (auto* b = _toHangarButton.Get()) b->onClick.Subscribe([this] { ToHangar(); });
}

void UIResultWindowController::Show(std::int32_t earnedCredits, std::int32_t distance,
                                    GameResult levelResult) {
    _earnedCredits = earnedCredits;
    _levelResult = levelResult;
    if (auto* t = _cretitsText.Get()) t->SetText(CreditsLine(earnedCredits));
    if (auto* t = _distanceText.Get()) t->SetText(DistanceLine(distance));
    if (auto* t = _titleText.Get()) t->SetText(StringExtensions::Localize(TitleKey(levelResult)));
    const LevelTally& tally = LevelTally::Of(gameObject().world());
    const std::int32_t enemies = tally.EnemiesDestroyed(gameObject().scene());
    const std::int32_t objects = tally.ObjectsBroken(gameObject().scene());
    if (auto* t = _enemiesText.Get()) t->SetText(TallyLine("result.enemies_destroyed", enemies));
    if (auto* t = _objectsText.Get()) t->SetText(TallyLine("result.objects_broken", objects));

    ProgressManager* progress = ProgressManager::Instance();
    if (levelResult == GameResult::LevelComplete) {
        if (!progress->OpenNextLevel()) progress->SetInt(kGameoverKey, 1);
    } else if (levelResult == GameResult::OutOfBattery) {
        RoverController* rover = RoverController::CurrentRover.Get();
        if (rover && rover->IsRoverFullyUpgraded()) {
            if (auto* tip = _tutorialTip.Get()) tip->SetActive(true);
        }
    }

    gameObject().SetActive(true);
    StopRoutine(_countUp);
    if (_countUpTime > 0) _countUp = StartRoutine(CountUp(earnedCredits, distance));
    // Paid the moment the window opens; the progress manager saves at once, which also stores the
    // level opened and the flag set above. The file is written on another thread: if that fails, the
    // window hears of it while it is open.
    if (!_listensForSaves) {
        _saveFailed = progress->OnSaveFailed.Subscribe([this](const std::string&) { ShowNotSaved(); });
        _listensForSaves = true;
    }
    progress->GiveCurrency(kCurrencyId, earnedCredits);
    if (!progress->SaveProblem().empty()) ShowNotSaved();
    if (const LevelInfo* level = GameplayContext::Instance()->SelectedLevel()) {
        AppStat::CompleteGameplaySession(level->Id);
    }
}

void UIResultWindowController::OnDestroy() {
    // The progress manager outlives the level.
    if (ProgressManager* progress = ProgressManager::Find(); progress && _listensForSaves)
        progress->OnSaveFailed.Unsubscribe(_saveFailed);
}

float UIResultWindowController::CountedShare(float elapsed, float countTime) {
    if (!(countTime > 0) || elapsed >= countTime) return 1;
    const float k = std::max(elapsed, 0.0f) / countTime;
    return 1 - (1 - k) * (1 - k);
}

engine::Routine UIResultWindowController::CountUp(std::int32_t credits, std::int32_t distance) {
    if (SoundManager* sound = SoundManager::Instance(); sound && _countUpSound) sound->PlaySFX(_countUpSound);
    // On real time: the window counts at the same pace whatever the game's clock does.
    for (float elapsed = 0;; elapsed += engine::Time::unscaledDeltaTime()) {
        const float share = CountedShare(elapsed, _countUpTime);
        if (auto* t = _cretitsText.Get())
            t->SetText(CreditsLine(static_cast<std::int32_t>(static_cast<float>(credits) * share)));
        if (auto* t = _distanceText.Get())
            t->SetText(DistanceLine(static_cast<std::int32_t>(static_cast<float>(distance) * share)));
        if (share >= 1) break;
        co_await engine::WaitFrame{};
    }
}

void UIResultWindowController::ShowNotSaved() {
    // The credits are in memory only: the player must not take "+150 CR" for a kept reward. The tip's
    // row says so (instead of the tip); the message popup with the reason follows in the next scene
    // that has popups.
    engine::GameObject* tip = _tutorialTip.Get();
    engine::Text* line = tip ? tip->GetComponent<engine::Text>() : nullptr;
    if (!line) return;
    if (auto* localized = tip->GetComponent<UILocalizedText>()) localized->SetEnabled(false);
    line->SetText(StringExtensions::Localize("save.not_saved_result"));
    tip->SetActive(true);
}

void UIResultWindowController::Hide() {
    gameObject().SetActive(false);
}

void UIResultWindowController::ToHangar() {
    CompleteLevel();
}

void UIResultWindowController::CompleteLevel() {
    SceneLoader* loader = SceneLoader::Instance();
    if (loader->InProgress()) return;  // a second tap while the way out is already loading
    // The last level won: the campaign's closing dialog is told over the window, and its end leads to
    // the credits instead.
    if (UIPopupManager* popups = UIPopupManager::Find();
        popups && _levelResult == GameResult::LevelComplete && ClosingDialog::ShowIfDue(*popups)) {
        return;
    }
    loader->LoadLevel(NextScene(_levelResult), true);
}
