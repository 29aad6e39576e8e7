// The heart, the countdown button, the info flyout and the awarded window
// against the trivia save's free life on the scripted clock.
#include <string>
#include <vector>

#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLExtraLifeWidgets.h"

namespace controller_test {
namespace {

// Drives the extra life heart, button, flyout and awarded window over a scripted clock and reads
// back their sprites, texts and active flags. A test puts the save into a state and builds its
// widget, then lets frames or seconds pass and checks what is shown. SpendFreeLife starts a
// cooldown at the clock's present time, and CoolDown moves one second past its length, so 15
// minutes become 901 seconds. The countdowns refresh after a number of frames, so a Step has to
// follow a move of the clock.
class ExtraLifeWidgetsTest : public QuizClockTest {
protected:
    void SpendFreeLife() { Save().UseFreeLife(engine::WallClock::UtcNow()); }
    void CoolDown() { After(Econ().extraLifeCoolDown * 60.0 + 1); }
};

TEST_F(ExtraLifeWidgetsTest, HeartEmptiesAtOnceAndFillsWithinItsCheck) {
    for (bool fullWhenEnabled : {true, false}) {
        SCOPED_TRACE(fullWhenEnabled ? "full when enabled" : "empty when enabled");
        Save().AddFreeLife(false);
        if (!fullWhenEnabled) SpendFreeLife();
        auto* go = engine::GameObject::Create<engine::RectTransform>("Heart");
        go->SetActive(false);
        // Build runs while the object is inactive, so the icon is first enabled with its parts in
        // place and with the save already full or empty.
        ZBLExtraLifeIcon& icon = ZBLExtraLifeIcon::Build(*go);
        go->SetActive(true);
        Step(1);
        EXPECT_EQ(icon.heartIcon->spriteName(), fullWhenEnabled ? icon.hasExtraLife : icon.noExtraLife);
        if (fullWhenEnabled) {
            SpendFreeLife();
            // No frame is stepped between spending and this check, so the heart has to react to
            // the spending itself and not to its periodic look at the save.
            EXPECT_EQ(icon.heartIcon->spriteName(), icon.noExtraLife) << "the heart empties at once";
        }
        Step(ZBLExtraLifeIcon::kCheckFrames * 2);
        EXPECT_EQ(icon.heartIcon->spriteName(), icon.noExtraLife) << "still cooling down";
        CoolDown();
        // One frame more than the interval makes sure a check falls after the clock has passed the
        // cooldown.
        Step(ZBLExtraLifeIcon::kCheckFrames + 1);
        EXPECT_EQ(icon.heartIcon->spriteName(), icon.hasExtraLife);
        EXPECT_TRUE(icon.disableSkip) << "a full heart stops checking";

        probe->requests.clear();
        go->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(probe->Types(), std::vector<std::string>{"ZBLExtraLifeInfoPopup"});
        EXPECT_TRUE(probe->requests.back().flyout);
        engine::Destroy(go);
        Step(1);
    }
}

TEST_F(ExtraLifeWidgetsTest, ButtonShowsItsThreeStatesAndReportsOnlyChanges) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("ExtraLifeButton");
    go->SetActive(false);
    ZBLExtraLifeButton& button = ZBLExtraLifeButton::Build(*go);
    go->SetActive(true);
    std::vector<bool> raised;
    button.ExtraLifeStateChange = [&raised](bool v) { raised.push_back(v); };
    Step(1);
    struct Case {
        const char* name;
        bool spend;
        bool bonusLives;
        const char* text;
        bool overlay, label, available;
    };
    // The rows run in order on one button and one save. Only the third spends the life, and the
    // later rows stay inside that cooldown. Bonus lives make the button available in the fourth
    // without ending it, so the fifth is cooling down again.
    const Case cases[] = {
        {"ready", false, false, "1", true, false, true},
        {"ready again", false, false, "1", true, false, true},
        {"cooling down", true, false, "14:59", false, true, false},
        {"cooling down, bonus lives", false, true, "FREE", true, false, true},
        {"cooling down again", false, false, nullptr, false, true, false},
        {"still cooling down", false, false, nullptr, false, true, false},
    };
    Save().AddFreeLife(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.spend) SpendFreeLife();
        Econ().bonusRewardedLivesEnabled = c.bonusLives;
        After(1);
        Step(ZBLExtraLifeButton::kCoolDownFrames + 1);
        ASSERT_TRUE(button.timeRemainingText);
        if (c.text) {
            EXPECT_EQ(button.timeRemainingText->text(), c.text);
        } else {
            // The frames stepped move the clock on too: some minutes and seconds.
            const std::string shown = button.timeRemainingText->text();
            // With position 0, rfind can match only at the start, so this accepts 14:50 to 14:59.
            EXPECT_TRUE(shown.size() == 5 && shown[2] == ':' && shown.rfind("14:5", 0) == 0) << shown;
        }
        EXPECT_EQ(button.freeLifeCooldownOverlay->gameObject().activeSelf(), c.overlay);
        EXPECT_EQ(button.labelOverlayObject->activeSelf(), c.label);
        EXPECT_EQ(button.ExtraLifeAvailable(), c.available);
    }
    // The six rows give the states true, true, false, true, false, false; with repeats dropped,
    // four reports remain.
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true, false}));
    for (size_t i = 1; i < raised.size(); ++i) EXPECT_NE(raised[i], raised[i - 1]);
}

TEST_F(ExtraLifeWidgetsTest, InfoFlyoutShowsTheTimerUntilALifeIsFree) {
    auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    UseQuestionScreenArt();
    // Spent before the flyout exists, so it opens in its cooldown form; one second later 900 - 1 =
    // 899 seconds remain, which reads 14:59.
    SpendFreeLife();
    After(1);
    auto* popup = engine::Templates::Instantiate(ZBLExtraLifeInfoPopup::kTemplatePath, &canvas->transform())
                      ->GetComponent<ZBLExtraLifeInfoPopup>();
    ASSERT_NE(popup, nullptr);
    Step(ZBLExtraLifeInfoPopup::kTimerFrames + 1);
    EXPECT_EQ(popup->heartImage->spriteName(), popup->brokenHeartSprite);
    EXPECT_TRUE(popup->timerGroup->activeSelf());
    EXPECT_EQ(popup->timerText->text(), "14:59");
    EXPECT_EQ(popup->descText->text(), "Receive a free extra life every 15 mintues!");
    hbtest::SaveScreenshot(engine(), "extra_life_info_cooldown", 3);
    // Comparing names above doesn't show that a picture exists under that name; this does.
    EXPECT_FALSE(engine::render::SpriteCache::Default().IsMissing(popup->brokenHeartSprite));
    CoolDown();
    Step(ZBLExtraLifeInfoPopup::kTimerFrames + 1);
    EXPECT_EQ(popup->heartImage->spriteName(), popup->heartSprite);
    EXPECT_FALSE(popup->timerGroup->activeSelf());
    EXPECT_EQ(popup->descText->text(), "An extra life saves you from an incorrect answer!");
    // Closing may destroy the flyout, so it is watched through a Ref; gone and disabled both count
    // as closed.
    engine::Ref<ZBLExtraLifeInfoPopup> ref(popup);
    popup->closeButton->Press();
    Step(2);
    EXPECT_FALSE(ref && ref->isActiveAndEnabled());
}

TEST_F(ExtraLifeWidgetsTest, AwardedWindowCountsUpThenCloses) {
    Save().AddFreeLife(false);
    auto* go = engine::GameObject::Create<engine::RectTransform>("Awarded");
    go->SetActive(false);
    ZBLExtraLifeAwarded::BuildTemplate(*go);
    go->SetActive(true);
    auto* window = go->GetComponent<ZBLExtraLifeAwarded>();
    ASSERT_NE(window, nullptr);
    engine::Ref<ZBLExtraLifeAwarded> ref(window);
    Step(1);
    EXPECT_EQ(window->extraLifeText->text(), "0");
    window->continueButton->Press();
    EXPECT_FALSE(window->continueButton->interactable());
    // The count changes kPopDelay after the press: still 0 at 0.1 seconds before that moment, 1 at
    // 0.1 after.
    RunFor(ZBLExtraLifeAwarded::kPopDelay - 0.1);
    EXPECT_EQ(window->extraLifeText->text(), "0");
    RunFor(0.2);
    EXPECT_EQ(window->extraLifeText->text(), "1");
    // The close delay runs from the pop. This run ends 0.1 seconds before kPopDelay + kCloseDelay,
    // counted from the press, and the next one ends 0.1 after it.
    RunFor(ZBLExtraLifeAwarded::kCloseDelay - 0.2);
    EXPECT_TRUE(ref && ref->isActiveAndEnabled());
    RunFor(0.2);
    EXPECT_FALSE(ref && ref->isActiveAndEnabled());
}

}  // namespace
}  // namespace controller_test
