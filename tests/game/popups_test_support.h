#pragma once
// A world with a data folder, English texts and the game's popup layer in a small menu scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/l10n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/popups/ui_popup_manager.h"
#include "tests/game/data_test_support.h"

namespace popups_test {

// Frames of 1/16 s: exact in binary, so slide times add up without rounding.
constexpr float kFrame = 0.0625f;

class PopupTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::Localization::Load("en");
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        DataTest::TearDown();
    }

    // Loads `scene` and runs its first frame.
    UIPopupManager* LoadMenu(const std::string& scene = "popups_menu") {
        world().Scenes().LoadSceneNow(scene);
        manager = UIPopupManager::Instance();
        Step();
        return manager;
    }
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world().Step(dt);
    }
    // Real seconds, in frames.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    static float SlideY(const UIPopupController* popup) {
        return popup->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
    float DimAlpha() const { return manager->BackgroundTilt()->color.a; }
    bool DimShown() const { return manager->BackgroundTilt()->gameObject().activeSelf(); }
    static engine::GameObject* Child(const UIPopupController* popup, const std::string& path) {
        return popup->gameObject().FindChild(path);
    }
    static void Click(const UIPopupController* popup, const std::string& path) {
        engine::GameObject* o = Child(popup, path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static std::string TextOf(const UIPopupController* popup, const std::string& path) {
        engine::GameObject* o = Child(popup, path);
        return o ? o->GetComponent<engine::Text>()->text : "<missing " + path + ">";
    }

    UIPopupManager* manager = nullptr;
};

}  // namespace popups_test
