// The free-video windows on the lobby stage: the coin reward of each payer
// class, the struck-out amount after a daily bonus, the countdown at the
// daily cap, the three sorry causes, the gem and low-gems forms, collecting
// without a known source, closing, and one video paying one screen only.
#include "tests/services/ads/AdWindowsFixture.h"

#include "core/persistence/CurrencyController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/LineGraphic.h"
#include "framework/economy/GameEcon.h"
#include "services/KVRewardedVideoUI.h"
#include "services/TriviaFeatureSettings.h"
#include "core/util/WidgetStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace ad_windows_test {
namespace {

// Takes the free-video windows through their whole course: opening an offer, watching a held
// video, collecting and closing, with the capped, sorry and low-gems forms besides. The reward
// amounts and the daily-bonus flag are static and outlive a window, so SetUp saves the two payer
// rewards and TearDown puts the shared values back. StartVideo leaves a video open, and the test
// then decides with VideoEnds whether it counted. The window's panels, texts and tags are compared
// with the player's balance and the tracked awards.
class FreeHintPopup : public AdWindowsTest {
protected:
    void SetUp() override {
        AdWindowsTest::SetUp();
        oneTime = TriviaFeatureSettings::oneTimePurchaserVidReward;
        repeat = TriviaFeatureSettings::repeatPurchaserVidReward;
    }
    void TearDown() override {
        TriviaFeatureSettings::oneTimePurchaserVidReward = oneTime;
        TriviaFeatureSettings::repeatPurchaserVidReward = repeat;
        // Unlike the two payer rewards, the gem reward is not saved in SetUp but set back to the
        // literal 15. If the default changes, this line has to change with it, or later tests will
        // run with the old amount.
        TriviaFeatureSettings::rewardedVideoGemReward = 15;
        KVFreeHintPopup::dailyCollected = false;
        AdWindowsTest::TearDown();
    }
    // Starts a video from the popup as its watch button does, held by the stand-in.
    ::testing::AssertionResult StartVideo(KVFreeHintPopup& popup) {
        // Held keeps the video open until the test ends it, so this must be set before the click.
        // The result names the step that failed: no video loaded in time, or the click started
        // none.
        Mediation().SetShowCompletion(platform::Completion::Held);
        if (!RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15))
            return ::testing::AssertionFailure() << "no video loaded";
        popup.OnFreeHintClick(true);
        if (!popup.VideoUnderWay()) return ::testing::AssertionFailure() << "the popup started no video";
        return ::testing::AssertionSuccess();
    }
    engine::Decimal oneTime, repeat;
};

TEST_F(FreeHintPopup, EachPayerClassGetsItsCoinsAndCollectingCreditsThemOnce) {
    UseBaseTemplate();
    // The two amounts differ from each other and from the 25 of a player without purchases, so a
    // reward taken from the wrong class shows up. Two and seven purchases must both give 60, since
    // the repeat class has no upper end.
    TriviaFeatureSettings::oneTimePurchaserVidReward = 40;
    TriviaFeatureSettings::repeatPurchaserVidReward = 60;
    struct Case {
        int purchases;
        int coins;
    };
    for (const Case c : {Case{0, 25}, Case{1, 40}, Case{2, 60}, Case{7, 60}}) {
        SCOPED_TRACE(c.purchases);
        Open(20, c.purchases);
        KVFreeHintPopup* popup = OpenFreeHint(AdEntryTag::rewarded_popup_button, "ad_seen_rewarded_video_button",
                                              CurrencyRewardType::Coins);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(dynamic_cast<KVRewardedVideoPopup*>(popup), nullptr) << "the base template";
        EXPECT_EQ(popup->reward, engine::Decimal(c.coins));
        EXPECT_EQ(Text(popup->desc_text),
                  "Watch a quick video to receive " + std::to_string(c.coins) + " FREE COINS!");
        EXPECT_EQ(Text(popup->coin_amount), std::to_string(c.coins));
        EXPECT_TRUE(Active(popup->group_start));
        EXPECT_FALSE(Active(popup->group_success));
        EXPECT_FALSE(popup->strikeoutLine->enabled()) << "no bonus without a daily reward";

        ASSERT_TRUE(StartVideo(*popup));
        VideoEnds(true);
        Step(2);
        ASSERT_TRUE(Active(popup->group_success));
        EXPECT_FALSE(Active(popup->group_start));
        // The balance is read after the video has ended and right before the tap, so the
        // difference is what collecting paid. With one purchase, for example, it must rise by
        // exactly 40.
        const engine::Decimal before = ThePlayer().credits;
        ASSERT_TRUE(Tap(popup->Button_CollectHint->gameObject()));
        EXPECT_EQ(ThePlayer().credits, before + engine::Decimal(c.coins));
        // The button goes dead as soon as the reward is credited, so a second tap during the coin
        // animation cannot pay again.
        EXPECT_FALSE(popup->Button_CollectHint->interactable());
        const auto paid = Awards("Free Coins", "ad_seen_rewarded_video_button");
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0].value("Base Reward", 0.0), double(c.coins));
        // The coins land, then the offer is back.
        engine::Ref<KVFreeHintPopup> held(popup);
        // The window could be destroyed while the frames run, so the condition tests the Ref
        // before it reads a member through it.
        ASSERT_TRUE(RunUntil([&] { return held && Active(held->group_start); }, 10));
        EXPECT_EQ(ThePlayer().credits, before + engine::Decimal(c.coins)) << "paid once";
        // Awards searches the recorded events. Without clearing them, the next payer class would
        // find this one's award too, and the check for exactly one would fail.
        tracked.events.clear();
        popup->Close(false);
        RunFor(1);
    }
}

TEST_F(FreeHintPopup, AfterADailyBonusTheBonusIsOfferedOverTheStruckOutAmountOnce) {
    UseBaseTemplate();
    Open();
    // The flag is set before the window opens because the set-up reads it and clears it. Set
    // afterwards, it would leave this window on the regular offer of 25.
    KVFreeHintPopup::dailyCollected = true;
    KVFreeHintPopup* popup = OpenFreeHint(AdEntryTag::rewarded_popup_auto, "ad_seen_rewarded_video_auto",
                                          CurrencyRewardType::Coins);
    ASSERT_NE(popup, nullptr);
    Step(2);
    const engine::Decimal bonus = App::getGameEcon()->videoAdRewardBonusCollect;
    // The sentence shows 25 struck out beside the bonus, so the offer makes sense only when the
    // bonus is the larger amount.
    ASSERT_GT(bonus, engine::Decimal(25));
    // The window was opened with the auto tag, but the bonus puts its own tag and event in their
    // place. The award is later looked up under that event, and the last part of the test checks
    // that the opening tag comes back.
    EXPECT_EQ(popup->currTag, AdEntryTag::rewarded_popup_db);
    EXPECT_EQ(static_cast<int>(popup->currTag), 18);
    EXPECT_EQ(popup->currFreeCoinEvent, "ad_seen_rewarded_video_db");
    EXPECT_EQ(popup->reward, bonus);
    EXPECT_EQ(Text(popup->desc_text), "Watch a quick video to receive 25 " + bonus.ToString() + " FREE COINS!");
    EXPECT_FALSE(KVFreeHintPopup::dailyCollected) << "the bonus is used up";
    // The line runs across the old amount's characters, in the description's space.
    ASSERT_TRUE(popup->strikeoutLine->enabled());
    const auto points = popup->strikeoutLine->points();
    std::vector<engine::Text::CharacterQuad> digits;
    // No digit stands before the old amount in the sentence, so the first two matches are the 2
    // and the 5 of 25. Digits of the bonus may match as well, which is why the size is checked as
    // at least two.
    for (const auto& q : popup->desc_text->GetCharacterQuads())
        if (q.codepoint == '2' || q.codepoint == '5') digits.push_back(q);
    ASSERT_GE(digits.size(), 2u);
    EXPECT_FLOAT_EQ(points[0].x, digits[0].corners[0].x);
    EXPECT_FLOAT_EQ(points[0].y, digits[0].corners[0].y);
    EXPECT_FLOAT_EQ(points[1].x, digits[1].corners[2].x);
    EXPECT_FLOAT_EQ(points[1].y, digits[1].corners[2].y);
    EXPECT_FLOAT_EQ(points[0].z, -1);
    EXPECT_GT(points[1].x - points[0].x, 0) << "the line spans the amount";
    EXPECT_GT(popup->strikeoutLine->mesh().quadCount(), 0) << "the line is drawn";
    ASSERT_TRUE(Photographed("free-coins-bonus"));

    ASSERT_TRUE(StartVideo(*popup));
    EXPECT_EQ(Mediation().CountCalls("ShowAd Rewarded"), 1);
    VideoEnds(true);
    Step(2);
    const engine::Decimal before = ThePlayer().credits;
    // The handler is called directly, and the balance is compared without running a frame. The
    // credit must therefore be made inside the call and not when the coin animation ends.
    popup->OnCollectClicked();
    EXPECT_EQ(ThePlayer().credits, before + bonus);
    EXPECT_EQ(Awards("Free Coins", "ad_seen_rewarded_video_db").size(), 1u);

    // The next set-up is the regular offer again.
    popup->SetUp();
    // The same window is set up a second time. With the flag used up, it must drop the bonus
    // amount, the bonus tag and the line, and go back to the tag it was opened with.
    EXPECT_EQ(popup->reward, engine::Decimal(25));
    EXPECT_EQ(popup->currTag, AdEntryTag::rewarded_popup_auto);
    EXPECT_EQ(popup->currFreeCoinEvent, "ad_seen_rewarded_video_auto");
    EXPECT_EQ(Text(popup->desc_text), "Watch a quick video to receive 25 FREE COINS!");
    EXPECT_FALSE(popup->strikeoutLine->enabled());
}

TEST_F(FreeHintPopup, AtTheCapTheWatchButtonCountsDownToTheNextVideoDay) {
    struct Case {
        bool base;
        const char* label;
        const char* available;
    };
    for (const Case c : {Case{true, "Next Ad Available in", "GET FREE COINS"}, Case{false, "Ad Available in", "GET FREE GEMS"}}) {
        SCOPED_TRACE(c.label);
        // The template is registered globally under one path. The first case replaces it with the
        // base form, so the gem case has to register the other one again before a window is
        // opened.
        if (c.base) UseBaseTemplate();
        else engine::Templates::Register(KVFreeHintPopup::kTemplatePath, &KVRewardedVideoPopup::BuildTemplate);
        trivia_scene::FollowFrameClock(kBase);
        Open();
        CapReached(true);
        KVFreeHintPopup* popup = OpenFreeHint(AdEntryTag::rewarded_popup_button, "ad_seen_rewarded_video_button",
                                              c.base ? CurrencyRewardType::Coins : CurrencyRewardType::Gems);
        ASSERT_NE(popup, nullptr);
        RunFor(1.2);
        ASSERT_FALSE(popup->Button_FreeHint->interactable()) << "no video at the cap";
        // 09:30 UTC is 02:30 on the shifted clock: 21 h 29 m and some seconds to go.
        const std::string text = Text(popup->freeCoinButtonText);
        // Finding the text at position 0 makes this a starts-with check. From 02:30 there are
        // 21:30:00 left to midnight, and the time already run brings that down to 21:29 and some
        // seconds.
        EXPECT_EQ(text.rfind(std::string(c.label) + " 21:29:", 0), 0u) << text;
        // The nine extra characters are one space and the eight of a time such as 21:29:58.
        EXPECT_EQ(text.size(), std::string(c.label).size() + 9);
        // The clock may tick between drawing the button and calling TimeLeftInVideoDay. Only the
        // first six characters, such as "21:29:", are therefore compared; the seconds are taken
        // from the button's own text.
        EXPECT_EQ(text.substr(text.size() - 8), KVFreeHintPopup::TimeLeftInVideoDay().substr(0, 6) + text.substr(text.size() - 2));
        if (!c.base) { ASSERT_TRUE(Photographed("free-gems-capped")); }

        // Past 07:00 UTC the shifted day turns; the next update gives the button back.
        trivia_scene::FollowFrameClock(kBase.AddHours(22));
        // The start of 09:30 UTC plus 22 hours is 07:30 UTC on the next day, or 00:30 on the
        // shifted clock. The run then gives the button time to update.
        RunFor(1.2);
        EXPECT_TRUE(popup->Button_FreeHint->interactable());
        EXPECT_EQ(Text(popup->freeCoinButtonText), c.available);
        popup->Close(false);
        RunFor(1);
    }
}

TEST_F(FreeHintPopup, EachSorryCauseHasItsTextsAndButton) {
    UseBaseTemplate();
    Open();
    struct Case {
        const char* name;
        const char* banner;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {"no-connection", "INTERNET REQUIRED",
         "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try again!",
         "OKAY"},
        {"no-video", "NO VIDEO AVAILABLE", "No Rewarded Video Available.", "TRY AGAIN"},
        {"incomplete", "INCOMPLETE", "Sorry, you must complete video to receive coins.", "WATCH ANOTHER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVFreeHintPopup* popup = OpenFreeHint(AdEntryTag::rewarded_popup_button, "ad_seen_rewarded_video_button",
                                              CurrencyRewardType::Coins);
        ASSERT_NE(popup, nullptr);
        engine::Ref<KVFreeHintPopup> held(popup);
        const std::string name = c.name;
        if (name == "no-connection") {
            // The connection is off only during the tap. The cause is settled in the click itself,
            // and the cases that follow need the network again to load their videos.
            Online(false);
            ASSERT_TRUE(Tap(popup->Button_FreeHint->gameObject()));
            Online(true);
        } else if (name == "no-video") {
            // The loaded video is used up elsewhere and no new one fills.
            Mediation().SetFill(platform::AdKind::Rewarded, false);
            // Filling is already off at this point, so the video spent below is not replaced
            // during the wait. It is started through the ads controller and not by the popup,
            // which therefore stays on its offer until its button is tapped.
            Mediation().SetShowCompletion(platform::Completion::Held);
            ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
            ASSERT_TRUE(AdsUIController::Instance()->ShowIncentivizedVideo(AdEntryTag::rewarded_popup_auto, true));
            ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
            RunFor(0.5);
            ASSERT_FALSE(ApplovinMaxPlugin::Instance()->IsVideoAvailable());
            ASSERT_TRUE(Tap(popup->Button_FreeHint->gameObject()));
            // Filling is turned on again for the next case, which has to load a video before it
            // can leave one unfinished.
            Mediation().SetFill(platform::AdKind::Rewarded, true);
        } else {
            ASSERT_TRUE(StartVideo(*popup));
            // Ending the video without success leads to the incomplete cause. The popup started
            // this video itself, so it is the one to react.
            VideoEnds(false);
            Step(2);
        }
        ASSERT_TRUE(Active(popup->group_sorry));
        EXPECT_FALSE(Active(popup->group_start));
        EXPECT_FALSE(Active(popup->group_success));
        EXPECT_EQ(Text(popup->sorry_banner_text), c.banner);
        EXPECT_EQ(Text(popup->sorry_message), c.message);
        EXPECT_EQ(Text(popup->sorry_button_text), c.button);
        ASSERT_TRUE(Photographed(std::string("sorry-") + c.name));
        if (name == "no-connection") {
            // Its button closes the window, whatever the check answers.
            ASSERT_TRUE(Tap(popup->Button_WatchAnother->gameObject()));
            RunFor(1);
            // An empty Ref and an inactive object both count as closed, so the test does not
            // depend on whether the window is destroyed or just hidden.
            EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy()) << "the window closed";
            // The window is gone at this point. The steps after this block go through the raw
            // popup pointer, so this case must not reach them.
            continue;
        }
        // The sorry close goes back to the offer.
        ASSERT_TRUE(Tap(popup->Button_Close_Sorry->gameObject()));
        EXPECT_TRUE(Active(popup->group_start));
        EXPECT_FALSE(Active(popup->group_sorry));
        EXPECT_TRUE(popup->Button_FreeHint->interactable());
        popup->Close(false);
        RunFor(1);
    }
}

TEST_F(FreeHintPopup, TheGemFormShowsTheRealAmountAndTheLowGemsFormCreditsUnderItsTag) {
    Open();
    // The reward is set to something other than the 15 written into the translated text. The
    // window has to replace the number, turning "pour 15 GEMMES" into "pour 30 GEMMES"; with 15 an
    // unchanged text would pass.
    TriviaFeatureSettings::rewardedVideoGemReward = 30;
    // A translation that wrote the default amount into the text.
    Translate("free_gems_exclamation = Regarde une video pour 15 GEMMES GRATUITES !\nearn_free_gems_upper = GEMMES");
    auto* gems = OpenFreeHint<KVRewardedVideoPopup>(AdEntryTag::rewarded_popup_button, "ad_seen_rewarded_video_button",
                                                    CurrencyRewardType::Gems);
    ASSERT_NE(gems, nullptr);
    gems->InitAsLowGems(false);
    EXPECT_EQ(Text(gems->desc_text), "Regarde une video pour 30 GEMMES GRATUITES !");
    EXPECT_EQ(Text(gems->bannerText), "GEMMES");
    EXPECT_TRUE(Active(gems->regularPromptPopup));
    EXPECT_FALSE(Active(gems->lowGemPopup));
    auto& probe = engine::GameObject::Create<engine::RectTransform>("Probe")->AddComponent<engine::Image>();
    // The expected picture is put on a plain image and read back, so both sides of the comparison
    // are what an image reports as its sprite.
    probe.SetSprite(gems->freeGemSprite);
    EXPECT_EQ(gems->freeCurrencyImage->sprite(), probe.sprite()) << "the gem picture";
    gems->Close(false);
    RunFor(1);
    // The French texts are dropped before the second window opens, because its message is compared
    // in English.
    Translate("");

    // This window is opened without a tag or an event. InitAsLowGems(true) has to supply them,
    // which is why both the initial and the current tag are checked.
    auto* low = dynamic_cast<KVRewardedVideoPopup*>(MetaGameBehavior::Current().ShowUGUIMonolith<KVFreeHintPopup>(true));
    ASSERT_NE(low, nullptr);
    low->InitAsLowGems(true);
    RunFor(0.8);
    ASSERT_TRUE(Active(low->lowGemPopup));
    EXPECT_FALSE(Active(low->group_start));
    EXPECT_EQ(low->initTag, AdEntryTag::ad_seen_low_gem_balance);
    EXPECT_EQ(low->currTag, AdEntryTag::ad_seen_low_gem_balance);
    EXPECT_EQ(Text(low->lowGemText), "Watch a quick video for free gems.");
    ASSERT_TRUE(Photographed("low-gems"));
    // These are the steps of StartVideo, written out because that helper clicks the regular offer.
    // Here the video has to start from the low-gems panel's own button.
    Mediation().SetShowCompletion(platform::Completion::Held);
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
    ASSERT_TRUE(Tap(low->lowGemWatchButton->gameObject()));
    ASSERT_TRUE(low->VideoUnderWay());
    VideoEnds(true);
    Step(2);
    EXPECT_FALSE(Active(low->lowGemPopup));
    ASSERT_TRUE(Active(low->group_success));
    ASSERT_TRUE(Photographed("low-gems-thanks"));
    const int before = ThePlayer().gems;
    ASSERT_TRUE(Tap(low->Button_CollectHint->gameObject()));
    // The 30 comes from the setting changed at the start of the test, so the low-gems form pays
    // the same amount as the regular gem offer. The award is filed as a non-coin one of type Gems,
    // apart from the free coins.
    EXPECT_EQ(ThePlayer().gems, before + 30);
    const auto paid = Awards("NonCoin Award", "ad_seen_low_gem_balance");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].value("Type", ""), "Gems");
    EXPECT_FALSE(low->isLowGems) << "collecting ends the low-gems form";
    engine::Ref<KVRewardedVideoPopup> held(low);
    ASSERT_TRUE(RunUntil([&] { return held && Active(held->group_start); }, 10)) << "back on the regular offer";
}

TEST_F(FreeHintPopup, CollectingFromAnUnknownSourceLogsAndStillCredits) {
    UseBaseTemplate();
    Open();
    // Opening the window directly skips the step that gives it a tag and an event. The event name
    // keeps its initial "un-initialized", and the award is still recorded under that name.
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVFreeHintPopup>(true);
    ASSERT_NE(popup, nullptr);
    RunFor(0.8);
    EXPECT_EQ(popup->currFreeCoinEvent, "un-initialized");
    engine::LogCapture log;
    const engine::Decimal before = ThePlayer().credits;
    // No video was watched here. The handler credits the reward of 25 whatever the source, and
    // reports the unknown one as an error in the log.
    popup->OnCollectClicked();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "About to collect KVFreeHint reward from unknown source. CurrentPurchasePoint is: "));
    EXPECT_TRUE(log.Contains("CurrentTag is unknown"));
    EXPECT_EQ(ThePlayer().credits, before + engine::Decimal(25));
    EXPECT_EQ(Awards("Free Coins", "un-initialized").size(), 1u);
}

TEST_F(FreeHintPopup, ClosingMarksTheOfferSeenAndRunsTheCloseActionOnce) {
    UseBaseTemplate();
    Open();
    // The stored key is removed first, so the 1 read at the end can only have been written during
    // this test.
    engine::PlayerPrefs::DeleteKey(AdsUIController::kSeenFreeHintKey);
    KVFreeHintPopup* popup = OpenFreeHint(AdEntryTag::rewarded_popup_auto, "ad_seen_rewarded_video_auto",
                                          CurrencyRewardType::Coins);
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    popup->OnClose = [&closed] { ++closed; };
    ASSERT_TRUE(Tap(popup->Button_Close_FreeHint->gameObject()));
    // The window takes some time to close. The count is read after that time, so a close action
    // run both on the tap and at the end of the closing would show up as 2.
    RunFor(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsUIController::kSeenFreeHintKey, 0), 1);
    EXPECT_EQ(Showing<KVFreeHintPopup>(), nullptr);
}

// A screen holding the rewarded-video widget under the free-hint popup: each
// acts only on the video it started.
TEST_F(FreeHintPopup, OneVideoPaysOnlyTheScreenThatStartedIt) {
    UseBaseTemplate();
    Open();
    engine::GameObject* widget = engine::Templates::Instantiate(KVRewardedVideoUI::kTemplatePath, &canvas->transform());
    ASSERT_NE(widget, nullptr);
    auto* ui = widget->GetComponent<KVRewardedVideoUI>();
    // The widget gets the same entry tag as the popup. The tag therefore cannot tell the two
    // apart, and each has to remember whether it started the video itself.
    ui->InitWithTag(AdEntryTag::rewarded_popup_button, "rewarded_widget");
    RunFor(0.5);
    KVFreeHintPopup* popup = OpenFreeHint(AdEntryTag::rewarded_popup_button, "ad_seen_rewarded_video_button",
                                          CurrencyRewardType::Coins);
    ASSERT_NE(popup, nullptr);

    // The popup's video: the widget stays on its offer.
    ASSERT_TRUE(StartVideo(*popup));
    const int countedBefore = Manager()._videosWatchedToday;
    VideoEnds(true);
    Step(2);
    EXPECT_TRUE(Active(popup->group_success));
    EXPECT_TRUE(Active(ui->group_start));
    EXPECT_FALSE(Active(ui->group_success));
    // The manager counts finished videos for the day no matter which screen started them, so one
    // success adds exactly one.
    EXPECT_EQ(Manager()._videosWatchedToday, countedBefore + 1) << "the ad manager hears every success";
    // A second success without a new video: nothing more.
    popup->CloseSorry();
    VideoEnds(true);
    Step(2);
    EXPECT_TRUE(Active(popup->group_start));
    EXPECT_FALSE(Active(popup->group_success));

    // The widget's video: the popup stays on its offer.
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
    // Shows are still held from the popup's StartVideo, so the widget's video also stays open
    // until VideoEnds. The roles are now reversed: the widget must react and the popup must not.
    ui->OnFreeHintClick(true);
    ASSERT_TRUE(ui->VideoUnderWay());
    VideoEnds(true);
    Step(2);
    EXPECT_TRUE(Active(ui->group_success));
    EXPECT_TRUE(Active(popup->group_start));
    EXPECT_FALSE(Active(popup->group_success));
}

}  // namespace
}  // namespace ad_windows_test
