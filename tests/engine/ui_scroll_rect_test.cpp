// A horizontal strip of items in a scroll view, padded so that every item can be centred: normalized
// positions, drags with their notifications, coasting and springing back at the ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui_test_kit.h"

using engine::Vec2;

namespace {

// Builds a masked 400-unit view over a wider strip of five buttons and plays touches on it frame
// by frame, while subscribed handlers record the clicks, the drag starts and ends and the
// announced positions. The tests compare these records with where the items stand on the screen.
// Touches and new positions go in first and kit.Frame() then runs them, so the records are read
// only after a frame. The last test leaves the strip aside and builds a tall content of its own
// for the vertical direction.
constexpr int kItems = 5;

class ScrollStrip : public ::testing::Test {
protected:
    void SetUp() override {
        // A 400-unit viewport in the middle of the screen; 100-unit items; padding half the view
        // minus half an item on both sides.
        engine::GameObject* view = kit.Element(kit.root(), "Scroll", {0, 0}, {400, 100});
        scroll = view->AddComponent<engine::ScrollRect>();
        view->AddComponent<engine::RectMask2D>();
        engine::GameObject* contentObject = kit.Element(view, "Content", {0, 0}, {0, 0}, false);
        auto* content = contentObject->GetComponent<engine::RectTransform>();
        // Tied to the view's left edge and stretched over its height, with the pivot on that same
        // edge, so the width from the fitter grows to the right: 150 + 5 * 100 + 150 = 800 units,
        // 400 more than the view shows.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        auto* group = contentObject->AddComponent<engine::HorizontalLayoutGroup>();
        group->SetPadding({150, 150, 0, 0});
        contentObject->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
            engine::FitMode::PreferredSize);
        for (int i = 0; i < kItems; ++i) {
            engine::GameObject* item =
                kit.Element(contentObject, "Item" + std::to_string(i), {0, 0}, {100, 100});
            // The index is captured by value, so each button reports its own number after the loop
            // has ended.
            item->AddComponent<engine::Button>()->onClick.Subscribe([this, i] { clicked.push_back(i); });
            items.push_back(item->GetComponent<engine::RectTransform>());
        }
        scroll->content = content;
        scroll->vertical = false;
        scroll->onBeginDrag.Subscribe([this](const engine::PointerEventData&) { ++begins; });
        scroll->onEndDrag.Subscribe([this](const engine::PointerEventData&) { ++ends; });
        scroll->onValueChanged.Subscribe([this](Vec2 v) { values.push_back(v.x); });
        kit.Frame();
        // Whatever the first frame announced is dropped, so a test counts only the changes it
        // makes itself.
        values.clear();
    }
    float CentreX(int i) const { return items[static_cast<size_t>(i)]->ScreenCenter().x; }

    UiKit kit;
    engine::ScrollRect* scroll = nullptr;
    std::vector<engine::RectTransform*> items;
    std::vector<int> clicked;
    // Only x is kept, as the strip does not scroll vertically.
    std::vector<float> values;
    int begins = 0, ends = 0;
};

TEST_F(ScrollStrip, ItemIsCentredAtItsShareOfTheNormalizedPosition) {
    for (int i = 0; i < kItems; ++i) {
        // The 400 hidden units are split into four steps of one item each, so item 3 is centred at
        // 3 / 4 = 0.75 and the last one at exactly 1.
        float position = float(i) / float(kItems - 1);
        scroll->SetHorizontalNormalizedPosition(position);
        EXPECT_NEAR(CentreX(i), 640.0f, 0.01f) << "item " << i;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), position, 1e-5f);
    }
    // The position change is announced once, in the frame's late update.
    kit.Frame();
    // Five positions were set since the last frame, yet one entry arrives, holding the last of
    // them.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values.back(), 1.0f, 1e-5f);
    kit.Frame();
    EXPECT_EQ(values.size(), 1u) << "nothing moved";
}

TEST_F(ScrollStrip, DragScrollsInsteadOfClickingThenCoastsAndStopsInside) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    kit.Frame();
    values.clear();
    Vec2 at{640, 360};  // on item 2
    kit.Down(1, at);
    kit.Frame();
    // The first step of 20 units is used up in starting the drag; the other seven scroll 7 * 20 =
    // 140 units, which is 0.35 of the 400 hidden ones and leads from 0.5 to 0.85.
    for (int step = 0; step < 8; ++step) {
        at.x -= 20;
        kit.MoveTo(1, at);
        kit.Frame();
    }
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(scroll->isDragging());
    // The drag started once the finger had moved past the threshold: 140 of the 160 units count.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f + 140.0f / 400.0f, 1e-4f);
    ASSERT_GE(values.size(), 6u);
    // The finger goes left, which raises the position, so each announced value must be greater
    // than the one before.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);

    kit.Up(1, at);
    kit.Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(clicked.empty()) << "a drag is not a tap";
    EXPECT_LT(scroll->velocity().x, 0.0f) << "flung to the left, the content keeps going";
    float released = scroll->horizontalNormalizedPosition();
    for (int i = 0; i < 300; ++i) kit.Frame();
    EXPECT_GT(scroll->horizontalNormalizedPosition(), released - 1e-4f);
    EXPECT_LE(scroll->horizontalNormalizedPosition(), 1.0f + 1e-3f) << "springs back inside its end";
    // Compared exactly: the speed has to end at zero, not merely become small, or the strip would
    // go on moving.
    EXPECT_EQ(scroll->velocity(), Vec2{});
    size_t settled = values.size();
    kit.Frame();
    EXPECT_EQ(values.size(), settled) << "at rest nothing is announced";
}

// The finger ends 5 units right and 2 down from where it began, about 5.4 in all. Item 2 is the
// one clicked because position 0.5 = 2 / 4 puts it under the finger.
TEST_F(ScrollStrip, SmallWobbleUnderTheThresholdStillTaps) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    kit.Down(1, {640, 360});
    kit.Frame();
    kit.MoveTo(1, {645, 362});
    kit.Frame();
    kit.Up(1, {645, 362});
    kit.Frame();
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(ScrollStrip, PullingPastTheStartStretchesLessThanTheFingerAndSpringsBack) {
    scroll->SetHorizontalNormalizedPosition(0.0f);
    kit.Frame();
    kit.Down(1, {640, 360});
    kit.Frame();
    // This first move of 20 units starts the drag, so that the 200 units of the next one all pull
    // on the strip.
    kit.MoveTo(1, {660, 360});
    kit.Frame();
    kit.MoveTo(1, {860, 360});  // 200 more units to the right, past the start
    kit.Frame();
    // Item 0 is centred at 640 when the strip rests at its start, so its distance from there is
    // the stretch.
    float stretched = CentreX(0) - 640.0f;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 200.0f);
    kit.Up(1, {860, 360});
    for (int i = 0; i < 120; ++i) kit.Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-3f);
    EXPECT_NEAR(CentreX(0), 640.0f, 0.5f);
}

// The view is 200 high around y = 360, so it spans 260 to 460 with y growing downwards. The
// content is 1000 high and leaves 800 units to scroll; at position 0 its top lies at 460 - 1000 =
// -540.
TEST(ScrollView, VerticalPositionOneShowsTheTopAndZeroTheBottom) {
    UiKit kit;
    engine::GameObject* view = kit.Element(kit.root(), "Credits", {0, 0}, {300, 200});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content =
        kit.Element(view, "Lines", {0, 0}, {300, 1000}, false)->GetComponent<engine::RectTransform>();
    scroll->content = content;
    kit.Frame();
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->ScreenRect().y, 260.0f, 0.01f) << "content top at the view's top";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->ScreenRect().y + content->ScreenRect().height, 460.0f, 0.01f)
        << "content bottom at the view's bottom";
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
}

}  // namespace
