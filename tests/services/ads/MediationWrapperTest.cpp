// The mediation wrapper over the ad stand-ins: start-up waits, header bidding
// for the first requests only, banner state, rewarded videos and
// interstitials with their callbacks, reloads, audio, clicks and revenue.
#include <cmath>
#include <string>
#include <vector>

#include "core/app/AppConfigs.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/device/DeviceInfo.h"
#include "services/AmazonMaxPlugin.h"
#include "services/DeviceIdPlugin.h"
#include "tests/services/ads/AdsFixture.h"

namespace ads_test {
namespace {

using platform::AdKind;

class MediationWrapper : public AdsTest {
protected:
    bool UseRealContent() const override { return true; }
    // The unit IDs are read from the plugin's statics at each call and not cached, so a test
    // compares against whatever the configuration has put there by then.
    std::string RewardedUnit() const { return ApplovinMaxPlugin::rewardedAdUnitId; }
    std::string InterUnit() const { return ApplovinMaxPlugin::interstitialAdUnitId; }
    std::string BannerUnit() const { return ApplovinMaxPlugin::bannerAdUnitId; }
    int Loads(AdKind kind) const { return Mediation().CountCalls(std::string("LoadAd ") + platform::AdKindName(kind)); }
};

// Builds the component by hand instead of through StartWrapper, so that it can look at the state
// between creation, the end of the frame and each timed load.
TEST_F(MediationWrapper, StartsAfterTheFrameAndLoadsOnItsWaitsThroughHeaderBidding) {
    // Opened before the component exists, so that the key check at the end covers the whole
    // start-up.
    engine::LogCapture log;
    wrapper = &engine::GameObject::Create("ApplovinMaxPlugin")->AddComponent<ApplovinMaxPlugin>();
    EXPECT_EQ(Mediation().CountCalls("Initialize"), 0) << "waits for the end of the frame";
    Step(2);
    EXPECT_EQ(Mediation().CountCalls("SetSdkKey key set"), 1);
    EXPECT_EQ(Mediation().CountCalls("Initialize"), 1);
    EXPECT_TRUE(Mediation().IsInitialized());
    EXPECT_TRUE(ApplovinMaxPlugin::initialized);
    EXPECT_EQ(RewardedUnit(), "rv-f1486c") << "the units come from the product configuration";
    EXPECT_EQ(Bidder().AppId(), "aps-3b71c0");
    EXPECT_EQ(Bidder().MediationNetwork(), "mediation");

    // Time since start-up is about 0.8 s here, 1.2 s after the next run and 1.4 s after the third.
    // The request therefore falls in the second step, and the bid's answer and the load it
    // releases in the third.
    RunFor(0.8);
    EXPECT_EQ(Bidder().RequestCount(), 0) << "the rewarded video waits 1 s";
    RunFor(0.4);
    ASSERT_EQ(Bidder().RequestCount(), 1);
    EXPECT_EQ(Bidder().RequestOf(1)->slotId, "aps-rv-c62b19");
    EXPECT_EQ(Bidder().RequestOf(1)->height, 480);
    RunFor(0.2);
    EXPECT_TRUE(Mediation().ExtraParameter(RewardedUnit(), AmazonMaxPlugin::kResponseKey).has_value());
    EXPECT_EQ(Loads(AdKind::Rewarded), 1);
    EXPECT_TRUE(wrapper->IsVideoAvailable());

    // This brings the clock to about 6.4 s, still short of the 7 s total wait. The next second
    // takes it to 7.4 s, which leaves room for the bid and the load that follows it.
    RunFor(5.0);
    EXPECT_EQ(Loads(AdKind::Interstitial), 0) << "the interstitial waits 2 s and 5 s more";
    RunFor(1.0);
    EXPECT_EQ(Bidder().RequestCount(), 2);
    EXPECT_EQ(Bidder().RequestOf(2)->slotId, "aps-int-8a04f7");
    EXPECT_EQ(Loads(AdKind::Interstitial), 1);
    EXPECT_TRUE(Mediation().ExtraParameter(InterUnit(), AmazonMaxPlugin::kResponseKey).has_value());

    const std::string key = App::config->appConfig->APPLOVIN_SDK_KEY;
    // An empty key would make the log check below meaningless, so the test stops here if the
    // configuration has none.
    ASSERT_FALSE(key.empty());
    EXPECT_FALSE(log.Contains(key)) << "the SDK key never reaches the log";
}

TEST_F(MediationWrapper, OnlyTheFirstFullScreenRequestsBidAndAFailedBidStillLoads) {
    Bidder().SetBidsSucceed(false);
    StartWrapper();
    // One bid for the rewarded video and one for the interstitial. StartWrapper's default run has
    // to last past both first loads for this count to hold.
    EXPECT_EQ(Bidder().RequestCount(), 2);
    // A refused bid is still passed on: the ad unit gets the error text under the error key and
    // nothing under the response key, and its load goes ahead.
    EXPECT_EQ(Mediation().ExtraParameter(RewardedUnit(), AmazonMaxPlugin::kErrorKey), "no bid");
    EXPECT_FALSE(Mediation().ExtraParameter(RewardedUnit(), AmazonMaxPlugin::kResponseKey));
    // Using up the video brings on a rewarded reload, and LoadInterstitial asks for the second
    // interstitial directly. Neither may raise the bid count from 2.
    ASSERT_TRUE(wrapper->ShowVideo(AdEntryTag::unknown));
    RunFor(0.2);
    wrapper->LoadInterstitial();
    RunFor(0.2);
    EXPECT_EQ(Bidder().RequestCount(), 2) << "later requests load directly";
    EXPECT_GE(Loads(AdKind::Rewarded), 2);
    EXPECT_EQ(Loads(AdKind::Interstitial), 2);
}

TEST_F(MediationWrapper, AnEmptyHeaderBiddingAppIdMakesEveryRequestDirect) {
    // Emptied before the wrapper starts, so that start-up itself sees no app ID. The bidder's call
    // log must then stay empty, with not even an initialisation in it.
    App::config->appConfig->Free_Android->apsAppId.clear();
    StartWrapper();
    wrapper->ShowBanner();
    RunFor(0.2);
    EXPECT_TRUE(Bidder().Calls().empty());
    EXPECT_EQ(Loads(AdKind::Rewarded), 1);
    EXPECT_EQ(Loads(AdKind::Interstitial), 1);
    // With no bid to wait for, the banner is still created and visible within 0.2 s of the ask.
    ASSERT_TRUE(Mediation().BannerOf(BannerUnit()));
    EXPECT_TRUE(Mediation().BannerOf(BannerUnit())->visible);
    EXPECT_FALSE(Mediation().ExtraParameter(RewardedUnit(), AmazonMaxPlugin::kResponseKey));
}

TEST_F(MediationWrapper, OnAnEmulatorNothingStartsAndNothingIsReady) {
    platform::Platform::Current()->Device()->SetEmulator(true);
    // Clears what DeviceIdPlugin holds statically, after the emulator switch and before the
    // wrapper starts, so that start-up works from the new device state.
    DeviceIdPlugin::ResetStatics();
    // 12 s is well past the 7 s at which the later of the two first loads would go out, so an
    // empty call log means nothing was started, not that it was too early.
    StartWrapper(12.0);
    EXPECT_TRUE(Mediation().Calls().empty());
    EXPECT_FALSE(ApplovinMaxPlugin::initialized);
    EXPECT_FALSE(wrapper->IsVideoAvailable());
    EXPECT_FALSE(wrapper->ShowVideo(AdEntryTag::unknown));
    EXPECT_FALSE(wrapper->ShowInterstitial(InterstitialContext::OnLevelComplete));
    wrapper->ShowBanner();
    RunFor(0.5);
    EXPECT_FALSE(Mediation().BannerOf(BannerUnit()));
}

// Follows both notifications side by side: the instance callback, which carries no value, and the
// static event, which carries the new visibility. A repeated ask must raise neither, while a
// forced one raises the callback again.
TEST_F(MediationWrapper, ABannerAskedTwiceAppliesOnceUnlessForced) {
    StartWrapper();
    int changes = 0;
    std::vector<bool> shown;
    wrapper->BannerStateChangedCallback = [&] { ++changes; };
    ApplovinMaxPlugin::BannerAdsStateChanged.Add([&](bool on) { shown.push_back(on); });
    wrapper->ShowBanner();
    wrapper->ShowBanner();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    // The height is a fixed share of the screen: 0.092 of 1920 pixels, for example, is 176.64. It
    // is already known here, before the banner has been created.
    EXPECT_FLOAT_EQ(wrapper->BannerDimensions().height, engine::Screen::height() * 0.092f);
    RunFor(0.3);
    ASSERT_TRUE(Mediation().BannerOf(BannerUnit())) << "created once its bid was answered";
    EXPECT_EQ(Mediation().BannerOf(BannerUnit())->position, platform::BannerPosition::BottomCenter);
    EXPECT_TRUE(Mediation().BannerOf(BannerUnit())->visible) << "shown although the bid came after the ask";
    EXPECT_TRUE(Mediation().ExtraParameter(BannerUnit(), AmazonMaxPlugin::kResponseKey).has_value());
    // The banner's bid is the third, since start-up has already sent one for the rewarded video
    // and one for the interstitial.
    EXPECT_EQ(Bidder().RequestOf(3)->height, 50);
    EXPECT_EQ(events.Last("Ad Display")["TYPE"], "Banner");
    EXPECT_EQ(events.Count("ad_seen_banner"), 1);

    // The flag works for one call. ShowBanner applies the state again although the banner is
    // already shown, then clears the flag, so that the next repeated ask is ignored again.
    wrapper->forceRefresh = true;
    wrapper->ShowBanner();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(wrapper->forceRefresh);
    EXPECT_EQ(Mediation().CountCalls("CreateBanner"), 1) << "the banner is made once";

    // Hiding keeps the banner object and turns its visibility off, so BannerOf still finds it
    // afterwards.
    wrapper->HideBanner();
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(Mediation().BannerOf(BannerUnit())->visible);
    EXPECT_EQ(shown.back(), false);
}

// The banner is asked for first and fails afterwards, so the wrapper has to take back a state it
// has already announced.
TEST_F(MediationWrapper, ABannerLoadFailureHidesIt) {
    Mediation().SetFill(AdKind::Banner, false);
    StartWrapper();
    std::vector<bool> shown;
    ApplovinMaxPlugin::BannerAdsStateChanged.Add([&](bool on) { shown.push_back(on); });
    wrapper->ShowBanner();
    RunFor(0.3);
    EXPECT_EQ(wrapper->currentBannerState, BannerState::Hidden);
    EXPECT_FALSE(Mediation().BannerOf(BannerUnit())->visible);
    // The ask announces true, and the failure announces false twice. Listeners must therefore cope
    // with the same state arriving more than once.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
}

TEST_F(MediationWrapper, TheNoVideoSwitchAnswersFalseWithoutTheService) {
    StartWrapper();
    // The switch is a toggle: this call turns the videos off and the second one below turns them
    // back on.
    wrapper->Hack_NoVideoAdsAvailable();
    // Compares the size of the whole call log and not the number of shows, so any recorded call to
    // the service during the refused request would fail the test.
    const size_t calls = Mediation().Calls().size();
    EXPECT_FALSE(wrapper->ShowVideo(AdEntryTag::rewarded_popup_auto));
    EXPECT_EQ(Mediation().Calls().size(), calls);
    wrapper->Hack_NoVideoAdsAvailable();
    EXPECT_TRUE(wrapper->ShowVideo(AdEntryTag::rewarded_popup_auto));
}

TEST_F(MediationWrapper, ACompletedVideoRewardsOnceAndASkippedOneGivesNothing) {
    StartWrapper();
    // Held keeps a show open until EndShow is called. That leaves time to check the muted audio
    // and the pause intent while the video is still running.
    Mediation().SetShowCompletion(platform::Completion::Held);
    ASSERT_TRUE(wrapper->ShowVideo(AdEntryTag::ad_seen_rewarded_video_primer));
    EXPECT_TRUE(Muted());
    EXPECT_EQ(events.Last("Ad Display")["TYPE"], "Video");
    EXPECT_EQ(events.Last("Ad Display")["Entry_Point"], "ad_seen_rewarded_video_primer");
    EXPECT_EQ(events.Last("Ad Display")["Ads Control"], "False");
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Ads);
    // Taken while the video is open, so that the comparison further down counts just the reload
    // that follows its end.
    const int loads = Loads(AdKind::Rewarded);
    Mediation().EndShow(platform::ShowEnd::Completed);
    RunFor(0.2);
    EXPECT_EQ(videoResults, (std::vector<bool>{true}));
    EXPECT_EQ(events.Count("ad_seen_rewarded_video"), 1);
    EXPECT_EQ(ThePlayer().Properties().incentivisedVideosWatched, 1);
    EXPECT_FALSE(Muted());
    EXPECT_GT(Loads(AdKind::Rewarded), loads);

    // Gives the reload time to be answered; without a ready video the next ShowVideo would return
    // false.
    RunFor(0.2);
    // The "Ads Control" property depends on the entry tag: this button reports "True", while the
    // primer tag above reported "False".
    ASSERT_TRUE(wrapper->ShowVideo(AdEntryTag::rewarded_ads_control_button));
    EXPECT_EQ(events.Last("Ad Display")["Ads Control"], "True");
    const int before = Loads(AdKind::Rewarded);
    Mediation().EndShow(platform::ShowEnd::Skipped);
    RunFor(0.2);
    EXPECT_EQ(videoResults.size(), 1u) << "a video closed early sends no result";
    EXPECT_EQ(ThePlayer().Properties().incentivisedVideosWatched, 1);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Loads(AdKind::Rewarded), before + 1);

    RunFor(0.2);
    ASSERT_TRUE(wrapper->ShowVideo(AdEntryTag::unknown));
    // The third way a show can end. As with the skipped video, the listener gets no result, so the
    // count stays at the one completed video.
    Mediation().EndShow(platform::ShowEnd::DisplayFailed);
    RunFor(0.2);
    EXPECT_FALSE(Muted()) << "nothing was shown: the audio comes back";
    EXPECT_EQ(videoResults.size(), 1u);
}

TEST_F(MediationWrapper, NoReadyVideoAnswersFalseAndForgetsTheTag) {
    Mediation().SetFill(AdKind::Rewarded, false);
    std::vector<bool> loaded;
    // Subscribed before the start, because the first load result arrives within the first 1.3 s.
    ApplovinMaxPlugin::RewardVideoLoaded.Add([&](bool ok) { loaded.push_back(ok); });
    StartWrapper(1.3);  // the first load at 1 s has failed
    EXPECT_EQ(loaded, (std::vector<bool>{false}));
    EXPECT_FALSE(wrapper->ShowVideo(AdEntryTag::rewarded_popup_auto));
    EXPECT_EQ(wrapper->currentVideoAdTag, AdEntryTag::unknown);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Loads(AdKind::Rewarded), 1);
    // The clock reaches 10.3 s. The first load failed between 1 s and 1.3 s, so its retry is due
    // between 11 s and 11.3 s, and the next second of running takes the clock just to that point.
    RunFor(9.0);
    EXPECT_EQ(Loads(AdKind::Rewarded), 1) << "a failed load waits 10 s";
    Mediation().SetFill(AdKind::Rewarded, true);
    RunFor(1.0);
    EXPECT_EQ(Loads(AdKind::Rewarded), 2);
    RunFor(0.1);
    EXPECT_EQ(loaded, (std::vector<bool>{false, true}));
    EXPECT_TRUE(wrapper->IsVideoAvailable());
}

// Runs the same show, hide, reload and failure sequence on both sides of the level limit. Level 29
// still sends "Interstitial Shown" and level 30 does not, while the other two events are sent at
// both levels.
TEST_F(MediationWrapper, InterstitialsTrackBelowLevel30AndReportDisplayHideAndFailure) {
    struct Case {
        int level;
        bool shownEvent;
    };
    for (const Case& c : {Case{29, true}, Case{30, false}}) {
        SCOPED_TRACE(c.level);
        // Each level gets a fresh fixture. The framework has already called SetUp once and will
        // call TearDown at the end, so tearing down first keeps the calls in pairs.
        TearDown();
        SetUp();
        ThePlayer().SetLevel(c.level);
        StartWrapper();
        Mediation().SetShowCompletion(platform::Completion::Held);
        ASSERT_TRUE(wrapper->ShowInterstitial(InterstitialContext::OnLevelComplete));
        EXPECT_EQ(events.Count("Interstitial Shown"), c.shownEvent ? 1 : 0);
        if (c.shownEvent) {
            EXPECT_TRUE(events.Last("Interstitial Shown").empty());
        }
        EXPECT_EQ(events.Count("ad_seen_interstitial"), 1);
        EXPECT_EQ(events.Last("Ad Display")["TYPE"], "Interstitial");
        EXPECT_TRUE(Muted());
        RunFor(0.1);
        // Listeners hear true when the interstitial is displayed and false when it goes away, so
        // the list grows by a pair for each show.
        EXPECT_EQ(interstitialResults, (std::vector<bool>{true}));
        Mediation().EndShow(platform::ShowEnd::Skipped);
        RunFor(0.1);
        EXPECT_EQ(interstitialResults, (std::vector<bool>{true, false}));
        EXPECT_FALSE(Muted());
        EXPECT_FALSE(wrapper->ShowInterstitial(InterstitialContext::OnLevelComplete)) << "used up";
        const int loads = Loads(AdKind::Interstitial);
        // Together with the 0.1 s run after the hide this makes 9.6 s, just short of the 10 s
        // wait. One more second makes 10.6 s and the reload has gone out.
        RunFor(9.5);
        EXPECT_EQ(Loads(AdKind::Interstitial), loads);
        RunFor(1.0);
        EXPECT_EQ(Loads(AdKind::Interstitial), loads + 1) << "reloaded 10 s after the hide";

        ASSERT_TRUE(wrapper->ShowInterstitial(InterstitialContext::OnMinimize));
        Mediation().EndShow(platform::ShowEnd::DisplayFailed);
        RunFor(0.1);
        // A failed display gives the same true and false pair as a normal show, so a listener that
        // pauses on true is released in both cases.
        EXPECT_EQ(interstitialResults, (std::vector<bool>{true, false, true, false}));
        RunFor(10.5);
        EXPECT_EQ(Loads(AdKind::Interstitial), loads + 2) << "reloaded 10 s after the failure";
    }
}

// Sets the click counter just below, at or away from a milestone, sends one click and checks which
// events and marks it leaves. The payer mark depends on the purchase total and not on the
// milestone.
TEST_F(MediationWrapper, ClickMilestonesAndTheNonPayerMark) {
    struct Case {
        int clicksBefore;
        float purchased;
        const char* milestone;  // null: none
    };
    // The counter goes up before the milestone is chosen: 4 becomes 5 and gives "ad_clicked_05",
    // while 5 becomes 6 and gives none. 24 becomes 25, which is not a milestone although 20 and 30
    // are. The case with 5 purchased shows that a payer still gets the milestone.
    const Case cases[] = {{3, 0, nullptr},        {4, 0, "ad_clicked_05"}, {5, 0, nullptr},
                          {9, 0, "ad_clicked_10"}, {14, 5, "ad_clicked_15"}, {19, 0, "ad_clicked_20"},
                          {24, 0, nullptr},        {29, 0, "ad_clicked_30"}, {49, 0, "ad_clicked_50"},
                          {99, 0, "ad_clicked_100"}, {100, 0, nullptr}};
    StartWrapper();
    wrapper->ShowBanner();
    RunFor(0.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicksBefore);
        events.events.clear();
        // Removed before each click, so that the key's presence afterwards shows what this click
        // wrote and not what an earlier case left behind.
        engine::PlayerPrefs::DeleteKey("altPayer");
        ThePlayer().num_ad_clicks = c.clicksBefore;
        ThePlayer().total_purchased = c.purchased;
        ASSERT_TRUE(Mediation().Click(AdKind::Banner));
        RunFor(0.1);
        EXPECT_EQ(ThePlayer().num_ad_clicks, c.clicksBefore + 1);
        int milestones = 0;
        // rfind with start position 0 can match only at the beginning of the name, so this adds 1
        // for each event with the prefix. It catches a wrong milestone as well as a missing one.
        for (const std::string& n : events.Names()) milestones += n.rfind("ad_clicked_", 0) == 0;
        EXPECT_EQ(milestones, c.milestone ? 1 : 0);
        if (c.milestone) {
            EXPECT_EQ(events.Count(c.milestone), 1);
        }
        EXPECT_EQ(events.Last("Ad Clicked")["TYPE"], "Banner");
        EXPECT_EQ(engine::PlayerPrefs::HasKey("altPayer"), c.purchased <= 0);
        if (c.purchased <= 0) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("altPayer", 0), 1);
        }
        EXPECT_EQ(MetaGameBehavior::Current().AdsType, "Banner");
    }
    ASSERT_TRUE(wrapper->ShowVideo(AdEntryTag::rewarded_popup_auto));
    RunFor(0.1);
    ASSERT_TRUE(Mediation().Click(AdKind::Rewarded));
    RunFor(0.1);
    // One click goes under two names: the event calls the kind "Video", while the meta game state
    // calls it "Rewarded".
    EXPECT_EQ(events.Last("Ad Clicked")["TYPE"], "Video");
    EXPECT_EQ(events.Last("Ad Clicked")["Entry_Point"], "rewarded_popup_auto");
    EXPECT_EQ(MetaGameBehavior::Current().AdsType, "Rewarded");
}

// Pays each kind twice and separates what is reported per payment from what is summed. The member
// pointer in each case names the lifetime field that its payments must reach.
TEST_F(MediationWrapper, RevenueTracksByKindAndAddsToItsLifetimeSum) {
    struct Case {
        AdKind kind;
        const char* revenueType;  // null: no "Ad Revenue"
        double Player::*sum;
    };
    const Case cases[] = {{AdKind::Rewarded, "Rewarded Video", &Player::lft_rv_rev},
                          {AdKind::Interstitial, "Interstitial", &Player::lft_int_rev},
                          {AdKind::Banner, nullptr, &Player::lft_banner_rev}};
    StartWrapper();
    wrapper->ShowBanner();
    ASSERT_TRUE(wrapper->ShowVideo(AdEntryTag::unknown));
    RunFor(0.2);
    ASSERT_TRUE(wrapper->ShowInterstitial(InterstitialContext::OnMinimize));
    RunFor(0.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::AdKindName(c.kind));
        events.events.clear();
        ASSERT_TRUE(Mediation().PayRevenue(c.kind, 0.125, "PayNet"));
        ASSERT_TRUE(Mediation().PayRevenue(c.kind, 0.25, "PayNet"));
        RunFor(0.1);
        // 0.125 + 0.25 = 0.375, all exact in binary. The events checked below carry the single
        // payment instead, so the last one reads 0.25.
        EXPECT_DOUBLE_EQ(ThePlayer().*c.sum, 0.375);
        EXPECT_EQ(events.Count("ad_impression"), 2);
        const Json impression = events.Last("ad_impression");
        EXPECT_EQ(impression["ad_platform"], "Applovin");
        EXPECT_EQ(impression["currency"], "USD");
        EXPECT_EQ(impression["ad_source"], "PayNet");
        EXPECT_DOUBLE_EQ(impression["value"].get<double>(), 0.25);
        EXPECT_FALSE(impression["ad_unit_name"].get<std::string>().empty());
        // A banner payment sends "ad_impression" but no "Ad Revenue"; the two full-screen kinds
        // send both for every payment.
        EXPECT_EQ(events.Count("Ad Revenue"), c.revenueType ? 2 : 0);
        if (c.revenueType) {
            const Json revenue = events.Last("Ad Revenue");
            EXPECT_EQ(revenue["Ad Type"], c.revenueType);
            EXPECT_DOUBLE_EQ(revenue["$revenue"].get<double>(), 0.25);
            EXPECT_EQ(revenue["$quantity"], 1);
        }
    }
    // This second banner total also stands at 0.375. Had it taken in the other two kinds, it would
    // be 1.125.
    EXPECT_DOUBLE_EQ(ThePlayer().banner_ad_revenue, 0.375);
    EXPECT_EQ(MetaGameBehavior::Current().AdsNetwork, "PayNet");
    // The banner is paid last, yet the ID expected here is still the rewarded unit's.
    EXPECT_EQ(MetaGameBehavior::Current().AdsNetworkID, RewardedUnit());
}

// Uses the wrapper's test hook to grant a reward without showing a video. As with clicks, the
// count goes up first: 4 becomes 5 and gives "rewarded_video_05", while 250 becomes 251 and gives
// none.
TEST_F(MediationWrapper, VideoMilestonesFollowTheLifetimeCount) {
    StartWrapper();
    struct Case {
        int before;
        const char* milestone;
    };
    for (const Case& c : {Case{3, nullptr}, Case{4, "rewarded_video_05"}, Case{24, "rewarded_video_25"},
                          Case{249, "rewarded_video_250"}, Case{250, nullptr}}) {
        SCOPED_TRACE(c.before);
        events.events.clear();
        ThePlayer().Properties().incentivisedVideosWatched = c.before;
        wrapper->Hack_TestVideoRewardSeen();
        EXPECT_EQ(ThePlayer().Properties().incentivisedVideosWatched, c.before + 1);
        int milestones = 0;
        for (const std::string& n : events.Names()) milestones += n.rfind("rewarded_video_", 0) == 0;
        EXPECT_EQ(milestones, c.milestone ? 1 : 0);
        if (c.milestone) {
            EXPECT_EQ(events.Count(c.milestone), 1);
        }
    }
}

// The size in inches is the pixel diagonal divided by the dpi. 1080 by 1920 at 480 gives about
// 4.6, 1536 by 2048 at 264 about 9.7, 1200 by 1920 at 320 about 7.1, and 720 by 1280 at 320 about
// 4.6. The limit must lie between 4.6 and 7.1, and the two cases at 320 dpi show that density
// alone does not decide.
TEST_F(MediationWrapper, TabletFromTheScreenDiagonal) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    for (const Case& c : {Case{1080, 1920, 480, false}, Case{1536, 2048, 264, true}, Case{1200, 1920, 320, true},
                          Case{720, 1280, 320, false}}) {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(ApplovinMaxPlugin::IsTablet(), c.tablet);
        // Both heights use the same share of the screen height, whichever way the tablet check
        // goes.
        EXPECT_FLOAT_EQ(ApplovinMaxPlugin::tabletBannerHeight(), c.height * 0.092f);
        EXPECT_FLOAT_EQ(ApplovinMaxPlugin::phoneBannerHeight(), c.height * 0.092f);
    }
}

// Covers the refusal: with the fixture's default device the debugger stays closed even after a
// full start-up.
TEST_F(MediationWrapper, TheMediationDebuggerOpensOnTestDevicesOnly) {
    StartWrapper();
    wrapper->ShowAdMediationSuite();
    EXPECT_EQ(Mediation().DebuggerOpened(), 0);
}

TEST_F(MediationWrapper, WithoutTheMediationServiceEveryAnswerIsTheDefault) {
    // Removed before the start, so the wrapper never gets to initialise. Each request must then
    // answer false, and the banner calls must pass without effect and leave the state at Hidden.
    platform::Platform::Current()->Remove(platform::Service::AdMediation);
    StartWrapper();
    EXPECT_FALSE(ApplovinMaxPlugin::initialized);
    EXPECT_FALSE(wrapper->IsVideoAvailable());
    EXPECT_FALSE(wrapper->ShowVideo(AdEntryTag::unknown));
    EXPECT_FALSE(wrapper->ShowInterstitial(InterstitialContext::OnAppQuit));
    wrapper->ShowBanner();
    wrapper->HideBanner();
    EXPECT_EQ(wrapper->currentBannerState, BannerState::Hidden);
}

// The bidder is optional, unlike the mediation service: its absence costs one warning, and both
// first loads still go out and get filled.
TEST_F(MediationWrapper, WithoutTheHeaderBidderMediationGoesOnAloneWithAWarning) {
    platform::Platform::Current()->Remove(platform::Service::HeaderBidding);
    engine::LogCapture log;
    StartWrapper();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "header bidding"));
    EXPECT_EQ(Loads(AdKind::Rewarded), 1);
    EXPECT_EQ(Loads(AdKind::Interstitial), 1);
    EXPECT_TRUE(wrapper->IsVideoAvailable());
}

}  // namespace
}  // namespace ads_test
