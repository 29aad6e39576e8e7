// The daily bonus popup and the lobby button through taps on their real
// templates in the guess-the-answers title: the boxes that do nothing, the
// random open box, the pick-another video while it loads, when none is there
// and when it is watched (the extra box paid from its own source), the
// countdown, and the lobby button's visibility, texts and tap.
#include "tests/engagement/DailyBonusFixture.h"

#include "engagement/HBDailyBonusButton.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/currency/GiftRewardUI.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace daily_bonus_test {
namespace {

using S = DailyBonusUIState;

std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

// Which boxes show open (tinted and with the open sprite).
std::vector<bool> OpenBoxes(const KVDailyBonusPopup& popup) {
    // A box counts as open when both the sprite and the tint match. One without the other gives
    // false, so a half-applied redraw is reported as closed.
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) {
        const engine::Image* image = popup.Box(i)->GetComponent<engine::Image>();
        out.push_back(image->spriteName() == popup.openBoxSp && image->color() == popup.rewardDisabledColor);
    }
    return out;
}

// ---- the popup ----

class DailyBonusPopupTest : public DailyBonusTest {
protected:
    void SetUp() override {
        // The flag goes in before the base SetUp runs, so it is already set while the base fixture
        // builds itself; ads are opened once that fixture exists.
        withAdWrapper = true;
        DailyBonusTest::SetUp();
        hbtest::OpenAds();
    }
    // The wrapper through its start-up: a video ready unless loads are held or fail.
    void StartAds() { RunFor(8.5); }
    // The popup in `state` with the given box recorded open (-1: none).
    KVDailyBonusPopup* OpenIn(S state, int openBox = -1) {
        // Opening chooses a state of its own and may record a random open box, so the popup is
        // opened first and both are overwritten afterwards. A failed open returns null for the
        // caller to assert on.
        KVDailyBonusPopup* popup = ForceOpen();
        if (!popup) return nullptr;
        manager->SetBonusUIstate(state);
        manager->revealedRewardInfo.reset();
        if (openBox >= 0) {
            // A fresh record replaces whatever opening left behind. With openBox at -1 the record
            // stays null, which means no box is open.
            manager->revealedRewardInfo = std::make_shared<DailyBonusRevealedRewardInfo>();
            manager->revealedRewardInfo->revealedReward = openBox;
        }
        // State and record were written straight to the manager, so the popup has to be redrawn by
        // hand to match them.
        popup->UpdateDailyBonusUI();
        Step();
        return popup;
    }
    // Taps through the gift popup: its box, then the reveal until it closes.
    ::testing::AssertionResult CollectGift() {
        KVGiftRewardPopup* gift = AwaitGift();
        if (!gift) return ::testing::AssertionFailure() << "no gift popup";
        // The gift popup can be destroyed while the wait below runs. The Ref then tests false,
        // where the raw pointer would dangle.
        engine::Ref<KVGiftRewardPopup> held(gift);
        if (auto tap = Tapped(gift->closedGiftBox); !tap) return tap;
        // Destroyed and merely deactivated both count as closed.
        if (!RunUntil([&] { return !held || !held->gameObject().activeInHierarchy(); }, 15))
            return ::testing::AssertionFailure() << "the gift popup stays";
        return ::testing::AssertionSuccess();
    }
};

// Each case records box 0 or box 1 as open and then taps box 2, so the tap always lands on a box
// that is not the recorded one. Record, state and credits must all come out unchanged.
TEST_F(DailyBonusPopupTest, BoxTapsDoNothingOutsideThePickStatesOrWithABoxOpen) {
    StartAds();
    NotReady();
    struct Case {
        const char* name;
        S state;
        int openBox;
    };
    // The first three rows are refused because of their state. The last uses DEFAULT, where
    // picking is otherwise allowed, so there it is the recorded box that must stop the tap.
    const Case cases[] = {
        {"pick another", S::PICK_ANOTHER, 0},
        {"force continue", S::FORCE_CONTINUE, 0},
        {"first-use reward", S::FTUX_REWARD, 0},
        {"a box already open", S::DEFAULT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVDailyBonusPopup* popup = OpenIn(c.state, c.openBox);
        ASSERT_NE(popup, nullptr);
        if (c.state == S::FTUX_REWARD) {
            // The first-use layout: its own text and continue, no second one of the group.
            EXPECT_EQ(Text(popup->pickARewardText), "RETURN TOMORROW TO\nCLAIM YOUR NEXT REWARD!");
            EXPECT_TRUE(Shown(popup->buttonContinue));
            EXPECT_FALSE(Shown(popup->pickAnotherContinueButton));
            EXPECT_FALSE(Shown(popup->pickAnotherCaption));
            EXPECT_FALSE(Shown(popup->pickAnotherButton));
            hbtest::SaveScreenshot(engine(), "daily-bonus/popup-first-use-reward");
        }
        // Holding the old pointer lets the test tell a replaced record from a kept one; the check
        // on revealedReward then catches a record changed in place.
        const std::shared_ptr<DailyBonusRevealedRewardInfo> before = manager->revealedRewardInfo;
        (void)Tapped(popup->Box(2)->gameObject());
        // The tap's result is discarded because a disabled box may not accept it. Calling the
        // handler directly makes sure its own check is exercised too.
        popup->OnRewardButtonClick(popup->Box(2)->gameObject());
        RunFor(0.6);
        EXPECT_EQ(Gift(), nullptr);
        EXPECT_EQ(Popup(), popup) << "the popup stays";
        EXPECT_EQ(manager->revealedRewardInfo, before);
        EXPECT_EQ(manager->revealedRewardInfo->revealedReward, c.openBox);
        EXPECT_EQ(manager->bonusUIstate(), c.state);
        EXPECT_EQ(ThePlayer().credits, engine::Decimal(200));
        // Closed before the next case so that ForceOpen starts without this popup on screen.
        popup->ClosePopup();
        RunFor(0.6);
    }
}

// At exactly dbFtuxLevel with the bonus ready, opening enters FTUX_SHOW. The flow then runs box
// tap, gift popup, credit, and the daily popup again in FTUX_REWARD.
TEST_F(DailyBonusPopupTest, TheFirstUseDayOpensTheFirstUseGiftFromAnyBox) {
    StartAds();
    Ready();
    ThePlayer().SetLevel(Econ().dbFtuxLevel);
    KVDailyBonusPopup* popup = ForceOpen();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(manager->bonusUIstate(), S::FTUX_SHOW);
    EXPECT_EQ(Text(popup->pickARewardText), "DAILY REWARD UNLOCKED!\n\nTAP A BOX TO CLAIM\nYOUR PRIZE!");
    EXPECT_FALSE(Shown(popup->timerGroup));
    EXPECT_FALSE(Shown(popup->pickAnotherGroup));
    hbtest::SaveScreenshot(engine(), "daily-bonus/popup-first-use");
    ASSERT_TRUE(Tapped(popup->Box(0)->gameObject()));
    KVGiftRewardPopup* gift = AwaitGift();
    ASSERT_NE(gift, nullptr);
    engine::Ref<KVGiftRewardPopup> held(gift);
    ASSERT_TRUE(Tapped(gift->closedGiftBox));
    // The credit is already there right after the gift box is tapped, before the gift popup
    // closes. The player starts at 200, so the total is 200 plus dbFtuxCr.
    EXPECT_EQ(ThePlayer().credits, engine::Decimal(200 + Econ().dbFtuxCr));
    ASSERT_EQ(CoinCredits().size(), 1u);
    EXPECT_EQ(CoinCredits()[0].first, "Daily Bonus Reward FTUX");
    ASSERT_TRUE(RunUntil([&] { return !held || !held->gameObject().activeInHierarchy(); }, 15));
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 5));
    RunFor(0.6);
    EXPECT_EQ(manager->bonusUIstate(), S::FTUX_REWARD);
    EXPECT_TRUE(Shown(Popup()->buttonContinue));
    // The first-use day offers nothing after the popup.
    ASSERT_TRUE(Tapped(Popup()->buttonContinue));
    RunFor(0.6);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Showing<MXRWindow>(), nullptr) << "no post-bonus offer";
}

TEST_F(DailyBonusPopupTest, ReopeningInPickAnotherWithoutARecordShowsARandomBoxOpen) {
    StartAds();
    NotReady();
    // The second pass expects box 0 although the first one left box 2 recorded, so a ForceOpen
    // must not carry over the earlier record.
    for (int pick : {2, 0}) {
        SCOPED_TRACE(pick);
        UseDraws();
        // Queued before opening, because the open box is drawn while the popup opens.
        draws.Queue(pick, 3);
        KVDailyBonusPopup* popup = ForceOpen();
        ASSERT_NE(popup, nullptr);
        // The scripted draws are needed just for that opening, so they are detached before
        // anything else asks for a random number.
        engine::Random::SetShared(nullptr);
        EXPECT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
        ASSERT_NE(manager->revealedRewardInfo, nullptr);
        EXPECT_EQ(manager->revealedRewardInfo->revealedReward, pick);
        // For pick 2 this gives false, false, true: one open box and the other two closed.
        std::vector<bool> expected(3, false);
        expected[pick] = true;
        EXPECT_EQ(OpenBoxes(*popup), expected);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(popup->Box(i)->interactable());
        EXPECT_TRUE(Shown(popup->pickAnotherButton));
        EXPECT_TRUE(Shown(popup->timerGroup));
        EXPECT_FALSE(Shown(popup->pickARewardText));
        EXPECT_FALSE(Shown(popup->closeButton));
        hbtest::SaveScreenshot(engine(), "daily-bonus/popup-pick-another");
        ASSERT_TRUE(Tapped(popup->pickAnotherContinueButton));
        RunFor(0.6);
        EXPECT_EQ(Popup(), nullptr) << "CONTINUE closes";
        // Opened again as the gift popup's close does: the record stays.
        MetaGameBehavior::Current().ShowDailyBonusPopup(true);
        // No draw was queued for this opening, so the same box showing open comes from the kept
        // record.
        ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 3));
        RunFor(0.6);
        EXPECT_EQ(OpenBoxes(*Popup()), expected);
        Popup()->ClosePopup();
        RunFor(0.6);
    }
}

TEST_F(DailyBonusPopupTest, WatchVideoWaitsForALoadingVideoAndKeepsWaitingAfterAFailedLoad) {
    // Set before the wrapper starts, so its first load stays pending and the popup opens with no
    // video ready.
    Mediation().SetLoadCompletion(platform::Completion::Held);
    StartAds();
    NotReady();
    KVDailyBonusPopup* popup = ForceOpen();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
    EXPECT_TRUE(Shown(popup->pickAnotherButton));
    EXPECT_FALSE(popup->pickAnotherButton->interactable());
    EXPECT_TRUE(Shown(popup->loadingVideoAnimation));
    EXPECT_FALSE(Shown(popup->watchVideoSprite));
    EXPECT_TRUE(popup->ListeningForVideo());
    hbtest::SaveScreenshot(engine(), "daily-bonus/popup-video-loading");

    // A failed load: still waiting.
    Mediation().SetFill(platform::AdKind::Rewarded, false);
    // With fill switched off, releasing the held load makes it fail instead of delivering a video.
    Mediation().ReleaseLoads();
    Step(3);
    EXPECT_FALSE(popup->pickAnotherButton->interactable());
    EXPECT_TRUE(Shown(popup->loadingVideoAnimation));
    EXPECT_TRUE(popup->ListeningForVideo());

    // The wrapper loads again; this one arrives.
    Mediation().SetFill(platform::AdKind::Rewarded, true);
    // Loads are still held, so a count above zero proves the wrapper asked again after the
    // failure. Releasing before that would have nothing to complete.
    ASSERT_TRUE(RunUntil([] { return Mediation().HeldLoads() > 0; }, 15)) << "no second load";
    Mediation().ReleaseLoads();
    Step(3);
    EXPECT_TRUE(popup->pickAnotherButton->interactable());
    EXPECT_FALSE(Shown(popup->loadingVideoAnimation));
    EXPECT_TRUE(Shown(popup->watchVideoSprite));
    // Listening ends once the video has arrived and the button is enabled.
    EXPECT_FALSE(popup->ListeningForVideo());
}

TEST_F(DailyBonusPopupTest, NoVideoOpensTheMessageAndTryAgainWithAVideoKeepsTheExtraPick) {
    StartAds();
    NotReady();
    KVDailyBonusPopup* popup = ForceOpen();
    ASSERT_NE(popup, nullptr);
    // The popup must be drawn with a video ready: the button is then enabled, and it is the later
    // tap that discovers the video has gone.
    ASSERT_TRUE(popup->pickAnotherButton->interactable());
    // The ready video goes (shown elsewhere and skipped); the next load is held.
    Mediation().SetLoadCompletion(platform::Completion::Held);
    // Holding the show lets the test end it as Skipped by hand. Loads were held first, so the load
    // that follows this show cannot refill the slot.
    Mediation().SetShowCompletion(platform::Completion::Held);
    Mediation().ShowAd(platform::AdKind::Rewarded, ApplovinMaxPlugin::rewardedAdUnitId);
    Step(2);
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
    // Back to immediate, so the video watched through TRY AGAIN finishes without help from the
    // test.
    Mediation().SetShowCompletion(platform::Completion::Immediate);
    Step(2);
    // The tap closes this popup, so the later check goes through a Ref that survives its
    // destruction.
    engine::Ref<KVDailyBonusPopup> held(popup);

    ASSERT_TRUE(TappedNetworked(popup->pickAnotherButton->gameObject()));
    RunFor(0.6);
    KVMessagePopup* message = Showing<KVMessagePopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Text(message->title), "NO VIDEO AVAILABLE");
    EXPECT_EQ(Text(message->message), "No Rewarded Video Available.");
    // Checked first because the lines below index entries 0 and 1.
    ASSERT_GE(message->response_buttons.size(), 2u);
    EXPECT_TRUE(Shown(message->response_buttons[0]));
    EXPECT_EQ(Text(message->response_buttons_text[0]), "TRY AGAIN");
    EXPECT_FALSE(Shown(message->response_buttons[1]));
    EXPECT_TRUE(Shown(message->close_button));
    EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy()) << "the daily bonus popup closed";
    EXPECT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
    hbtest::SaveScreenshot(engine(), "daily-bonus/no-video");

    // A video is there by the retry: it is watched and the extra pick opens the popup again.
    Mediation().ReleaseLoads();
    // The steps let the released load reach the wrapper before TRY AGAIN asks for a video.
    Step(3);
    ASSERT_TRUE(Tapped(message->response_buttons[0]));
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 5)) << "the watched video reopens the popup";
    RunFor(0.6);
    EXPECT_EQ(manager->bonusUIstate(), S::EXTRA_REWARD);
    EXPECT_EQ(manager->revealedRewardInfo, nullptr);
    // Two shows: the skipped one the test started itself, and the one watched after TRY AGAIN.
    EXPECT_EQ(Mediation().CountCalls("ShowAd Rewarded"), 2);
    EXPECT_TRUE(Popup()->Box(0)->interactable());
    EXPECT_FALSE(Shown(Popup()->pickAnotherGroup));
}

TEST_F(DailyBonusPopupTest, AWatchedVideoOffersAnotherBoxPaidAsPickAnother) {
    StartAds();
    NotReady();
    ThePlayer().credits = 200;
    KVDailyBonusPopup* popup = ForceOpen();
    ASSERT_NE(popup, nullptr);
    // The open box was drawn at random, so it is read here and the later pick is worked out from
    // it.
    const int openBefore = manager->revealedRewardInfo->revealedReward;
    ASSERT_TRUE(TappedNetworked(popup->pickAnotherButton->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return manager->bonusUIstate() == S::EXTRA_REWARD; }, 5));
    Step(2);
    EXPECT_TRUE(manager->playingVideo == false);
    // The same pointer is expected: with the video watched straight from the popup, it is not
    // closed and reopened as it is on the TRY AGAIN path.
    EXPECT_EQ(Popup(), popup) << "redrawn in place";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(popup->Box(i)->interactable()) << i;
    EXPECT_EQ(OpenBoxes(*popup), std::vector<bool>(3, false)) << "box " << openBefore << " closed again";
    EXPECT_EQ(Text(popup->pickARewardText), "<size=80>PICK A REWARD!</size>");
    EXPECT_FALSE(Shown(popup->timerGroup));
    hbtest::SaveScreenshot(engine(), "daily-bonus/popup-extra-reward");

    // The next box round, so never the one open before: 0 gives 1, and 2 gives 0.
    const int box = (openBefore + 1) % 3;
    ASSERT_TRUE(Tapped(popup->Box(box)->gameObject()));
    ASSERT_TRUE(CollectGift());
    const auto credits = CoinCredits();
    // Exactly one credit, under the video's source name, so the extra box is not also paid as an
    // ordinary daily bonus.
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].first, "ad_seen_rewarded_pick_another_db");
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 5)) << "the popup returns";
    RunFor(0.6);
    EXPECT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
    std::vector<bool> expected(3, false);
    expected[box] = true;
    EXPECT_EQ(OpenBoxes(*Popup()), expected);
    EXPECT_TRUE(tracked.Named(KVDailyBonusManager::kEventName).empty()) << "the extra gift is no daily bonus";
}

TEST_F(DailyBonusPopupTest, TheCountdownNeverShowsANegativePart) {
    struct Case {
        engine::TimeSpan left;
        const char* text;
    };
    // A negative span must become zero as a whole, not part by part: minus one minute and thirty
    // seconds reads 00:00:00, and so does minus half a second.
    const Case cases[] = {
        {engine::TimeSpan(23, 59, 59), "23:59:59"}, {engine::TimeSpan(1, 2, 3), "01:02:03"},
        {engine::TimeSpan::Zero, "00:00:00"},       {engine::TimeSpan::FromSeconds(-0.5), "00:00:00"},
        {engine::TimeSpan(0, -1, -30), "00:00:00"}, {engine::TimeSpan(-5, 0, 0), "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(KVDailyBonusManager::FormatCountdown(c.left), c.text);

    // On screen: the last second runs out while the popup shows the collected layout.
    StartAds();
    // 2.0 / 3600 hours is two seconds, so the bonus becomes ready two seconds after this point.
    CollectedHoursAgo(24 - 2.0 / 3600);
    KVDailyBonusPopup* popup = ForceOpen();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
    EXPECT_EQ(Text(popup->timerText).substr(0, 6), "00:00:");
    // 240 single steps carry the clock past the two seconds left. Checking after each one catches
    // a minus sign that shows for a single frame at the crossing.
    for (int i = 0; i < 4 * 60; ++i) {
        Step(1);
        ASSERT_EQ(Text(popup->timerText).find('-'), std::string::npos) << Text(popup->timerText);
    }
    EXPECT_EQ(manager->bonusUIstate(), S::DEFAULT) << "the ready bonus redraws the pick layout";
    // Becoming ready also drops the recorded box; while one is recorded, taps on the boxes are
    // refused.
    EXPECT_EQ(manager->revealedRewardInfo, nullptr);
    EXPECT_TRUE(popup->Box(0)->interactable());
}

// ---- the lobby button ----

class DailyBonusButtonTest : public DailyBonusTest {
protected:
    HBDailyBonusButton* Place() {
        engine::GameObject* go = engine::Templates::Instantiate(HBDailyBonusButton::kTemplatePath, &canvas->transform());
        if (!go) return nullptr;
        go->SetName("DailyBonusButton");
        // The steps let the new button run its first updates, where it decides whether to show,
        // before a test looks at it.
        Step(2);
        return go->GetComponent<HBDailyBonusButton>();
    }
    // A missing canvas group gives -1, which matches neither the invisible 0 nor the visible 1 the
    // tests compare with.
    static float Alpha(HBDailyBonusButton& b) { return b.canvasGroup ? b.canvasGroup->alpha() : -1; }
    static bool Usable(HBDailyBonusButton& b) { return b.canvasGroup && b.canvasGroup->interactable(); }
    // Past the button's frame-skipping update.
    void Tick() { Step(35); }
};

// One level short of dbFtuxLevel the whole object is deactivated, unlike the ready case below,
// where it stays active with alpha 0.
TEST_F(DailyBonusButtonTest, BelowTheFirstUseLevelItHidesItself) {
    ThePlayer().SetLevel(Econ().dbFtuxLevel - 1);
    HBDailyBonusButton* button = Place();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(DailyBonusButtonTest, CreatedWhileReadyItStaysInvisibleReadingReady) {
    Ready();
    HBDailyBonusButton* button = Place();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_EQ(Alpha(*button), 0);
    EXPECT_FALSE(Usable(*button));
    // The text is refreshed by an update that skips frames, so enough steps must pass before it is
    // read.
    Tick();
    EXPECT_EQ(Text(button->timerText), "READY");
    EXPECT_EQ(Alpha(*button), 0) << "a ready bonus does not bring it back";
}

TEST_F(DailyBonusButtonTest, ItCountsDownThenReadsReadyAndATapForcesThePopupOpen) {
    // Three seconds remain, enough for the button to be seen counting down before the bonus
    // becomes ready.
    CollectedHoursAgo(24 - 3.0 / 3600);
    HBDailyBonusButton* button = Place();
    ASSERT_NE(button, nullptr);
    Tick();
    EXPECT_EQ(Alpha(*button), 1);
    EXPECT_TRUE(Usable(*button));
    // Just the prefix is compared, since the last digit depends on how many steps have already
    // run.
    EXPECT_EQ(Text(button->timerText).substr(0, 7), "00:00:0");
    hbtest::SaveScreenshot(engine(), "daily-bonus/lobby-button-countdown");
    // Four seconds outlast the three remaining, and the Tick after it gives the button an update
    // in which to read the ready state.
    RunFor(4);
    Tick();
    EXPECT_EQ(Text(button->timerText), "READY");
    // Compare the button created while ready, which stays at alpha 0: one already visible keeps
    // its alpha when the bonus becomes ready.
    EXPECT_EQ(Alpha(*button), 1) << "shown since the collection";

    // Collected again and seen this run: only the button opens it now.
    NotReady();
    Videos(false);
    // With the bonus seen this session the unforced call is refused, so the popup that appears
    // after the tap must come from a forced open.
    manager->hasSeenThisSession = true;
    EXPECT_FALSE(manager->TryShowDailyBonus(false));
    ASSERT_TRUE(Tapped(button->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 3));
    // With videos off there is no extra pick to offer, so opening a collected bonus lands here
    // instead of in PICK_ANOTHER.
    EXPECT_EQ(manager->bonusUIstate(), S::FORCE_CONTINUE);
}

}  // namespace
}  // namespace daily_bonus_test
