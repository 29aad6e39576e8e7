// The rating prompt's window through taps: the stars and SUBMIT, both submit
// variants, the share with the rate bonus, the feedback choices by title
// switches, trial state and purchases, the gifts, the thanks and the close.
#include <string>

#include "core/app/TrackingComponent.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/economy/GameEcon.h"
#include "platform/support/SupportDesk.h"
#include "services/AdsManager.h"
#include "services/HelpshiftPlugin.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "tests/engagement/ReviewFixture.h"
#include "tests/support/Screenshots.h"

namespace review_test {
namespace {

using engine::DateTime;

// Base fixture for the window tests below. Each test opens the real window, drives it mostly
// through taps and reads back widget visibility, the tracked prompts and the stored decline state.
// The derived fixtures vary only the title.
class ReviewPopupTest : public ReviewTest {
protected:
    // The screen size is set after the base setup, and one frame then runs so layout can take it
    // up before a test opens the window. Shot() asserts the same 1080 by 1920, so the two must
    // change together.
    void SetUp() override {
        ReviewTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        Step();
    }
    // Writes the next frame under screenshots/review-popup/ and checks it shows more than the veil.
    void Shot(const std::string& name) {
        const engine::render::Image frame = hbtest::SaveScreenshot(engine(), "review-popup/" + name, 2);
        ASSERT_EQ(frame.width, 1080);
        ASSERT_EQ(frame.height, 1920);
        // The light card fills the middle of the screen.
        EXPECT_GT(hbtest::PixelsNear(frame, 0xF6F1FF, 0.4f, 0.6f, 6), 100000) << name;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
    // Null entries count as off, so a star that was never wired up shows as a count that is too
    // low.
    static int StarsOn(const KVReviewPopup& w) {
        int on = 0;
        for (const auto& s : w.stars) on += s && s->isOn() ? 1 : 0;
        return on;
    }
    // The support SDK set up as the app's start does, so a conversation opens.
    static void SupportReady() {
        HelpshiftPlugin::Instance()->Init("Helpshift", "", "support.example", "app-1", nullptr);
    }
    // Cast to int because callers subtract an earlier count from a later one, and an unsigned
    // difference would wrap if it went below zero.
    int SupportScreens() const { return static_cast<int>(platform::Platform::Current()->Support()->Screens().size()); }
};

TEST_F(ReviewPopupTest, TheStarsLightUpToTheTappedOneAndEnableSubmit) {
    KVReviewPopup* w = OpenPopup();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TextOf(w->titleText), "HAVING FUN?");
    EXPECT_TRUE(Shown(w->reviewSection));
    EXPECT_TRUE(Shown(w->closeButton));
    for (const auto& hidden : {w->shareSection, w->feedbackChoiceSection, w->suggestionOnlyGroup, w->ratingThanks,
                               w->feedbackThanks})
        EXPECT_FALSE(Shown(hidden));
    // -1 stands for "nothing tapped yet". The same value is tracked as the rating when the window
    // is declined.
    EXPECT_EQ(w->currentStarRating, -1);
    EXPECT_EQ(StarsOn(*w), 0);
    EXPECT_FALSE(w->submitButton->interactable());
    ASSERT_NO_FATAL_FAILURE(Shot("01-stars"));

    struct Case {
        int tap;  // zero-based
        // Taps run in order on one window, so each row starts from the row before. Going from
        // index 4 to 0 must drop from five lit stars to one, and tapping 0 again must keep that
        // star lit rather than toggle it off.
        int lit;
    } cases[] = {{2, 3}, {4, 5}, {0, 1}, {0, 1}, {3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        ASSERT_TRUE(Tapped(*w->stars[c.tap]));
        Step();
        EXPECT_EQ(w->CurrentStarRating(), c.lit);
        EXPECT_EQ(StarsOn(*w), c.lit);
        // The count alone would accept the wrong stars. After tapping index 2, indices 0 to 2 must
        // be on and 3 and 4 off.
        for (int i = 0; i < KVReviewPopup::kStars; ++i) EXPECT_EQ(w->stars[i]->isOn(), i < c.lit) << i;
        EXPECT_TRUE(w->submitButton->interactable());
    }
    ASSERT_NO_FATAL_FAILURE(Shot("02-four-stars"));
}

TEST_F(ReviewPopupTest, FiveStarsShareLaunchTheReviewAndPayTheBonusOnce) {
    // Set before the window opens. The same 250 is then expected in the share text, in the thanks
    // text and as the rise in the balance.
    App::getGameEcon()->ratingReward = 250;
    KVReviewPopup* w = OpenPopup();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Review().RequestCount(), 1) << "the window fetches the info as it starts";
    ASSERT_TRUE(Tapped(*w->stars[4]));
    ASSERT_TRUE(Tapped(*w->submitButton));
    Step();
    EXPECT_FALSE(Shown(w->reviewSection));
    EXPECT_TRUE(Shown(w->shareSection));
    EXPECT_EQ(TextOf(w->titleText), "THANK YOU!");
    for (const auto& marker : w->chosenStars) EXPECT_TRUE(Shown(marker));
    EXPECT_EQ(TextOf(w->shareRewardText), "250");
    EXPECT_TRUE(w->didReview);
    // Submitting hands the rating to the manager as well, so the window and the manager must agree
    // on it before the share step.
    EXPECT_EQ(manager->selectedRating, 5);
    ASSERT_NO_FATAL_FAILURE(Shot("03-share"));

    ASSERT_TRUE(Tapped(*w->shareButton));
    // Read before the next frame runs: the tap itself has to set the intent, ahead of the review
    // being shown.
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Ratings);
    Step();
    EXPECT_EQ(Review().ShownCount(), 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(KVReviewManager::kInAppReviewPref));
    EXPECT_FALSE(Shown(w->shareSection));
    EXPECT_FALSE(Shown(w->closeButton));
    // The two runs bracket the delay: after 0.8 s the thanks must still be hidden, and after 0.8 +
    // 0.4 = 1.2 s they must be visible.
    RunFor(0.8);
    EXPECT_FALSE(Shown(w->ratingThanks)) << "the thanks wait a second";
    RunFor(0.4);
    ASSERT_TRUE(Shown(w->ratingThanks));
    EXPECT_EQ(TextOf(w->ratingRewardText), "250");
    EXPECT_EQ(TextOf(w->ratingText), "Your feedback helps make Zorbalee Trivia the best game possible!");
    ASSERT_NO_FATAL_FAILURE(Shot("04-rating-thanks"));

    ASSERT_TRUE(Tapped(*w->collectButton));
    // Paid within the tap, with no frame in between. 1250 less the bonus of 250 implies a starting
    // balance of 1000 from the base fixture.
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(1250));
    EXPECT_FALSE(w->collectButton->interactable());
    // The result is ignored on purpose, since the button is already disabled. What matters is that
    // the balance stays put.
    Tapped(*w->collectButton);
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(1250)) << "a second tap pays nothing";
    // The window may be destroyed while time runs, which would leave the raw pointer dangling. The
    // Ref lets the check accept either outcome, a destroyed window or an inactive one.
    engine::Ref<KVReviewPopup> window(w);
    RunFor(6);
    EXPECT_TRUE(!window || !window->gameObject().activeInHierarchy()) << "closes once the coins landed";
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(1250));
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1u) << "collecting records no decline";
    EXPECT_EQ(prompts[0]["Rating"], 5);
    // On the five-star path the record has no "Feedback" key at all, whereas a decline or a lower
    // rating in the first variant stores the text "None".
    EXPECT_FALSE(prompts[0].contains("Feedback"));
}

TEST_F(ReviewPopupTest, ClosingWithoutARatingDeclinesForADay) {
    KVReviewPopup* w = OpenPopup();
    ASSERT_NE(w, nullptr);
    // Taken before the tap. The tolerance of 1e-3 days is about 86 seconds, which easily covers
    // the 0.6 s run below.
    const DateTime before = Now();
    ASSERT_TRUE(Tapped(*w->closeButton));
    RunFor(0.6);
    EXPECT_FALSE(Showing<KVReviewPopup>());
    EXPECT_TRUE(KVReviewManager::DeclinedReview());
    EXPECT_NEAR((KVReviewManager::NextReviewTime() - before).TotalDays(), 1.0, 1e-3);
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]["Did Review"], false);
    EXPECT_EQ(prompts[0]["Rating"], -1);
    EXPECT_EQ(prompts[0]["Feedback"], "None");
}

TEST_F(ReviewPopupTest, FirstVariantSendsMiddleRatingsToTheThanksAndLowOnesToSuggestions) {
    ASSERT_TRUE(KVReviewPopup::UsesFirstSubmit()) << "the main title";
    struct Case {
        int stars;
        bool suggestion;
    } cases[] = {{4, false}, {3, false}, {2, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Drops the events of the previous case, so the count of one prompt below belongs to this
        // case alone.
        data.events.clear();
        KVReviewPopup* w = OpenPopup();
        ASSERT_NE(w, nullptr);
        // The table counts stars from one while the array is zero-based, so a rating of 4 taps
        // index 3.
        ASSERT_TRUE(Tapped(*w->stars[c.stars - 1]));
        ASSERT_TRUE(Tapped(*w->submitButton));
        Step();
        EXPECT_EQ(TextOf(w->titleText), "THANK YOU!");
        EXPECT_EQ(Shown(w->suggestionOnlyGroup), c.suggestion);
        EXPECT_EQ(Shown(w->feedbackThanks), !c.suggestion) << "thanks at once, not from a rating";
        EXPECT_FALSE(Shown(w->feedbackChoiceSection));
        const auto prompts = Prompts();
        ASSERT_EQ(prompts.size(), 1u) << "the first variant tracks at once";
        EXPECT_EQ(prompts[0]["Rating"], c.stars);
        EXPECT_EQ(prompts[0]["Feedback"], "None");
        if (c.stars == 3) {
            ASSERT_NO_FATAL_FAILURE(Shot("05-feedback-thanks"));
        }
        if (c.stars == 1) {
            ASSERT_NO_FATAL_FAILURE(Shot("06-suggestion-only"));
        }
        engine::Ref<KVReviewPopup> window(w);
        // Each case leaves by the button of the section it landed in: ratings of 1 and 2 decline
        // the suggestion, 3 and 4 continue from the thanks. Either way the window must be gone
        // before the next case opens one.
        ASSERT_TRUE(Tapped(c.suggestion ? *w->declineFeedbackButton : *w->continueButton));
        RunFor(0.6);
        EXPECT_TRUE(!window || !window->gameObject().activeInHierarchy());
        EXPECT_EQ(Prompts().size(), 1u) << "closing after a rating records no decline";
        EXPECT_FALSE(KVReviewManager::DeclinedReview());
    }
}

TEST_F(ReviewPopupTest, FeedbackOpensSupportUnlessThePlayerIsATroll) {
    SupportReady();
    for (bool troll : {false, true}) {
        SCOPED_TRACE(troll);
        App::player->isTroll = troll;
        // Opened screens accumulate over the loop, so each pass compares with its own starting
        // count. The troll's pass starts with the first player's conversation already in the list
        // and must add nothing to it.
        const int before = SupportScreens();
        KVReviewPopup* w = OpenPopup();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Tapped(*w->stars[0]));
        ASSERT_TRUE(Tapped(*w->submitButton));
        ASSERT_TRUE(Tapped(*w->giveFeedbackButton));
        Step();
        EXPECT_FALSE(Shown(w->suggestionOnlyGroup));
        // Both players see the same thanks. The only difference this test expects is whether a
        // support conversation opened.
        EXPECT_TRUE(Shown(w->feedbackThanks));
        EXPECT_TRUE(Shown(w->feedbackThanksCloseButton));
        EXPECT_FALSE(Shown(w->closeButton));
        EXPECT_EQ(SupportScreens() - before, troll ? 0 : 1);
        if (!troll) {
            EXPECT_EQ(platform::Platform::Current()->Support()->Screens().back().kind, "conversation");
            ASSERT_NO_FATAL_FAILURE(Shot("07-feedback-sent"));
        }
        // The ordinary close button is hidden by now, so the thanks' own button is the way out
        // before the next pass.
        ASSERT_TRUE(Tapped(*w->feedbackThanksCloseButton));
        RunFor(0.6);
    }
}

// ---- a title with the second variant ----

class ReviewChoicesTest : public ReviewPopupTest {
protected:
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Ombrisa; }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. It returns null
    // when no window opened, so callers have to check the pointer before using it.
    KVReviewPopup* SubmitThreeStars() {
        KVReviewPopup* w = OpenPopup();
        if (!w) return nullptr;
        EXPECT_TRUE(Tapped(*w->stars[2]));
        EXPECT_TRUE(Tapped(*w->submitButton));
        Step();
        return w;
    }
};

TEST_F(ReviewChoicesTest, TheChoicesFollowSubscriptionsTrialAndPurchases) {
    ASSERT_FALSE(KVReviewPopup::UsesFirstSubmit());
    struct Case {
        const char* name;
        bool subscriptions, trial;
        int purchases;
        // The rows follow from three inputs. Less ads needs subscriptions and no purchase, bonus
        // coins needs subscriptions and an unused trial, and the choices appear if either holds;
        // otherwise only the suggestion group does. A buyer with a trial thus gets bonus coins but
        // not less ads, and a buyer without one gets the suggestion group.
        bool choices, lessAds, bonusCoins, suggestionOnly;
    } cases[] = {
        {"new player, trial", true, true, 0, true, true, true, false},
        {"buyer, trial", true, true, 2, true, false, true, false},
        {"new player, no trial", true, false, 0, true, true, false, false},
        {"buyer, no trial", true, false, 1, false, false, false, true},
        {"no subscriptions", false, true, 0, false, false, false, true},
    };
    // Created once for all rows, because the trial offer depends on a manager being present.
    engine::GameObject::Create("Subscriptions")->AddComponent<KVSubscriptionManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meta->subscriptions = c.subscriptions;
        // A count of zero means the trial is still available; one used trial takes the bonus coins
        // away.
        App::player->Properties().numTrialSubs = c.trial ? 0 : 1;
        App::player->num_purchase = c.purchases;
        data.events.clear();
        KVReviewPopup* w = SubmitThreeStars();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(TextOf(w->titleText), "THANK YOU!");
        EXPECT_EQ(Shown(w->feedbackChoiceSection), c.choices);
        EXPECT_EQ(Shown(w->lessAdsSubSection), c.lessAds);
        EXPECT_EQ(Shown(w->bonusCoinsSubSection), c.bonusCoins);
        EXPECT_EQ(Shown(w->giveSuggestionSubSection), c.choices);
        EXPECT_EQ(Shown(w->suggestionOnlyGroup), c.suggestionOnly);
        if (c.choices) {
            EXPECT_EQ(TextOf(w->feedbackText), "Could you provide some additional information about your feedback?");
        }
        EXPECT_TRUE(Prompts().empty()) << "the choice is tracked, not the rating";
        if (c.purchases == 0 && c.trial && c.subscriptions) {
            ASSERT_NO_FATAL_FAILURE(Shot("08-choices"));
        }
        engine::Ref<KVReviewPopup> window(w);
        w->Close();
        RunFor(0.6);
        EXPECT_TRUE(!window || !window->gameObject().activeInHierarchy());
    }
}

TEST_F(ReviewChoicesTest, LessAdsGivesThreeDaysFromNowWhenThePeriodEnded) {
    // An end date in the past tells the two ways of counting apart: adding three days to it would
    // give one day ago, while the gift has to run three days from now.
    AdsManager::SetAdsWatchedCooldownEnd(Now().AddDays(-4));
    KVReviewPopup* w = SubmitThreeStars();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Shown(w->lessAdsSubSection));
    const DateTime before = Now();
    ASSERT_TRUE(Tapped(*w->lessAdsButton));
    Step();
    EXPECT_FALSE(Shown(w->feedbackChoiceSection));
    EXPECT_TRUE(Shown(w->noAdsGift));
    EXPECT_EQ(TextOf(w->noAdsGiftText), "We’d like to give you 3 days with no ads on us!");
    EXPECT_NEAR((AdsManager::AdsWatchedCooldownEnd() - before).TotalDays(), 3.0, 1e-3);
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]["Rating"], 3);
    EXPECT_EQ(prompts[0]["Feedback"], "Too Many Ads");
    ASSERT_NO_FATAL_FAILURE(Shot("09-no-ads-gift"));
    engine::Ref<KVReviewPopup> window(w);
    ASSERT_TRUE(Tapped(*w->noAdsGiftButton));
    RunFor(0.6);
    EXPECT_TRUE(!window || !window->gameObject().activeInHierarchy());
}

TEST_F(ReviewChoicesTest, NotEnoughCoinsWithoutASubscriptionManagerShowsItsTextAndOpensNothing) {
    meta->subscriptions = true;
    // A trial needs the manager; without one the choices fall to the table's third row.
    KVReviewPopup* w = SubmitThreeStars();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(Shown(w->bonusCoinsSubSection));
    // Called directly because its section is hidden here and cannot be tapped. The handler must
    // still track the choice and show the gift text, without opening a subscription window.
    w->OnClickNotEnoughCoins();
    RunFor(0.6);
    EXPECT_TRUE(Shown(w->freeTrialGift));
    EXPECT_EQ(TextOf(w->freeTrialGiftText),
              "We’d like to give you 3 days with the Vavede Zarade. Enjoy the extra coins!");
    EXPECT_EQ(Showing<KVSubscriptionPopup>(), nullptr);
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]["Feedback"], "Not enough Coins");
    ASSERT_NO_FATAL_FAILURE(Shot("10-free-trial-gift"));
}

TEST_F(ReviewChoicesTest, SomethingElseTracksOtherAndOpensSupport) {
    KVReviewPopup* w = SubmitThreeStars();
    ASSERT_NE(w, nullptr);
    // Support is set up after the window opened but before the tap, which is when the conversation
    // is requested.
    SupportReady();
    const int before = SupportScreens();
    ASSERT_TRUE(Tapped(*w->otherSuggestionButton));
    Step();
    EXPECT_FALSE(Shown(w->feedbackChoiceSection));
    EXPECT_TRUE(Shown(w->feedbackThanks));
    EXPECT_EQ(SupportScreens() - before, 1);
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]["Feedback"], "Other");
}

// The title that records a decline on every close; its switches come from
// the main title's content, which is all the window reads of it.
class ReviewDeclineTitleTest : public ReviewPopupTest {
protected:
    void SetUp() override {
        ReviewPopupTest::SetUp();
        // Switched after the base setup, so only the current game differs from the main title's
        // environment.
        App::SetGame(Kavelin::GameNames::Hemplow);
    }
};

TEST_F(ReviewDeclineTitleTest, ClosingAfterARatingStillRecordsADecline) {
    KVReviewPopup* w = OpenPopup();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Tapped(*w->stars[3]));
    ASSERT_TRUE(Tapped(*w->submitButton));
    Step();
    const DateTime before = Now();
    w->Close();
    RunFor(0.6);
    EXPECT_TRUE(KVReviewManager::DeclinedReview());
    EXPECT_NEAR((KVReviewManager::NextReviewTime() - before).TotalDays(), 1.0, 1e-3);
    const auto prompts = Prompts();
    // The first entry is the submitted four-star rating and the second the decline from closing.
    // The decline carries -1 even though a star was tapped, and it starts the one-day wait again.
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1]["Rating"], -1);
}

}  // namespace
}  // namespace review_test
