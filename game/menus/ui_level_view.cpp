/*
 * Shows one level's picture, name and state, and turns taps into a focus request or a way into the
 * hangar. SetLevelInfo supplies the level and draws it; after that Refresh runs again when the
 * progress manager reports that this level has opened. HandleTap relies on the strip's controller
 * to tell whether the item is centred and at rest.
 */
#include "game/menus/ui_level_view.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/level_records.h"
#include "game/data/progress_manager.h"
#include "game/menus/ui_level_scroll_controller.h"
#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"

VR_REGISTER_COMPONENT(UILevelView);

void UILevelView::Awake() {
    // The item's own card picture has to be noted before Refresh can replace it, as it is put back
    // for levels that are not completed.
    if (const engine::Image* card = GetComponent<engine::Image>()) _frame = card->sprite;
}

void UILevelView::Start() {
    _levelsScrollController = gameObject().GetComponentInParent<UILevelScrollController>();
}

// Repeats the search while no controller is known, so a tap does not depend on Start having run.
UILevelScrollController* UILevelView::Map() {
    if (!_levelsScrollController)
        _levelsScrollController = gameObject().GetComponentInParent<UILevelScrollController>();
    return _levelsScrollController.Get();
}

void UILevelView::OnEnable() {
    _progress = ProgressManager::Instance();
    _levelOpenedSubscription = _progress->OnLevelOpened.Subscribe([this](const std::string& levelId) {
        // The level is looked at when the event comes, so subscribing before SetLevelInfo is fine.
        if (_levelInfo && levelId == _levelInfo->Id) Refresh();
    });
}

void UILevelView::OnDisable() {
    // The manager may already be gone when the app closes; a new one must not be made for this.
    if (ProgressManager* progress = _progress.Get())
        progress->OnLevelOpened.Unsubscribe(_levelOpenedSubscription);
    _levelOpenedSubscription = 0;
}

void UILevelView::SetLevelInfo(const LevelInfo* levelInfo) {
    _levelInfo = levelInfo;
    Refresh();
}

int UILevelView::GetOffset() const {
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    return rect ? static_cast<int>(rect->size().x * 0.5f) : 0;
}

void UILevelView::Refresh() {
    if (!_levelInfo) return;
    engine::Image* icon = _iconImage.Get();
    engine::Text* title = _titleLabel.Get();
    if (icon) icon->sprite = kPictureFolder + _levelInfo->Id + ".svg";
    if (title) title->SetText(_levelInfo->GetLocalizedName());

    _levelState = ProgressManager::Instance()->GetLevelState(_levelInfo->Id);
    engine::GameObject* locker = _locker.Get();
    // Without a completed picture the card is left alone, and an Unknown state keeps whatever it
    // shows.
    if (engine::Image* card = GetComponent<engine::Image>(); card && !_completedFrame.empty()) {
        if (_levelState != LevelState::Unknown)
            card->sprite = _levelState == LevelState::Completed ? _completedFrame : _frame;
    }
    if (engine::GameObject* mark = _completedMark.Get()) {
        if (_levelState != LevelState::Unknown) mark->SetActive(_levelState == LevelState::Completed);
    }
    if (engine::Text* best = _bestLabel.Get()) {
        std::string line = LevelRecords::BestLine(_levelInfo->Id);
        best->SetText(line);
        best->gameObject().SetActive(!line.empty() && _levelState != LevelState::Closed);
    }
    // The three known states each set the lock, the tint and the name, so the result does not
    // depend on the state shown before.
    switch (_levelState) {
        case LevelState::Closed:
            if (locker) locker->SetActive(true);
            if (icon) icon->color = _disableColor;
            if (title) title->gameObject().SetActive(false);
            break;
        case LevelState::Opened:
            if (locker) locker->SetActive(false);
            if (title) title->gameObject().SetActive(true);
            if (icon) icon->color = {1, 1, 1, 1};
            break;
        case LevelState::Completed:
            if (locker) locker->SetActive(false);
            if (icon) icon->color = _completedColor;
            if (title) title->gameObject().SetActive(true);
            break;
        case LevelState::Unknown:
            break;
    }
}

void UILevelView::OnPointerClick(const engine::PointerEventData&) {
    if (SceneLoader::Instance()->InProgress()) return;
    SoundManager::Instance()->PlayButtonClick();
    HandleTap();
}

// The first tap on a side item only centres it; another tap, once the strip is at rest, can go on
// to the hangar.
void UILevelView::HandleTap() {
    UILevelScrollController* map = Map();
    if (!map || !_levelInfo) return;
    if (map->FocusedItem() != this) {
        map->FocusOnViewItem(this, true);
        return;
    }
    // The state is read afresh here, not taken from _levelState. A centred level that is closed or
    // completed goes no further.
    if (ProgressManager::Instance()->GetLevelState(_levelInfo->Id) != LevelState::Opened) return;
    SceneLoader* loader = SceneLoader::Instance();
    // Checked here too, because HandleTap can be called without going through OnPointerClick.
    if (loader->InProgress()) return;
    GameplayContext::Instance()->SetSelectedLevel(_levelInfo);
    loader->LoadLevel(kHangarScene, false);
}
