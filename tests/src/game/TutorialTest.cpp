// The first levels' hints over a real level: shown on a level number's first play, dismissed
// by the button or by pressing the hand, recorded once, and not shown again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/Figure.h"
#include "engine/camera/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdMediation.h"
#include "src/game/TutorialUI.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/game/model/TutorialLevel.h"
#include "src/services/AdsManager.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;

namespace {

class TutorialTest : public game_test::GameSceneTest {
protected:
    // Level `level` (one without a hint of its own) with a hint added to its layout as the
    // loader would find it there: created with the layout, it plays before its first frame.
    TutorialLevel& LoadWithHint(int level, TutorialType type) {
        GameManager& gm = Load(level);
        LevelPrefab& layout = *gm.CurrentLevelPrefab;
        TutorialLevel& hint = layout.Owner().AddComponent<TutorialLevel>();
        hint.TutType = type;
        hint.tr_TargetFocus = &layout.go_Targets[0]->Owner();
        hint.tr_DragFrom = &Hand(gm).Owner();
        hint.tr_DragTo = &layout.go_Targets[0]->Owner();
        hint.Message = "Drag the dog's head to the ball";
        Frame();
        return hint;
    }
    TutorialUI& Ui() { return *TutorialUI::Instance(); }
    bool Showing() { return Ui().rct_tutUI->Owner().ActiveSelf(); }
    const std::vector<int32_t>& Seen() { return Profile().TutorialLevelIndexPlayed; }
    void PressHand() { Ui().mouseEvent->OnPointerDown(); }
};

TEST_F(TutorialTest, AFirstPlayShowsTheHintAndEitherWayOfDismissingRecordsItOnce) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "the button" : "a press on the hand");
        Profile().TutorialLevelIndexPlayed.clear();
        LoadWithHint(1, TutorialType::Focus);
        ASSERT_TRUE(Showing());
        EXPECT_EQ(Ui().txt_message->text, "Drag the dog's head to the ball");
        if (byButton)
            Ui().btn_SubmitTut->onClick.Invoke();
        else
            PressHand();
        EXPECT_FALSE(Showing());
        EXPECT_EQ(Seen(), std::vector<int32_t>{1});
        PressHand();  // a second press does nothing
        EXPECT_EQ(Seen(), std::vector<int32_t>{1});
        Frame();  // the deferred save
        UserData::WaitForSaves();
        EXPECT_EQ(UserData::Load().TutorialLevelIndexPlayed, std::vector<int32_t>{1});
    }
}

TEST_F(TutorialTest, ASecondPlayOfTheSameLevelNumberShowsNothing) {
    Profile().TutorialLevelIndexPlayed = {1};
    LoadWithHint(1, TutorialType::Drag);
    EXPECT_FALSE(Showing());
}

TEST_F(TutorialTest, ALevelBeyondTheAuthoredOnesShowsTheHintUnderItsOwnNumber) {
    // A level number past the shipped layouts plays one of them again; the record is of
    // the number played, not of the layout.
    Profile().TutorialLevelIndexPlayed = {0};
    LoadWithHint(75, TutorialType::Focus);
    ASSERT_TRUE(Showing());
    Ui().btn_SubmitTut->onClick.Invoke();
    EXPECT_EQ(Seen(), (std::vector<int32_t>{0, 75}));
}

TEST_F(TutorialTest, AFocusHintPutsTheSpotOnTheTargetAndBobsTheArrow) {
    TutorialLevel& hint = LoadWithHint(1, TutorialType::Focus);
    engine::RectTransform& spot = *Ui().rct_imageFocus;
    EXPECT_EQ(spot.SizeDelta(), hint.focusSize);
    EXPECT_EQ(Ui().rct_arrowRect->AnchoredPosition(), spot.AnchoredPosition());
    float lowest = 100, highest = -100;
    for (int i = 0; i < 70; ++i) {
        Frame();
        const float y = Ui().rct_arrowAnim->AnchoredPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_LT(lowest, 3.0f);
    EXPECT_GT(highest, 27.0f);
}

TEST_F(TutorialTest, ADragHintSlidesTheArrowFromTheHandToTheItemOrStandsStillOnOneSpot) {
    TutorialLevel& hint = LoadWithHint(1, TutorialType::Drag);
    const engine::Vector2 from = Ui().rct_arrowRect->AnchoredPosition();
    Frames(60);
    EXPECT_GT((Ui().rct_arrowRect->AnchoredPosition() - from).Magnitude(), 50.0f);

    // Start and end at the same spot: the arrow stands still.
    Ui().btn_SubmitTut->onClick.Invoke();
    hint.tr_DragTo = hint.tr_DragFrom;
    engine::Tween::KillTarget(*Ui().rct_arrowRect);
    Ui().PlayTutorial(&hint);
    const engine::Vector2 still = Ui().rct_arrowRect->AnchoredPosition();
    Frames(30);
    EXPECT_EQ(Ui().rct_arrowRect->AnchoredPosition(), still);
}

TEST_F(TutorialTest, TheFirstLevelsCarryTheirHints) {
    struct Case {
        int level;
        TutorialType type;
    };
    for (const Case& c : {Case{0, TutorialType::Drag}, Case{3, TutorialType::Focus},
                          Case{4, TutorialType::Focus}}) {
        SCOPED_TRACE(c.level);
        Profile().TutorialLevelIndexPlayed.clear();
        GameManager& gm = Load(c.level);
        const TutorialLevel* hint = gm.CurrentLevelPrefab->Owner().GetComponent<TutorialLevel>();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->TutType, c.type);
        ASSERT_TRUE(hint->tr_TargetFocus);
        Frame();
        EXPECT_TRUE(Showing());
        EXPECT_EQ(Ui().txt_message->text, hint->Message);
    }
    EXPECT_EQ(Load(1).CurrentLevelPrefab->Owner().GetComponent<TutorialLevel>(), nullptr);
}

// Relative luminance of a colour (sRGB channels), as contrast ratios are reckoned.
float Luminance(engine::Color c) {
    auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The hint's message stands on a backing the maze cannot show through, and pulses without
// ever fading into it: at every point of the pulse it keeps the contrast of a label.
TEST_F(TutorialTest, TheMessageReadsClearlyAtEveryPointOfItsPulse) {
    Load(0);
    Frame();
    ASSERT_TRUE(Showing());
    const engine::Text& text = *Ui().txt_message;
    const engine::Image* backing = text.Owner().Parent()->GetComponent<engine::Image>();
    ASSERT_NE(backing, nullptr);
    const engine::Sprite* sprite = backing->GetSprite();
    ASSERT_NE(sprite, nullptr);
    const engine::SpriteRect& r = sprite->Rect();
    const engine::Color32 middle = sprite->GetTexture()->GetPixel(
        static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    const engine::Color back = backing->DrawColor();
    EXPECT_GE(back.a * static_cast<float>(middle.a) / 255.0f, 0.99f) << "the maze shows through";
    const engine::Color ground{back.r * middle.r / 255.0f, back.g * middle.g / 255.0f,
                               back.b * middle.b / 255.0f};
    float lowest = 100, highest = 0;
    for (int i = 0; i < 300; ++i) {  // five seconds: more than one pulse each way
        Frame();
        const engine::Color c = text.DrawColor();
        // The text as drawn over its backing.
        const engine::Color seen{c.r * c.a + ground.r * (1 - c.a), c.g * c.a + ground.g * (1 - c.a),
                                 c.b * c.a + ground.b * (1 - c.a)};
        const float contrast = Contrast(seen, ground);
        lowest = std::min(lowest, contrast);
        highest = std::max(highest, contrast);
    }
    EXPECT_GE(lowest, 7.0f) << "the message fades into its backing";
    EXPECT_GT(highest - lowest, 0.5f) << "the message no longer pulses";
}

// A rectangle on screen, in pixels.
struct Box {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Box& o) const {
        return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
    }
};

Box OnScreen(const engine::RectTransform& rect) {
    engine::Vector3 c[4];
    rect.WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The maze's grid as the camera shows it, from the layout's own measures.
Box MazeOnScreen(GameManager& gm) {
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    const engine::Vector3 lo = layout.originPos;
    const engine::Vector3 hi = lo + engine::Vector3{layout.MazeSize.x * layout.cellSize,
                                                    layout.MazeSize.y * layout.cellSize, 0};
    const engine::Vector3 a = gm.CameraMain->WorldToScreenPoint(lo);
    const engine::Vector3 b = gm.CameraMain->WorldToScreenPoint(hi);
    return {a.x, a.y, b.x, b.y};
}

TEST_F(TutorialTest, TheMessageAndItsButtonCoverNeitherTheMazeNorTheTopBar) {
    struct Case {
        int level, width, height;
    };
    for (const Case& c : {Case{0, 1080, 1920}, Case{3, 1080, 1920}, Case{4, 1080, 1920},
                          Case{0, 1080, 2340}, Case{4, 1080, 2340}, Case{3, 720, 1280}}) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " on " << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        Profile().TutorialLevelIndexPlayed.clear();
        GameManager& gm = Load(c.level);
        Frame();
        ASSERT_TRUE(Showing());
        const Box maze = MazeOnScreen(gm);
        const Box topBar = OnScreen(*engine::RectTransform::Of(gm.btn_Pause->Owner()));
        const Box message =
            OnScreen(*engine::RectTransform::Of(*Ui().txt_message->Owner().Parent()));
        const Box button = OnScreen(*engine::RectTransform::Of(Ui().btn_SubmitTut->Owner()));
        for (const Box& b : {message, button}) {
            EXPECT_FALSE(b.Overlaps(maze));
            EXPECT_FALSE(b.Overlaps(topBar));
            EXPECT_GE(b.minY, 0);
            EXPECT_LE(b.maxY, static_cast<float>(c.height));
        }
        EXPECT_FALSE(message.Overlaps(button));
    }
}

// The hint's arrow points at its spot from above, or from below where the dog or its owner
// stand above the spot (level 5's trap by the entrance), and never stands over either of them.
TEST_F(TutorialTest, TheFocusArrowNeverCoversTheDogOrItsOwner) {
    struct Case {
        int level;
        bool fromBelow;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        Profile().TutorialLevelIndexPlayed.clear();
        GameManager& gm = Load(c.level);
        Frame();
        ASSERT_TRUE(Showing());
        // The arrow's corners, in whichever order its frame's turn leaves them.
        engine::Vector3 a[4];
        Ui().rct_arrowAnim->WorldCorners(a);
        Box arrow{a[0].x, a[0].y, a[0].x, a[0].y};
        for (const engine::Vector3& p : a) {
            arrow.minX = std::min(arrow.minX, p.x), arrow.maxX = std::max(arrow.maxX, p.x);
            arrow.minY = std::min(arrow.minY, p.y), arrow.maxY = std::max(arrow.maxY, p.y);
        }
        const Box spot = OnScreen(*Ui().rct_imageFocus);
        EXPECT_EQ(arrow.maxY <= (spot.minY + spot.maxY) / 2, c.fromBelow);
        for (const MazeRunnerDogPrefab* figure : {gm.goDog.Get(), gm.goChar.Get()}) {
            ASSERT_NE(figure, nullptr);
            const engine::Bounds b = figure->Skeleton->WorldBounds();
            const engine::Vector3 lo = gm.CameraMain->WorldToScreenPoint(b.Min());
            const engine::Vector3 hi = gm.CameraMain->WorldToScreenPoint(b.Max());
            EXPECT_FALSE(arrow.Overlaps({lo.x, lo.y, hi.x, hi.y})) << figure->Owner().Name();
        }
    }
}

TEST_F(TutorialTest, ABannerThatComesUpWhileTheHintShowsMovesTheButtonAboveIt) {
    // A level opened straight from start-up: the banner loads after the hint has shown.
    sdk::ads::AdMediation& sdk =
        sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    engine::Screen::SetSize(1080, 1920);
    GameManager& gm = Load(0);
    Frame();
    ASSERT_TRUE(Showing());
    const std::string unit = AdsManager::Instance()->BannerAdUnitId;
    sdk.ScriptLoad(unit, {});
    for (int i = 0; i < 10 && !sdk.IsBannerVisible(unit); ++i) Frame();
    ASSERT_TRUE(sdk.IsBannerVisible(unit));
    Frame();

    const sdk::ads::BannerLayout banner = sdk.GetBannerLayout(unit);
    ASSERT_GT(banner.height, 0);
    const Box button = OnScreen(*engine::RectTransform::Of(Ui().btn_SubmitTut->Owner()));
    const Box message = OnScreen(*engine::RectTransform::Of(*Ui().txt_message->Owner().Parent()));
    EXPECT_GE(button.minY, banner.y + banner.height);
    EXPECT_FALSE(button.Overlaps(MazeOnScreen(gm)));
    EXPECT_FALSE(message.Overlaps(MazeOnScreen(gm)));
}

}  // namespace
