// The reveal popup of the category unlocked at the player's level, the 3-2-1
// countdown overlay on the question screen and the reward slider's tick.
#include "tests/support/AdRoad.h"
#include <optional>
#include <string>
#include <vector>

#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/AdsUIController.h"
#include "tests/trivia/popups/PopupsFixture.h"
#include "trivia/quiz/ZBLCategoryUnlockPopup.h"
#include "trivia/quiz/ZBLCountdownOverlay.h"
#include "trivia/quiz/ZBLDynamicSliderTick.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"

namespace popups_test {
namespace {

// Records the controller's re-inits instead of building an offer.
class InitRecordingController : public ZBLMainController {
public:
    // The arguments of one Init call. selected stays optional, so "no selection passed" can be
    // told apart from an empty list.
    struct Call {
        std::optional<std::vector<std::string>> selected;
        bool fromReroll, tryPopups;
    };
    std::vector<Call> inits;
    // The base Init is not called, so a popup can ask for a re-init without the rest of the
    // controller running. Calls are appended in order, which makes inits.back() the latest one.
    void Init(const std::optional<std::vector<std::string>>& selected, bool fromReroll, bool tryPopups) override {
        inits.push_back({selected, fromReroll, tryPopups});
    }
};

class RevealPopupTest : public PopupsTest {
protected:
    // The base SetUp has to run first because it builds the stage and canvas. The controller and
    // the ads object then get a frame of their own before a popup is opened.
    void SetUp() override {
        PopupsTest::SetUp();
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<InitRecordingController>();
        ads = &engine::GameObject::Create("AdsUIController")->AddComponent<AdsUIController>();
        Step(1);
    }
    // Instantiates the template straight under the canvas, without a window queue, and gives it
    // one frame. Continuing only deactivates the object, so the returned reference can still be
    // read after the popup has closed.
    ZBLCategoryUnlockPopup& Open() {
        auto* popup = Build(ZBLCategoryUnlockPopup::kTemplatePath).GetComponent<ZBLCategoryUnlockPopup>();
        Step(1);
        return *popup;
    }
    // The first name of the unlock table at `level`, the way the player reads the table.
    std::string FirstUnlockAt(int level) {
        // If several names share a level, the first in the table's own iteration order wins.
        for (const auto& [name, unlock] : parser->CategoryUnlockLevels())
            if (unlock == level) return name;
        // An empty name stands for "nothing unlocks here", which is also the text the popup is
        // expected to show at such a level.
        return {};
    }
    InitRecordingController* controller = nullptr;
    AdsUIController* ads = nullptr;
};

// Both taps hit the same button, and the popup's own state decides what each does. The first only
// reveals the name, while the second closes the popup, shows the interstitial and re-inits the
// controller.
TEST_F(RevealPopupTest, TapRevealsTheCategoryOfTheLevelAndTheNextTapContinues) {
    App::player->SetLevel(5);
    hbtest::OpenAds({InterstitialContext::OnLevelComplete});
    hbtest::GameSceneOnTop();
    // The ad helper is handed the fixture's RunFor, so it can let game time pass on the same clock
    // as the test.
    hbtest::StartAdWrapper([this](double s) { RunFor(s); });
    ZBLCategoryUnlockPopup& popup = Open();
    // Counted after the popup is open, so any Init made during set-up stays out of the comparison.
    const size_t startInits = controller->inits.size();
    EXPECT_EQ(popup.newCategoryText->text(), "?");
    EXPECT_EQ(popup.continueText->text(), "Tap to Reveal");
    Shot("category_reveal_hidden");

    ASSERT_TRUE(TapCentre(*popup.unlockButton));
    EXPECT_EQ(popup.newCategoryText->text(), "Birds");
    // The literal above pins the table's entry for level 5, while this lookup pins the rule that
    // the name comes from the table. Moving Birds to another level breaks the first check.
    EXPECT_EQ(popup.newCategoryText->text(), FirstUnlockAt(5));
    EXPECT_EQ(popup.continueText->text(), "Tap to Continue");
    EXPECT_TRUE(popup.revealFlourish->isPlaying());
    // Revealing must have no side effects: the re-init and the ad belong to the second tap.
    EXPECT_EQ(controller->inits.size(), startInits);
    EXPECT_EQ(hbtest::InterstitialsShown(), 0);
    Step(20);
    Shot("category_reveal_shown");

    ASSERT_TRUE(TapCentre(*popup.unlockButton));
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(hbtest::InterstitialsShown(), 1) << "one level-complete interstitial";
    ASSERT_EQ(controller->inits.size(), startInits + 1);
    // Continuing asks for a plain re-init: no chosen categories, not a reroll, and no further
    // popups tried.
    EXPECT_FALSE(controller->inits.back().selected.has_value());
    EXPECT_FALSE(controller->inits.back().fromReroll);
    EXPECT_FALSE(controller->inits.back().tryPopups);
}

// At level 1000 the table has no entry, so the "?" gives way to an empty label. The second press
// still closes the popup, so the player is not stuck on it.
TEST_F(RevealPopupTest, ALevelWithoutUnlockRevealsNothingAndReopeningStartsOver) {
    App::player->SetLevel(1000);
    ZBLCategoryUnlockPopup& popup = Open();
    const size_t startInits = controller->inits.size();
    popup.unlockButton->Press();
    EXPECT_EQ(popup.newCategoryText->text(), "");
    popup.unlockButton->Press();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // Shown again, it asks to be tapped first and a tap reveals again.
    App::player->SetLevel(2);
    // Activation puts the popup back to its unrevealed state. The level is changed beforehand, and
    // the next press reveals the name for level 2 instead of the earlier empty one.
    popup.gameObject().SetActive(true);
    EXPECT_EQ(popup.newCategoryText->text(), "?");
    EXPECT_EQ(popup.continueText->text(), "Tap to Reveal");
    popup.unlockButton->Press();
    EXPECT_EQ(popup.newCategoryText->text(), FirstUnlockAt(2));
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // The single extra Init comes from the press that closed the popup. The reveal after reopening
    // adds none.
    EXPECT_EQ(controller->inits.size(), startInits + 1);
}

class CountdownOverlayTest : public PopupsTest {};

// Samples the overlay once per frame from start to deactivation, then checks label order, bar,
// fade and timing. For 3 seconds, "GO" is due at 2.85 s, the bar is empty at 3 s and the overlay
// is gone at about 3.3 s.
TEST_F(CountdownOverlayTest, CountsWholeSecondsThenGoThenFadesOut) {
    struct Case {
        int seconds;
        std::vector<std::string> labels;
    };
    // There is no "0" label: the last whole second goes straight over to "GO", even when the count
    // starts at 1.
    const Case cases[] = {{3, {"3", "2", "1", "GO"}}, {1, {"1", "GO"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto& go = Build(ZBLCountdownOverlay::kTemplatePath);
        auto* overlay = go.GetComponent<ZBLCountdownOverlay>();
        EXPECT_FALSE(go.activeSelf()) << "placed inactive";
        go.SetActive(true);
        const double start = engine::Time::timeAsDouble();
        overlay->StartRoutine(overlay->countDown(c.seconds));

        std::vector<std::string> labels;
        // -1 means "not seen yet". An event that never happens keeps it and fails the time checks
        // below.
        double goFrom = -1, emptied = -1, inactive = -1;
        // Starts above a full bar, so the first sample cannot count as a rise.
        float lastFill = 2;
        bool fillFalls = true, fading = false;
        // The two spare seconds cover the fade and also end the loop if the overlay never
        // deactivates, so a stuck routine fails the test instead of hanging it.
        while (inactive < 0 && engine::Time::timeAsDouble() - start < c.seconds + 2) {
            Step(1);
            const double t = engine::Time::timeAsDouble() - start;
            if (!go.activeSelf()) {
                inactive = t;
                break;
            }
            const std::string label = overlay->timeRemainingText->text();
            // A label is stored only when it changes, so many frames showing "3" leave one entry.
            if (labels.empty() || labels.back() != label) labels.push_back(label);
            if (label == "GO" && goFrom < 0) goFrom = t;
            const float fill = overlay->timeRemainingBar->fillAmount();
            if (fill > lastFill) fillFalls = false;
            lastFill = fill;
            if (fill <= 0 && emptied < 0) emptied = t;
            if (go.GetComponent<engine::CanvasGroup>()->alpha() < 1) fading = true;
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_TRUE(fillFalls);
        EXPECT_TRUE(fading);
        // "GO" takes the last 0.15 s; the overlay goes about 0.3 s after the bar empties.
        EXPECT_NEAR(goFrom, c.seconds - ZBLCountdownOverlay::kGoSeconds, 1.5 / 60);
        // Sampling once per frame can notice an event up to a frame late, hence a tolerance of one
        // and a half frames, or 0.025 s.
        EXPECT_NEAR(emptied, c.seconds, 1.5 / 60);
        // This is the difference of two sampled times, each with its own error, so it gets one
        // frame more tolerance.
        EXPECT_NEAR(inactive - emptied, ZBLCountdownOverlay::kFadeSeconds, 2.5 / 60);
    }
}

TEST_F(CountdownOverlayTest, TheQuestionScreenCarriesAnInactiveOverlay) {
    auto& screen = Build(ZBLGameplayUI::kTemplatePath);
    auto* ui = screen.GetComponent<ZBLGameplayUI>();
    // Stops the test here if the reference is unset, because the lines below go through it.
    ASSERT_TRUE(ui->countDown);
    EXPECT_FALSE(ui->countDown->gameObject().activeSelf());
    EXPECT_TRUE(ui->countDown->timeRemainingText && ui->countDown->timeRemainingBar);
    ui->countDown->gameObject().SetActive(true);
    ui->countDown->StartRoutine(ui->countDown->countDown(3));
    // After 1.2 s of a 3 s count, 1.8 s remain. The label counts started seconds, so it reads "2".
    RunFor(1.2);
    ui->gameplayCanvasGroup->SetAlpha(1);  // the screen shows once a question starts
    Shot("countdown_overlay_on_question_screen");
    EXPECT_EQ(ui->countDown->timeRemainingText->text(), "2");
}

class SliderTickTest : public PopupsTest {
protected:
    // A slider track of `width` units with one tick from its template.
    ZBLDynamicSliderTick& TickOn(float width) {
        // Each call adds a new track and tick to the canvas, so a case never inherits the state of
        // an earlier one.
        auto* track = engine::GameObject::Create<engine::RectTransform>("Track", canvas);
        auto* rect = track->GetComponent<engine::RectTransform>();
        rect->SetSizeDelta({width, 40});
        auto& image = track->AddComponent<engine::Image>();
        image.SetSprite("shape/pill");
        image.SetColor(engine::Color(0.35f, 0.27f, 0.78f, 1));
        auto* tick = engine::Templates::Instantiate(ZBLDynamicSliderTick::kTemplatePath, &track->transform());
        return *tick->GetComponent<ZBLDynamicSliderTick>();
    }
};

// A slider that labels its ticks with coins.
class CoinTick : public ZBLDynamicSliderTick {
public:
    std::string FormatMyText(int amount) override { return std::to_string(amount) + " coins"; }
};

// The expected x is value / max times the track's width, with the offset added only when value
// reaches max.
TEST_F(SliderTickTest, SitsAtItsShareOfTheParentWidthAndTheLastOneIsOffset) {
    struct Case {
        float value, max, offset, x;
    };
    // On a 400 wide track, 5 of 10 gives 200 and 1 of 4 gives 100, both without the offset. 10 of
    // 10 gives 400 + 22 = 422, and 4 of 4 with offset 0 stays at 400.
    const Case cases[] = {{5, 10, 22, 200}, {10, 10, 22, 422}, {0, 10, 22, 0}, {1, 4, 22, 100}, {4, 4, 0, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ZBLDynamicSliderTick& tick = TickOn(400);
        // Switched off first, to prove that Init itself activates the tick.
        tick.gameObject().SetActive(false);
        tick.Init(c.value, c.max, 3, c.offset, false);
        EXPECT_TRUE(tick.gameObject().activeSelf());
        EXPECT_FLOAT_EQ(tick.GetComponent<engine::RectTransform>()->anchoredPosition().x, c.x);
        EXPECT_FLOAT_EQ(tick.GetComponent<engine::RectTransform>()->anchoredPosition().y, 0);
        EXPECT_EQ(tick.myText->text(), "x3");
    }
}

// The mark follows the complete flag alone. The label hides only if the tick is complete and the
// mark is set to replace it, which is true for one of the four combinations.
TEST_F(SliderTickTest, TheCompleteMarkShowsAndMayReplaceTheLabel) {
    struct Case {
        bool complete, replaces, markShown, textShown;
    };
    const Case cases[] = {
        {false, true, false, true}, {true, true, true, false}, {true, false, true, true}, {false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.complete << c.replaces);
        ZBLDynamicSliderTick& tick = TickOn(400);
        // Set before Init, which decides the visibility of label and mark; the checks follow
        // without a frame in between.
        tick.completeImageReplacesText = c.replaces;
        tick.Init(2, 10, 5, 22, c.complete);
        EXPECT_EQ(tick.completeImage->activeSelf(), c.markShown);
        EXPECT_EQ(tick.myText->gameObject().activeSelf(), c.textShown);
    }
    // Without a label or mark the tick is only placed.
    ZBLDynamicSliderTick& bare = TickOn(400);
    bare.myText = nullptr;
    bare.completeImage = nullptr;
    // Passed as complete so that Init has a reason to use the absent mark. It must still place the
    // tick, at 3 / 4 of 400 = 300.
    bare.Init(3, 4, 1, 22, true);
    EXPECT_FLOAT_EQ(bare.GetComponent<engine::RectTransform>()->anchoredPosition().x, 300);
}

// The tick is built by hand because the template carries the base component. Init must reach
// FormatMyText through virtual dispatch for the coin label to appear.
TEST_F(SliderTickTest, ASubclassLabelsTheTickItsOwnWay) {
    auto* track = engine::GameObject::Create<engine::RectTransform>("Track", canvas);
    track->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 40});
    auto* go = engine::GameObject::Create<engine::RectTransform>("Tick", track);
    auto& tick = go->AddComponent<CoinTick>();
    auto* label = engine::GameObject::Create<engine::RectTransform>("Label", go);
    tick.myText = &label->AddComponent<engine::Text>();
    tick.Init(3, 6, 250, 22, false);
    EXPECT_EQ(tick.myText->text(), "250 coins");
    // The qualified call skips the override and shows that the base format is still "x" plus the
    // amount.
    EXPECT_EQ(tick.ZBLDynamicSliderTick::FormatMyText(250), "x250");
}

// Has no expectations of its own and only renders a picture. The ticks belong at 240, 480 and,
// with the end offset, 822 on the 800 wide track; only the first is marked complete.
TEST_F(SliderTickTest, Screenshot) {
    auto* track = engine::GameObject::Create<engine::RectTransform>("Track", canvas);
    auto* rect = track->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({800, 40});
    auto& image = track->AddComponent<engine::Image>();
    image.SetSprite("shape/pill");
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(engine::Color(0.35f, 0.27f, 0.78f, 1));
    const int amounts[] = {2, 5, 10};
    const float values[] = {3, 6, 10};
    for (int i = 0; i < 3; ++i) {
        auto* go = engine::Templates::Instantiate(ZBLDynamicSliderTick::kTemplatePath, &track->transform());
        go->GetComponent<ZBLDynamicSliderTick>()->Init(values[i], 10, amounts[i], 22, i == 0);
    }
    Shot("slider_ticks");
}

}  // namespace
}  // namespace popups_test
