// Anchored rectangles on screens of different shapes, the safe area, layout groups, and elements
// moved through their transforms.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "tests/engine/ui_test_kit.h"

using engine::Rect;
using engine::Vec2;

namespace {

// The tolerance is a hundredth of a pixel, enough for float rounding after scaling. `what` names
// the rectangle, since a failure is reported at these lines and not at the caller's.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

struct ScreenCase {
    int width, height;
    // A 1080-pixel-high window gives 1080 / 720 = 1.5, whatever its width.
    float scale;  // window pixels per reference unit, matching the 720-unit reference height
};

class AnchoredLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AnchoredLayout, RectanglesFollowTheirAnchorsOnEveryScreen) {
    const auto [W, H, s] = GetParam();
    UiKit kit(W, H);
    // With the anchors stretched over the whole canvas, the size is added to the anchored span, so
    // -20 means 20 units smaller than the canvas and, centred, a margin of 10 on each side.
    auto* inset = kit.Element(kit.root(), "Inset", {0, 0}, {-20, -20})->GetComponent<engine::RectTransform>();
    inset->SetAnchors({0, 0}, {1, 1});
    auto* corner =
        kit.Element(kit.root(), "Corner", {-20, -20}, {100, 50})->GetComponent<engine::RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    // The pivot is the point of the element that the position places. With pivot and anchors both
    // at the top right, {-20, -20} puts the element's own top right corner 20 units in from the
    // canvas's.
    corner->SetPivot({1, 1});
    auto* lowerHalf = kit.Element(&corner->gameObject(), "LowerHalf", {0, 0}, {0, 0})
                          ->GetComponent<engine::RectTransform>();
    // Anchor y runs upwards while screen y runs down, so 0 to 0.5 is the lower half: at scale 1
    // the corner spans 20 to 70 and this child 45 to 70.
    lowerHalf->SetAnchors({0, 0}, {1, 0.5f});
    auto* offset =
        kit.Element(kit.root(), "Offset", {50, 30}, {200, 100})->GetComponent<engine::RectTransform>();
    kit.Frame();

    ExpectRect(inset->ScreenRect(), {10 * s, 10 * s, W - 20 * s, H - 20 * s}, "inset");
    ExpectRect(corner->ScreenRect(), {W - 120 * s, 20 * s, 100 * s, 50 * s}, "corner");
    ExpectRect(lowerHalf->ScreenRect(), {W - 120 * s, 45 * s, 100 * s, 25 * s}, "lower half of the corner");
    // Measured from the middle of the screen: the centre lies 50 units right and 30 up, then half
    // the size (100 and 50) comes off to reach the top left corner. At 1280 x 720 that is {590,
    // 280}.
    ExpectRect(offset->ScreenRect(), {W / 2.0f + (50 - 100) * s, H / 2.0f - (30 + 50) * s, 200 * s, 100 * s},
               "offset");
    EXPECT_NEAR(inset->size().x, W / s - 20, 0.01f) << "sizes are in reference units";
}

// The second screen has a different shape as well as size: at scale 1.5 it is about 1706.7 units
// wide instead of 1280, so a scale taken from the width would fail.
INSTANTIATE_TEST_SUITE_P(Screens, AnchoredLayout,
                         ::testing::Values(ScreenCase{1280, 720, 1.0f}, ScreenCase{2560, 1080, 1.5f}));

TEST(CanvasLayout, SafeAreaCanvasKeepsElementsOutOfTheNotch) {
    UiKit kit(1280, 720);
    kit.canvas->fitSafeArea = true;
    engine::Screen::SetSafeArea({100, 0, 1080, 720});
    auto* full = kit.Element(kit.root(), "Full", {0, 0}, {0, 0})->GetComponent<engine::RectTransform>();
    full->SetAnchors({0, 0}, {1, 1});
    kit.Frame();
    ExpectRect(full->ScreenRect(), {100, 0, 1080, 720}, "safe area");
    // The safe area belongs to the screen and not to this kit, so it is put back for the tests
    // that follow. The checks above are non-fatal, so this line is reached even when they fail.
    engine::Screen::ResetSafeArea();
}

TEST(CanvasLayout, HorizontalGroupPlacesChildrenInARowAndTheFitterSizesIt) {
    UiKit kit;
    engine::GameObject* row = kit.Element(kit.root(), "Row", {0, 0}, {500, 100}, false);
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    std::vector<engine::RectTransform*> kids;
    for (int i = 0; i < 3; ++i)
        kids.push_back(kit.Element(row, "Child", {0, 0}, {100, 50})->GetComponent<engine::RectTransform>());
    // An inactive child takes neither width nor spacing. Were it counted, the children would need
    // 460 units and the row would start at 410 instead of 470.
    kit.Element(row, "Hidden", {0, 0}, {100, 50})->SetActive(false);
    kit.Frame();
    // Row from x = 390 to 890 on screen; 340 units of children centred in the 480 inside the padding.
    for (int i = 0; i < 3; ++i)
        ExpectRect(kids[size_t(i)]->ScreenRect(), {390 + 80 + 120.0f * i, 335, 100, 50}, "centred row");

    // Now the group sets the children's sizes: the 480 inside the padding less two gaps of 20
    // leaves 440, or about 146.67 each, and the height becomes 100 - 5 - 5 = 90.
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(true);
    kit.Frame();
    const float shared = (480 - 40) / 3.0f;
    for (int i = 0; i < 3; ++i)
        ExpectRect(kids[size_t(i)]->ScreenRect(), {400 + (shared + 20) * i, 315, shared, 90}, "shared row");

    group->SetChildControlWidth(false);
    group->SetChildForceExpandWidth(false);
    // The shared widths were the group's doing; the children need their own 100 back, or the
    // preferred width below would not come to 360.
    for (auto* k : kids) k->SetSizeDelta({100, 50});
    row->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::FitMode::PreferredSize);
    kit.Frame();
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->size().x, 10 + 300 + 40 + 10);
}

TEST(CanvasLayout, MovingTheTransformMovesTheElement) {
    UiKit kit;
    auto* panel =
        kit.Element(kit.root(), "Panel", {0, 180}, {300, 200})->GetComponent<engine::RectTransform>();
    kit.Frame();
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 180);
    engine::Vec3 p = panel->transform().localPosition();
    // The panel is anchored at the canvas's centre, so a step in local position is the same step
    // in anchored position: {0, 180} moved by {30, -180} must be read back as {30, 0}.
    panel->transform().SetLocalPosition({p.x + 30, p.y - 180, p.z});  // as a position tween would
    kit.Frame();
    EXPECT_EQ(panel->anchoredPosition(), (Vec2{30, 0}));
    EXPECT_NEAR(panel->ScreenCenter().x, 670, 0.01f);
    EXPECT_NEAR(panel->ScreenCenter().y, 360, 0.01f);
}

// A pointer sliding along a bar is drawn where it was put the moment it is put there, with what hangs
// on it, and the canvas is not laid out again for it; a child of a row is put back in its place by the
// row, whatever it was given.
TEST(CanvasLayout, MovedElementsArePlacedAtOnceAndRowsKeepTheirChildrenInPlace) {
    UiKit kit;
    engine::GameObject* bar = kit.Element(kit.root(), "Bar", {0, 0}, {400, 40});
    auto* pointer = kit.Element(bar, "Pointer", {0, 0}, {20, 40})->GetComponent<engine::RectTransform>();
    auto* tip =
        kit.Element(&pointer->gameObject(), "Tip", {0, 30}, {10, 10})->GetComponent<engine::RectTransform>();
    engine::GameObject* row = kit.Element(kit.root(), "Row", {0, 200}, {500, 100}, false);
    row->AddComponent<engine::HorizontalLayoutGroup>();
    auto* cell = kit.Element(row, "Cell", {0, 0}, {100, 50})->GetComponent<engine::RectTransform>();
    kit.Frame();
    ExpectRect(cell->ScreenRect(), {390, 110, 100, 50}, "cell in its row");
    // Taken after the first frame, so the initial layout is already counted and any later increase
    // comes from the move.
    const auto passes = kit.canvas->layoutCount();

    pointer->SetAnchoredPosition({100, 0});
    // Checked before the next frame on purpose: the rectangle must be right without a layout pass.
    // The pointer's left edge goes from 630 to 730.
    ExpectRect(pointer->ScreenRect(), {730, 340, 20, 40}, "pointer moved at once");
    ExpectRect(tip->ScreenRect(), {735, 325, 10, 10}, "what hangs on the pointer goes along");
    kit.Frame();
    EXPECT_EQ(kit.canvas->layoutCount(), passes) << "a plain move lays nothing else out";
    ExpectRect(pointer->ScreenRect(), {730, 340, 20, 40}, "pointer after a frame");

    // Unlike the pointer, the cell has its place decided by a layout group, so the next frame
    // discards this position and returns it to the row's top left corner at {390, 110}.
    cell->SetAnchoredPosition({200, -150});
    kit.Frame();
    ExpectRect(cell->ScreenRect(), {390, 110, 100, 50}, "the row keeps its cell in place");
}

TEST(CanvasLayout, WorldSpaceCanvasIsPlacedByTheCameraAndTakesTaps) {
    UiKit kit;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;  // 72 pixels per unit
    engine::Canvas* sign = kit.MakeCanvas("Sign", 0);
    sign->renderMode = engine::RenderMode::WorldSpace;
    sign->gameObject().transform().SetPosition(engine::Vec3{2, 1, 0});
    // At this scale the 400 x 200 sign is 4 x 2 world units, which at 72 pixels a unit is 288 x
    // 144 pixels.
    sign->gameObject().transform().SetLocalScale({0.01f, 0.01f, 1});  // 100 units to a world unit
    sign->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
    engine::GameObject* board = kit.Element(&sign->gameObject(), "Board", {0, 0}, {0, 0});
    board->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    int clicks = 0;
    board->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++clicks; });
    kit.Frame();
    auto* rt = board->GetComponent<engine::RectTransform>();
    ExpectRect(rt->ScreenRect(), {640 + 144 - 144, 360 - 72 - 72, 288, 144}, "world sign");
    // The sign's centre: 2 units right and 1 up from the middle of the window, 640 + 144 and 360 -
    // 72. The second tap, at x = 600, falls 40 pixels left of the sign's edge at 640 and must not
    // count.
    kit.Tap({784, 288});
    EXPECT_EQ(clicks, 1);
    kit.Tap({600, 288});
    EXPECT_EQ(clicks, 1);
}

}  // namespace

// The canvas skips its layout pass while nothing it reads has changed; every kind of change must still
// reach the screen after quiet frames: a group's settings, a child switched on, a new layout
// component, the window size and the canvas's own settings.
TEST(CanvasLayout, ChangesAfterQuietFramesAreStillLaidOut) {
    UiKit kit;
    engine::GameObject* row = kit.Element(kit.root(), "Row", {0, 0}, {500, 100}, false);
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    auto* first = kit.Element(row, "First", {0, 0}, {100, 50})->GetComponent<engine::RectTransform>();
    engine::GameObject* later = kit.Element(row, "Later", {0, 0}, {100, 50});
    later->SetActive(false);
    // Several frames, so that each change is laid out and the canvas has then settled before the
    // next change is made.
    auto quiet = [&] {
        for (int i = 0; i < 3; ++i) kit.Frame();
    };
    quiet();
    // Row from x = 390, y = 310 on screen; children pinned to its top left.
    ExpectRect(first->ScreenRect(), {390, 310, 100, 50}, "first alone");

    group->SetPadding({30, 0, 0, 0});
    quiet();
    ExpectRect(first->ScreenRect(), {420, 310, 100, 50}, "padding");

    later->SetActive(true);
    group->SetSpacing(10);
    quiet();
    // The row starts at 390, then come 30 of padding, 100 for the first child and 10 of spacing:
    // 530.
    ExpectRect(later->GetComponent<engine::RectTransform>()->ScreenRect(), {530, 310, 100, 50},
               "activated child");

    row->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::FitMode::PreferredSize);
    quiet();
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->size().x, 30 + 100 + 10 + 100);

    first->SetSizeDelta({60, 50});
    quiet();
    // The fitted row shrinks from 240 to 200 units and stays centred, so its left edge moves from
    // 520 to 540 while its later child moves up against the narrower one, to 640.
    ExpectRect(later->GetComponent<engine::RectTransform>()->ScreenRect(),
               {640 - 100 + 30 + 60 + 10, 310, 100, 50}, "resized sibling");

    engine::Screen::SetSize(2560, 1440);  // two pixels per unit now
    quiet();
    ExpectRect(first->ScreenRect(), {2 * (640 - 100 + 30), 2 * 310, 120, 100}, "bigger window");

    kit.canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    kit.canvas->scaleFactor = 1;
    quiet();
    // One pixel per unit again, but in a 2560 x 1440 window, so the row is centred on {1280, 720}
    // at its unscaled size.
    ExpectRect(first->ScreenRect(), {1280 - 100 + 30, 720 - 50, 60, 50}, "canvas settings");
}

// An element given to a group from elsewhere, and one destroyed, rearrange the row after quiet frames;
// frames in which nothing changes leave the canvas's layout alone.
TEST(CanvasLayout, ReparentedAndDestroyedElementsRearrangeTheRow) {
    UiKit kit;
    engine::GameObject* row = kit.Element(kit.root(), "Row", {0, 0}, {500, 100}, false);
    row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    row->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::FitMode::PreferredSize);
    engine::GameObject* first = kit.Element(row, "First", {0, 0}, {100, 50});
    auto* second = kit.Element(row, "Second", {0, 0}, {60, 50})->GetComponent<engine::RectTransform>();
    auto* loose =
        kit.Element(kit.root(), "Loose", {300, 200}, {40, 50})->GetComponent<engine::RectTransform>();
    auto quiet = [&] {
        for (int i = 0; i < 3; ++i) kit.Frame();
    };
    quiet();
    // Guards against a layout that marks itself dirty again on every pass: the positions would
    // still be right, but no frame would be skipped.
    EXPECT_FALSE(kit.canvas->layoutDirty());
    // The row is 100 + 10 + 60 = 170 wide, so it starts 85 left of the centre, and the second
    // child follows 110 further on.
    ExpectRect(second->ScreenRect(), {640 - 85 + 110, 310, 60, 50}, "second of two");

    // The element joins at the end of the row, and its former position of {300, 200} no longer
    // matters, since the group places it.
    loose->gameObject().SetParent(row, false);
    quiet();
    // 100 + 60 + 40 and two gaps: 220 wide, centred.
    ExpectRect(loose->ScreenRect(), {640 - 110 + 180, 310, 40, 50}, "given to the row");

    // `first` must not be used after this. Its width and its gap both go: 60 + 10 + 40 = 110, so
    // the second child now begins the row at 640 - 55.
    engine::GameObject::Destroy(first);
    quiet();
    ExpectRect(second->ScreenRect(), {640 - 55, 310, 60, 50}, "first gone");
    ExpectRect(loose->ScreenRect(), {640 - 55 + 70, 310, 40, 50}, "first gone");
    EXPECT_FALSE(kit.canvas->layoutDirty());
}
