// The consent popups' own texts in the first scene: the form's "Privacy policy" and the terms' "Read
// terms" open our text over the popup, Back comes back to it, and the popup beneath answers again.
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/popups/ui_consent_message_manager.h"
#include "game/shell/string_extensions.h"

using namespace data_test;

namespace {

// Steps the "Splash" scene by hand at 60 frames a second, with no real input or waiting. The
// fixture finds the consent manager and uses its object as the root for popup paths. Each test
// shows a popup with a counting callback, opens the text above it, goes back and then answers the
// popup, so the counter proves exactly one answer arrived.
class PrivacyTextTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        world().Scenes().LoadSceneNow("Splash");
        world().Step(1.0f / 60);
        manager = world().FindObjectOfType<Tessarin::Consent::UIConsentMessageManager>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null canvas.
        ASSERT_NE(manager, nullptr);
        canvas = &manager->gameObject();
    }
    // The frame count is truncated: 1 second gives 60 steps, and a leftover part of a frame is
    // dropped.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) world().Step(1.0f / 60);
    }
    engine::Button* ButtonAt(const char* path) {
        return canvas->FindChild(path)->GetComponent<engine::Button>();
    }
    // Hierarchy state is checked, so a popup under an inactive parent counts as hidden too.
    bool Shown(const char* path) { return canvas->FindChild(path)->activeInHierarchy(); }

    Tessarin::Consent::UIConsentMessageManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(PrivacyTextTest, ThePrivacyPolicyOpensOverTheFormAndBackLeavesTheFormToAnswer) {
    int answers = 0;
    bool personalised = false;
    manager->ShowConsentForm([&](bool p) {
        ++answers;
        personalised = p;
    });
    Seconds(1);
    ButtonAt("ConsentFormPopup/PrivacyButton")->Click();
    Seconds(1);
    ASSERT_TRUE(Shown("PrivacyPopup"));
    EXPECT_EQ(canvas->FindChild("PrivacyPopup/Message")->GetComponent<engine::Text>()->text,
              StringExtensions::Localize("privacy.text"));
    EXPECT_FALSE(ButtonAt("ConsentFormPopup/AgreeButton")->interactable) << "the form answers under the text";
    // Clicking the disabled button must do nothing; the count of 1 at the end also shows that this
    // click was not kept for later.
    ButtonAt("ConsentFormPopup/AgreeButton")->Click();
    EXPECT_EQ(answers, 0);

    ButtonAt("PrivacyPopup/BackButton")->Click();
    Seconds(1);
    EXPECT_FALSE(Shown("PrivacyPopup"));
    ASSERT_TRUE(Shown("ConsentFormPopup"));
    ButtonAt("ConsentFormPopup/AgreeButton")->Click();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(personalised);
}

TEST_F(PrivacyTextTest, TheTermsTextOpensOverTheTermsAndBackLeavesThemToAccept) {
    int accepted = 0;
    manager->ShowTOSDialog([&] { ++accepted; });
    Seconds(1);
    ButtonAt("TermsPopup/ReadButton")->Click();
    Seconds(1);
    ASSERT_TRUE(Shown("TermsTextPopup"));
    EXPECT_EQ(canvas->FindChild("TermsTextPopup/Message")->GetComponent<engine::Text>()->text,
              StringExtensions::Localize("terms.text"));
    ButtonAt("TermsTextPopup/BackButton")->Click();
    Seconds(1);
    EXPECT_FALSE(Shown("TermsTextPopup"));
    ButtonAt("TermsPopup/AcceptButton")->Click();
    EXPECT_EQ(accepted, 1);
}

}  // namespace
