// The remove-ads windows on the lobby stage: which package is offered, the
// watch lines and the timer, the seen counters, completed and failed
// purchases, videos (counted only when the popup started them), the store
// step, the V2 and V3 forms, the thank-you of the post-level offer and the
// button toggler.
#include "tests/services/ads/AdWindowsFixture.h"

#include "core/persistence/CPlayerPrefs.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/PlayerProperties.h"
#include "framework/economy/GameEcon.h"
#include "services/KVFreeAdsControlPopup.h"
#include "services/TriviaFeatureSettings.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/KVStoreController.h"
#include "store/screens/KVStoreProxy.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace ad_windows_test {
namespace {

using P = TrackerPurchasePoints;

// Adds two things to the lobby stage: the restoring of the one price setting these tests
// overwrite, and a look at the front of the main window queue. The tests share its pattern: set
// the state, open a popup, read its fields, then drive it by taps, direct handler calls or raised
// events.
class AdsControlPopup : public AdWindowsTest {
protected:
    // The price is a static, so a value set by one test would outlive it. Tests that open a popup
    // without choosing a price count on 4.99, for example the second form's, which expects
    // id_removeAds4 at $4.99.
    void TearDown() override {
        TriviaFeatureSettings::NoAdsPackagePriceToUse = 4.99f;
        AdWindowsTest::TearDown();
    }
    // Gives a readable marker for an empty queue, since front() on an empty vector is undefined
    // and this text goes into failure messages.
    static std::string Head() {
        const std::vector<std::string> queue = MainQueue();
        return queue.empty() ? "<empty>" : queue.front();
    }
};

// Runs the package search once per row by changing the two prices and opening a new popup. With
// 1.49 configured and 3.99 as fallback, nothing matches the first price, the error is logged, and
// id_removeAds2 at 3.99 is offered instead.
TEST_F(AdsControlPopup, TheRemoveAdsPackageAtTheConfiguredPriceIsOfferedElseTheFallback) {
    struct Case {
        const char* name;
        float configured;
        float fallback;
        const char* offered;  // null: none
        bool error;
    };
    // The first two rows swap the same two prices, and both exist as remove-ads packages. Offering
    // the one at the fallback price would therefore fail them, which shows that the configured
    // price goes first and that no error is logged when it matches.
    const Case cases[] = {
        {"the configured price among the gem packs", 4.99f, 6.99f, "id_removeAds4", false},
        {"another configured price", 6.99f, 4.99f, "id_removeAds5", false},
        {"no package at the price: the fallback among the store packages", 1.49f, 3.99f, "id_removeAds2", true},
        {"nothing at either price", 1.49f, 1.29f, nullptr, true},
    };
    Open();
    // id_gems4 is here for the value package, which is looked up by its own price of 9.99 and
    // stays the same in all four rows.
    meta->gemPacks = std::vector<PurchaseModel>{Package("id_gems1", 0.99f, 120, 0), Package("id_removeAds4", 4.99f, 400, 850),
                                                Package("id_removeAds5", 6.99f, 600, 1200), Package("id_gems4", 9.99f, 1450, 0)};
    // The 3.99 package is in the credit list and not among the gem packs, so the third row passes
    // only if the fallback search looks beyond the gem packs.
    meta->creditPacks = std::vector<PurchaseModel>{Package("id_credits1", 0.99f, 0, 280),
                                                   Package("id_removeAds2", 3.99f, 300, 700)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriviaFeatureSettings::NoAdsPackagePriceToUse = c.configured;
        App::getGameEcon()->fallbackNoAdsPackagePriceToUse = c.fallback;
        // Created anew for each row and before the popup opens, because the package search logs
        // during opening and an error from an earlier row must not count for this one.
        engine::LogCapture log;
        KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_settings);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               "KVAdsControlPopup: No removeads package found matching price. using fallback"),
                  c.error);
        if (c.offered) {
            ASSERT_TRUE(popup->noAdsPackage.has_value());
            EXPECT_EQ(*popup->noAdsPackage->id, c.offered);
            EXPECT_EQ(Text(popup->noAdsButtonPriceText), popup->noAdsPackage->LocalPrice());
            // The format groups thousands and shows no decimals: 400 gems give "400 + NO ADS", and
            // 1450 would give "1,450 + NO ADS".
            EXPECT_EQ(Text(popup->noAdsButtonTextTop), popup->noAdsPackage->Gems().ToString("#,##0") + " + NO ADS")
                << "the main title's subscription grants gems";
        } else {
            EXPECT_FALSE(popup->noAdsPackage.has_value());
            EXPECT_TRUE(Active(popup->main_group)) << "the popup shows without a package";
        }
        ASSERT_TRUE(popup->valuePackage.has_value());
        EXPECT_EQ(*popup->valuePackage->id, "id_gems4") << "the first gem pack at 9.99";
        // The popup picked its package while opening, so the next row needs this one gone and a
        // new one opened to see its own prices.
        popup->CloseWindow();
        RunFor(1);
    }
}

// The built-in text breaks into two lines, the request and the count. A translation without a line
// break goes whole into the first line, and the second line's object is switched off so that no
// old count stays visible.
TEST_F(AdsControlPopup, TheWatchLinesSplitAtTheLineBreakOrFillTheFirstLine) {
    Open();
    // Both numbers are set before the popup opens, since it fills its lines on the way up: 1
    // watched of 3 required reads "1/3".
    Manager().requiredVideos = 3;
    AdsManager::SetAdsWatched(1);
    KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_settings);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->watchButtonText), "WATCH 3 VIDEOS");
    EXPECT_EQ(Text(popup->watchButtonText2ndLine), "1/3");
    EXPECT_TRUE(popup->watchButtonText2ndLine->gameObject().activeSelf());
    EXPECT_EQ(Text(popup->xHoursNoAds), "24 HOURS NO ADS");
    ASSERT_TRUE(Photographed("no-ads"));

    Translate("watch_#_videos_n_#/#_upper = {1} SUR {2} : REGARDE {0} VIDEOS");
    // The open popup already holds its old texts, so it has to be refreshed to pick up the new
    // line. {0} is the required number, {1} the watched and {2} the required again, giving "1 SUR
    // 3 : REGARDE 3 VIDEOS".
    popup->UpdateUI();
    EXPECT_EQ(Text(popup->watchButtonText), "1 SUR 3 : REGARDE 3 VIDEOS");
    EXPECT_FALSE(popup->watchButtonText2ndLine->gameObject().activeSelf());
}

TEST_F(AdsControlPopup, TheTimerAddsThePurchaseAndVideoPeriods) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The text keeps the two largest units and drops the rest: 3 days, 5 hours and 59 seconds give
    // "3d 5h". Below a minute one unit is left, and a negative remainder, from an end already
    // past, is shown as "0s".
    for (const Case c : {Case{27 * 3600, "1d 3h"}, Case{3 * 86400 + 5 * 3600 + 59, "3d 5h"}, Case{2 * 3600 + 300, "2h 5m"},
                         Case{4 * 60 + 10, "4m 10s"}, Case{59, "59s"}, Case{0, "0s"}, Case{-30, "0s"}})
        EXPECT_EQ(KVAdsControlPopup::FormatRemaining(c.seconds), c.text) << c.seconds;

    Open();
    KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_auto);
    ASSERT_NE(popup, nullptr);
    RunFor(1);
    EXPECT_EQ(Text(popup->noAdsTimer), "0s") << "no ad-free time";
    // One day from a purchase and three hours from videos.
    const engine::DateTime now = ServerHandler::ServerTime();
    // A minute over, for the frames until the next tick.
    ThePlayer().Properties().NoAdsEndTime = now.AddDays(1).AddSeconds(60);
    // The two periods must add up: 24 h and 3 h give "1d 3h", while taking the later end would
    // give "1d 0h". Without the spare minute the second run below would leave just under 27 hours,
    // which reads "1d 2h".
    AdsManager::SetAdsWatchedCooldownEnd(now.AddHours(3));
    // The tolerance of 0.02 hours is 72 seconds, enough to let the spare 60 seconds through.
    ASSERT_NEAR((AdsManager::LastPurchaseCooldownEnd() - now).TotalHours(), 24, 0.02);
    RunFor(1);
    EXPECT_EQ(Text(popup->noAdsTimer), "1d 3h");
}

// Opening writes 1 over a missing or zero mark and leaves higher values alone, so a stored 2 is
// not lowered. The separate seen counter goes up by one on every opening in the loop, whatever the
// mark holds.
TEST_F(AdsControlPopup, SeeingTheOfferMarksItOnlyWhenNeverSeen) {
    Open();
    struct Case {
        std::optional<int> stored;
        int after;
    };
    for (const Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        // A missing key and a stored 0 are separate cases, so the first is made by deleting the
        // key instead of writing 0.
        if (c.stored)
            CPlayerPrefs::SetInt(KVAdsControlPopup::kNoAdsNotifProgKey, *c.stored);
        else
            CPlayerPrefs::DeleteKey(KVAdsControlPopup::kNoAdsNotifProgKey);
        // Read again in each pass because the counter keeps growing through the loop; the check is
        // on the increase, not on a fixed total.
        const int seen = CPlayerPrefs::GetInt(AdsUIController::kSeenAdsControlKey, 0);
        KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_settings);
        ASSERT_NE(popup, nullptr);
        // The default of -1 differs from all expected values, so a mark that was never written
        // fails here.
        EXPECT_EQ(CPlayerPrefs::GetInt(KVAdsControlPopup::kNoAdsNotifProgKey, -1), c.after);
        EXPECT_EQ(CPlayerPrefs::GetInt(AdsUIController::kSeenAdsControlKey, 0), seen + 1);
        popup->CloseWindow();
        RunFor(1);
    }
}

TEST_F(AdsControlPopup, EntryTagsSetThePurchaseStoreAndSubscriptionPoints) {
    // An empty store or subscription point means that the tag has none, and that opening the popup
    // leaves the current subscription point as it was.
    struct Case {
        AdEntryTag tag;
        P purchase;
        std::optional<P> store;
        std::optional<P> subscription;
    };
    const Case cases[] = {
        {AdEntryTag::rewarded_ads_control_auto, P::Auto_Ads_Control_No_Ads, P::Popup_No_Ads, P::GT_Auto_Ads_Control_No_Ads},
        {AdEntryTag::rewarded_ads_control_settings, P::Settings_Ads_Control_No_Ads, P::Settings_No_Ads,
         P::GT_Settings_Ads_Control_No_Ads},
        {AdEntryTag::rewarded_ads_control_button, P::Game_Ads_Control_No_Ads, P::Game_No_Ads, P::GT_Game_Ads_Control_No_Ads},
        {AdEntryTag::rewarded_ads_control_pause, P::Pause_Ads_Control_No_Ads, P::Pause_Ads_Control_No_Ads,
         P::GT_Pause_Ads_Control_No_Ads},
        {AdEntryTag::zbl_question_complete, P::Post_Question_No_Ads, std::nullopt, std::nullopt},
        {AdEntryTag::rewarded_popup_auto, P::Unknown, std::nullopt, std::nullopt},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(AdEntryTagName(c.tag));
        // Both points start each pass at a value that no tag in the table sets. A point left alone
        // then still reads Lobby_Store, and a value from the previous pass cannot pass for a new
        // one.
        PurchaseProxy::currentPurchasePoint = P::Lobby_Store;
        KVSubscriptionManager::SetSubEntryPoint(P::Lobby_Store);
        KVAdsControlPopup* popup = OpenAdsControl(c.tag);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->currentEntryPoint, c.purchase);
        EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), c.subscription.value_or(P::Lobby_Store));
        // Offline, the buy button sets the purchase point and explains.
        popup->OnClick_NoAds(false);
        // Unknown is not written over the current point: for rewarded_popup_auto the buy button
        // leaves Lobby_Store in place.
        EXPECT_EQ(PurchaseProxy::currentPurchasePoint, c.purchase == P::Unknown ? P::Lobby_Store : c.purchase);
        EXPECT_EQ(KVAdsControlPopup::EntryPointsFor(c.tag).store, c.store);
        RunFor(1);
        // The offline press has put a message in the popup's place, so both queues are emptied
        // instead of closing the popup through its pointer.
        CloseEverything();
    }
    // The store button sends the player on with the store's purchase point.
    KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_settings);
    ASSERT_NE(popup, nullptr);
    // Closing may destroy the window. The Ref tests as null once that has happened, where the raw
    // pointer would dangle, so the last check accepts either a destroyed or an inactive popup.
    engine::Ref<KVAdsControlPopup> held(popup);
    // The list already holds the popup's own opening; cleared here, its first entry is what the
    // tap opened.
    meta->opened.clear();
    ASSERT_TRUE(Tap(popup->storeButton->gameObject()));
    RunFor(1);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, P::Settings_No_Ads);
    ASSERT_FALSE(meta->opened.empty());
    EXPECT_EQ(meta->opened.front(), "KVStoreProxy+next");
    EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy()) << "the popup closed";
}

// Purchases are raised straight on the completed event, without going through the store, so the
// popup's reaction is tested by package alone. A gem pack must leave the ads, the animation and
// the window untouched before the real package is tried.
TEST_F(AdsControlPopup, OnlyARemoveAdsPurchaseRemovesAdsPlaysTheRewardAndCloses) {
    Open();
    KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_settings);
    ASSERT_NE(popup, nullptr);
    engine::Ref<KVAdsControlPopup> held(popup);
    ASSERT_TRUE(popup->noAdsPackage.has_value());

    PurchasesHandler::OnPurchaseCompleted.Invoke(Package("id_gems2", 2.99f, 360, 0));
    Step(2);
    EXPECT_FALSE(ThePlayer().RemovedAds());
    EXPECT_FALSE(popup->gemAnimControl->IsPlaying()) << "nothing plays for another package";
    EXPECT_TRUE(held && held->gameObject().activeInHierarchy());

    ThePlayer().gems += 400;
    PurchasesHandler::OnPurchaseCompleted.Invoke(*popup->noAdsPackage);
    Step(2);
    EXPECT_TRUE(ThePlayer().RemovedAds());
    ASSERT_TRUE(held);
    EXPECT_TRUE(popup->gemAnimControl->IsPlaying()) << "the package's gems fly in";
    ASSERT_TRUE(Photographed("no-ads-bought"));
    // The reward animation decides when the popup closes, so this polls for up to 15 seconds of
    // game time instead of waiting a fixed span.
    ASSERT_TRUE(RunUntil([&] { return !held || !held->gameObject().activeInHierarchy(); }, 15)) << "closes after it";
}

// Both passes share one path: the buy button gives way to a message at the front of the queue, and
// its OK button opens the offer again. They differ in who words the message, the popup when
// offline or the store when the purchase fails.
TEST_F(AdsControlPopup, BuyingOfflineOrAFailedPurchaseExplainsAndReopensWithTheSameTag) {
    Open();
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "failed");
        KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_pause);
        ASSERT_NE(popup, nullptr);
        engine::Ref<KVAdsControlPopup> held(popup);
        // What the store reports when the purchase fails on this stage.
        std::string reportedTitle, reportedMessage;
        // The listener writes to strings local to this pass, so it must be removed before they go
        // out of scope. No assertion stands between adding and removing it, as a failed one would
        // return early and leave it registered.
        const int token = KVStoreController::Instance()->OnStorePurchaseFailed.Add(
            [&](const std::string& title, const std::string& message) {
                reportedTitle = title;
                reportedMessage = message;
            });
        // The argument is the result of the connection check: false stops before the store is
        // asked, true goes on to a purchase that fails on this stage.
        popup->OnClick_NoAds(!offline);
        RunFor(1);
        KVStoreController::Instance()->OnStorePurchaseFailed.Remove(token);
        KVMessagePopup* message = Showing<KVMessagePopup>();
        ASSERT_NE(message, nullptr) << "queue: " << Head();
        EXPECT_EQ(Head(), message->gameObject().name()) << "at the front of the queue";
        if (offline) {
            EXPECT_EQ(Text(message->title), "INTERNET REQUIRED");
            EXPECT_TRUE(reportedTitle.empty()) << "nothing was bought";
        } else {
            ASSERT_FALSE(reportedTitle.empty()) << "the purchase did not fail";
            EXPECT_EQ(Text(message->title), reportedTitle) << "the store's own title";
            EXPECT_EQ(Text(message->message), reportedMessage);
        }
        EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy()) << "the popup made way";
        ASSERT_TRUE(Photographed(offline ? "no-ads-offline" : "no-ads-failed"));
        ASSERT_TRUE(Tap(message->response_buttons[0]->gameObject()));
        RunFor(1);
        // The first popup made way, so the new one is found by type. Its tag shows that the
        // message carried the entry point through to the reopening.
        KVAdsControlPopup* again = Showing<KVAdsControlPopup>();
        ASSERT_NE(again, nullptr) << "OK reopens the offer";
        EXPECT_EQ(again->initTag, AdEntryTag::rewarded_ads_control_pause);
        again->CloseWindow();
        RunFor(1);
    }
}

TEST_F(AdsControlPopup, VideosCountOnlyWhenThePopupStartedThemAndFailuresShowTheSorryGroup) {
    Open();
    // Sets the cap to 1 with 1 video watched for the whole test, so the popup's own videos below
    // are all started past the cap.
    CapReached(true);
    KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_settings);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(AdsManager::AdsWatched(), 0);

    // A success from a video another screen started is not this popup's.
    Mediation().SetShowCompletion(platform::Completion::Held);
    // Shows are held open until the test ends them, which lets it look at the popup in mid-video.
    // A show uses up the loaded video, so each new one waits for the next to load.
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
    ASSERT_TRUE(AdsUIController::Instance()->ShowIncentivizedVideo(AdEntryTag::rewarded_popup_auto, true));
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
    RunFor(0.5);
    EXPECT_EQ(AdsManager::AdsWatched(), 0);
    EXPECT_EQ(Text(popup->watchButtonText2ndLine), "0/5");

    // Its own video, past the daily cap (the offer's videos are exempt).
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
    ASSERT_TRUE(Tap(popup->watchButton->gameObject()));
    ASSERT_TRUE(popup->VideoUnderWay());
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
    RunFor(0.5);
    EXPECT_EQ(AdsManager::AdsWatched(), 1);
    EXPECT_EQ(Text(popup->watchButtonText2ndLine), "1/5");
    EXPECT_TRUE(popup->watchButton->interactable());

    // A failed one: the sorry group, then WATCH ANOTHER goes back and watches.
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
    popup->OnClick_WatchVideo(true);
    ASSERT_TRUE(popup->VideoUnderWay());
    // Posts the failure straight to the ads controller instead of ending the held show through the
    // mediation.
    VideoEnds(false);
    Step(2);
    EXPECT_TRUE(Active(popup->sorry_group));
    EXPECT_FALSE(Active(popup->main_group));
    EXPECT_EQ(AdsManager::AdsWatched(), 1);
    ASSERT_TRUE(Photographed("no-ads-sorry"));
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
    // One tap does two things: it brings the main group back and starts a new video, with no
    // second press on the watch button.
    ASSERT_TRUE(Tap(popup->watchAnotherButton->gameObject()));
    EXPECT_TRUE(Active(popup->main_group));
    EXPECT_TRUE(popup->VideoUnderWay());
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
    RunFor(0.5);
    // The count went 0 after the other screen's video, 1 after the popup's own, still 1 after the
    // failure, and 2 now.
    EXPECT_EQ(AdsManager::AdsWatched(), 2);
}

TEST_F(AdsControlPopup, WithoutAReadyVideoAFlyoutOffersARetry) {
    // Must come before Open, whose run includes the first video load; switched off later, a video
    // would already be waiting.
    Mediation().SetFill(platform::AdKind::Rewarded, false);
    Open();
    ASSERT_FALSE(ApplovinMaxPlugin::Instance()->IsVideoAvailable());
    KVAdsControlPopup* popup = OpenAdsControl(AdEntryTag::rewarded_ads_control_settings);
    ASSERT_NE(popup, nullptr);
    // Taken as a baseline, so the retry is checked as exactly one more show request.
    const int shows = Mediation().CountCalls("ShowAd Rewarded");
    popup->OnClick_WatchVideo(true);
    RunFor(1);
    KVMessagePopup* flyout = Showing<KVMessagePopup>();
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(Text(flyout->title), "NO VIDEO AVAILABLE");
    EXPECT_EQ(Text(flyout->message), "No Rewarded Video Available.");
    EXPECT_EQ(Text(flyout->response_buttons_text[0]), "TRY AGAIN");
    EXPECT_TRUE(Active(popup->main_group)) << "the offer stays";
    ASSERT_TRUE(Photographed("no-ads-no-video"));

    // The retry finds a video now.
    Mediation().SetFill(platform::AdKind::Rewarded, true);
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
    ASSERT_TRUE(Tap(flyout->response_buttons[0]->gameObject()));
    EXPECT_EQ(Mediation().CountCalls("ShowAd Rewarded"), shows + 1);
    RunFor(0.5);
    // Shows are not held in this test, so the retried one completes by itself within the half
    // second.
    EXPECT_EQ(AdsManager::AdsWatched(), 1) << "the retried video counted";
}

// No package lists are replaced here, so the numbers come from the title's own packages. The form
// shows two prices: $4.99 for the offered package and $9.99 as the value to compare it with.
TEST_F(AdsControlPopup, TheSecondFormShowsThePackageRewardsAndTheValuePrice) {
    Open();
    auto* popup = OpenTemplate<KVAdsControlPopupV2>("KVAdsControlPopupV2");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->noAdsPackage.has_value());
    EXPECT_EQ(*popup->noAdsPackage->id, "id_removeAds4");
    EXPECT_EQ(Text(popup->coinRewardText), "850");
    EXPECT_EQ(Text(popup->gemsRewardText), "400");
    EXPECT_EQ(Text(popup->displayValueText), "$9.99");
    EXPECT_EQ(Text(popup->startedPackPrice), "$4.99");
    ASSERT_TRUE(Photographed("no-ads-v2"));
}

TEST_F(AdsControlPopup, TheThirdFormSetsUpTheRowsItHasPackagesFor) {
    Open();
    // Packages 1 and 3 without 2 leave a gap in the middle, which shows that rows are matched by
    // package number and not filled in order.
    meta->gemPacks = std::vector<PurchaseModel>{Package("id_gems1", 0.99f, 120, 0), Package("id_removeAds1", 2.99f, 200, 400),
                                                Package("id_removeAds3", 6.99f, 700, 1300)};
    engine::LogCapture log;
    auto* popup = OpenTemplate<KVAdsControlPopupV3>("KVAdsControlPopupV3");
    ASSERT_NE(popup, nullptr);
    // Asserted, not just expected, because the lines below index rows 0 to 2.
    ASSERT_EQ(popup->packageDisplays.size(), 3u);
    EXPECT_EQ(Text(popup->packageDisplays[0]->gemAmount), "200");
    EXPECT_EQ(Text(popup->packageDisplays[0]->coinAmount), "400");
    EXPECT_EQ(Text(popup->packageDisplays[0]->costText), "$2.99");
    EXPECT_EQ(Text(popup->packageDisplays[1]->costText), "") << "row 2 is left as it was";
    EXPECT_EQ(Text(popup->packageDisplays[2]->gemAmount), "700");
    EXPECT_EQ(Text(popup->packageDisplays[2]->costText), "$6.99");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "removeAds2 not found"));
    EXPECT_FALSE(log.Contains("removeAds1 not found"));
    EXPECT_FALSE(log.Contains("removeAds3 not found"));
    ASSERT_TRUE(Photographed("no-ads-v3"));
    // A row's buy button buys its own package from the lobby's purchase point
    // (offline here: the explanation replaces the popup).
    ASSERT_TRUE(popup->packageDisplays[2]->model.has_value());
    EXPECT_EQ(*popup->packageDisplays[2]->model->id, "id_removeAds3");
    EXPECT_FALSE(popup->packageDisplays[1]->model.has_value());
    // The row's buy button takes its purchase point from the active scene, which has to be the
    // lobby for Home_Screen_Ads_Control.
    meta->activeScene = SceneType::Lobby;
    // The button's own connection check is refused now. Tap returns after that check has answered,
    // so the connection can be restored right after it.
    Online(false);
    ASSERT_TRUE(Tap(popup->packageDisplays[2]->purchaseButton->gameObject()));
    Online(true);
    RunFor(1);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, P::Home_Screen_Ads_Control);
    KVMessagePopup* message = Showing<KVMessagePopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Text(message->title), "INTERNET REQUIRED");
    RunFor(1);
    CloseEverything();
    RunFor(1);

    // Without any remove-ads package it logs and closes.
    meta->gemPacks = std::vector<PurchaseModel>{Package("id_gems1", 0.99f, 120, 0)};
    // Both lists are replaced, so neither holds a remove-ads package that could fill a row.
    meta->creditPacks = std::vector<PurchaseModel>{Package("id_credits1", 0.99f, 0, 280)};
    log.Clear();
    auto* broken = OpenTemplate<KVAdsControlPopupV3>("KVAdsControlPopupV3");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no ads packs not found, ads contol popup is broken"));
    // A window that closed itself may be destroyed already, in which case OpenTemplate returns
    // null; an inactive one is accepted as well.
    EXPECT_TRUE(!broken || !broken->gameObject().activeInHierarchy());
}

TEST_F(AdsControlPopup, ThePostLevelThanksNamesItsLevelsAndContinueHidesIt) {
    Open();
    // Set before the window opens, as its description is filled in then: 4 becomes "the next 4
    // levels".
    App::getGameEcon()->postLevelAdsControl_duration = 4;
    auto* popup = OpenTemplate<KVFreeAdsControlPopup>("KVFreeAdsControlPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->title), "THANK YOU!");
    EXPECT_EQ(Text(popup->description), "Thank you for watching!\n\nAds are removed for the next 4 levels");
    EXPECT_EQ(Text(popup->continueText), "CONTINUE");
    ASSERT_TRUE(Photographed("free-ads-thanks"));
    engine::Ref<KVFreeAdsControlPopup> held(popup);
    ASSERT_TRUE(Tap(popup->continueButton->gameObject()));
    EXPECT_TRUE(!held || !held->gameObject().activeSelf()) << "continue hides it";
}

TEST_F(AdsControlPopup, TheTogglerHidesTheButtonOnceAdsAreRemoved) {
    Open();
    engine::GameObject* button = engine::GameObject::Create("NoAdsButton");
    auto& toggler = engine::GameObject::Create("Toggler")->AddComponent<KVAdsControlButtonToggler>();
    // The toggler sits on an object of its own, so hiding the button does not switch off the
    // component that has to show it again.
    toggler.adsControlButton = button;
    // Banners from level 10: ads control is on for this level-20 player.
    Manager().bannerConfig.UnlockLevel = 10;
    ASSERT_TRUE(Manager().AdsControlEnabled());
    Step(2);
    EXPECT_TRUE(button->activeSelf()) << "shown while ads control is on";
    Manager().bannerConfig.UnlockLevel = 30;
    // Ads control stays on while either ad kind is unlocked, so both go to 30, above the player's
    // level 20. Further down, returning banners to 10 is enough to bring the button back with
    // interstitials still at 30.
    Manager().interstitialConfig.UnlockLevel = 30;
    toggler.UpdateButton();
    EXPECT_FALSE(button->activeSelf()) << "hidden below every ad level";
    Manager().bannerConfig.UnlockLevel = 10;
    toggler.UpdateButton();
    EXPECT_TRUE(button->activeSelf());
    // From here the toggler has to react to the purchase event by itself, with no UpdateButton
    // call, and tell the packages apart.
    PurchasesHandler::OnPurchaseCompleted.Invoke(Package("id_gems2", 2.99f, 360, 0));
    EXPECT_TRUE(button->activeSelf()) << "another package keeps it";
    PurchasesHandler::OnPurchaseCompleted.Invoke(Package("id_removeAds4", 4.99f, 400, 850));
    EXPECT_FALSE(button->activeSelf()) << "a remove-ads purchase hides it";
    // A player who removed ads never sees it.
    button->SetActive(true);
    // The button was switched on by hand first, so its being hidden can only come from this update
    // and not from the purchase above.
    ThePlayer().SetRemovedAds(true);
    toggler.UpdateButton();
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace ad_windows_test
