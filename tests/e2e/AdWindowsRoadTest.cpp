// The ad windows on the main road: a level-20 player who never bought and
// holds 20 gems (below the levels of the automatic remove-ads and free-video
// offers, so neither opens by itself). The lobby's FREE button offers 15 gems
// for a video; a skipped video leaves the offer, a watched one pays once on
// COLLECT. The NO ADS button's offer counts five watched videos to a day
// without ads, whose timer then runs. Screens under screenshots/ad-windows/.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/KVAdsControlPopup.h"
#include "services/KVRewardedVideoPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace e2e {
namespace {

using engine::Json;

constexpr int kStartLevel = 20;
constexpr int kStartGems = 20;
// The offer's text and the amount on the thanks panel are compared with a literal 15 further down,
// so a change here must be made there as well.
constexpr int kVideoGems = 15;

class AdWindowsRoad : public DeviceTest {
protected:
    // The base set-up comes first because the clock is given the address of the fixture's
    // back-end.
    void SetUp() override {
        road = "ad-windows";
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    // The clock outlives the base's shutdown and is released last.
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "ad-windows";
    }
    // Called before the boot, so that the first sync already brings these values. A failed
    // assertion ends only this helper, hence the ASSERT_NO_FATAL_FAILURE around the call.
    void PutKnobs(const Json& sections) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Put("/test/knobs", engine::Dump(sections), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    ::testing::AssertionResult Sync() {
        // Makes a waiting call out of a callback: frames run until done is set or 30 seconds have
        // passed, and answered then tells a good sync from a failed one.
        bool done = false, answered = false;
        ServerHandler::Instance()->SyncThen([&](bool ok) {
            done = true;
            answered = ok;
        });
        if (!RunUntil([&] { return done; }, 30.0)) return ::testing::AssertionFailure() << "no sync answer";
        return answered ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the sync failed";
    }
    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }
    // An unset reference counts as inactive, and so does an object whose own flag is on under a
    // parent that is switched off.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
    // A ready video, then a tap on `button` that the connection check lets through to a showing video.
    ::testing::AssertionResult WatchThrough(const engine::Ref<UGUINetworkedButton>& button) {
        // Needs the Held completion, because success means that the video is still on screen. The
        // caller must finish it with EndShow, choosing Completed or Skipped, before the next call.
        ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
        if (!wrapper) return ::testing::AssertionFailure() << "no mediation wrapper";
        if (!RunUntil([&] { return wrapper->IsVideoAvailable(); }, 20.0))
            return ::testing::AssertionFailure() << "no video was loaded";
        // Taken before the tap, so the wait below asks for exactly one more show. A tap that
        // started two videos would never match and would end as a failure.
        const int shows = Mediation().CountCalls("ShowAd Rewarded");
        ::testing::AssertionResult tap = TapButton(engine::Ref<engine::Button>(button.get()));
        if (!tap) return tap;
        if (!RunUntil([&] { return Mediation().Showing() && Mediation().CountCalls("ShowAd Rewarded") == shows + 1; },
                      10.0))
            return ::testing::AssertionFailure() << "the tap started no video; labels: " << VisibleLabels();
        return ::testing::AssertionSuccess();
    }
    // Gem awards of a source.
    int GemAwards(const std::string& source) const {
        // Counts events, not gems: each comparison adds 1 or 0, and an event without a source or
        // type falls back to an empty text and is not counted. The amounts are checked through the
        // player's balance instead.
        int n = 0;
        for (const Json& e : tracker.Data("NonCoin Award"))
            n += e.value("Source", "") == source && e.value("Type", "") == "Gems";
        return n;
    }
    std::unique_ptr<hbtest::EventClock> clock;
};

// One player goes through both windows in a fixed order. The gem offer has to be closed before NO
// ADS is tapped, and the ad-free day comes last because the checks before it need ads to be
// allowed.
TEST_F(AdWindowsRoad, OneVideoPaysOnceAndFiveVideosBuyADayWithoutAds) {
    ASSERT_NO_FATAL_FAILURE(PutKnobs(engine::ParseJson(R"({"ad_display": {
        "banner_ads": {"enabled": "true", "level": "10"},
        "interstitial_ads": {"on_quit": "true", "on_minimize": "true", "daily_phrase": "true",
                             "on_level": {"enabled": "true", "level": "10", "seconds": "60"}},
        "video_ads": {"enabled": "true", "level": "8", "ad_cap": {"no_p": "10", "low_p": "20", "high_p": "20", "rep": "20"}},
        "x_nw_p": "false"}})")));
    PreparedPlayer start;
    start.level = kStartLevel;
    start.gems = kStartGems;
    start.device = "an-e2e-ad-windows-road";
    start.removeAdsOfferUsedUp = false;
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    Player& player = *App::Player();
    ASSERT_EQ(player.level(), kStartLevel);
    ASSERT_EQ(player.gems, kStartGems);
    ASSERT_EQ(player.num_purchase, 0);
    AdsManager& manager = *AdsManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return manager.rewVidCapInitd; }, 10.0)) << "the first sync brings the knobs";
    // A mission may complete along the way and pay gems of its own. Its state is noted before any
    // video so that such a payment can be told from the offer's.
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    const int missionBefore = missions ? missions->missionIndex : -1;
    // The reward is read now because the current mission may be a different one after the index
    // moves. It is 0 when there is no mission or when it does not pay in gems.
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;
    // Evaluated at each use, so it follows the mission as it stands then. With a mission worth 5
    // gems the balance after COLLECT is 20 + 15 + 5 = 40 if the mission has moved on, and 35 if it
    // has not.
    auto missionPaid = [&] { return missions && missions->missionIndex != missionBefore ? missionGems : 0; };

    // ---- the lobby's FREE button: the gem offer ----
    ASSERT_TRUE(RunUntil([&] { return PlayButtonOnScreen() && ButtonLabelled("FREE"); }, 15.0)) << VisibleLabels();
    EXPECT_EQ(Open<KVRewardedVideoPopup>(), nullptr) << "no offer opens by itself at this level";
    EXPECT_EQ(Open<KVAdsControlPopup>(), nullptr);
    ASSERT_TRUE(TapLabelled("FREE"));
    KVRewardedVideoPopup* offer = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (offer = Open<KVRewardedVideoPopup>()) && Active(offer->group_start); }, 10.0))
        << "no gem offer; labels: " << VisibleLabels();
    // The window is kept in a Ref because many frames run from here on, and later steps test the
    // reference again before they read through it.
    engine::Ref<KVRewardedVideoPopup> popup(offer);
    EXPECT_EQ(popup->curRewType, CurrencyRewardType::Gems);
    EXPECT_EQ(Text(popup->bannerText), "EARN FREE GEMS");
    EXPECT_EQ(Text(popup->desc_text), "Watch a quick video to receive 15 FREE GEMS!");
    EXPECT_EQ(Text(popup->freeCoinButtonText), "GET FREE GEMS");
    ASSERT_TRUE(Shot("01-gem-offer"));

    // ---- a skipped video: no message, the offer stays ----
    Mediation().SetShowCompletion(platform::Completion::Held);
    // The skip comes before the watched video, while the balance is still the starting one, so any
    // gem paid for it would show at once.
    ASSERT_TRUE(WatchThrough(popup->Button_FreeHint));
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
    // An absence cannot be waited for, so a full second of frames gives a late message or a change
    // of panel the chance to appear before the checks.
    RunWithIo(1.0);
    ASSERT_TRUE(popup);
    EXPECT_EQ(Open<KVMessagePopup>(), nullptr) << "a skipped video brings no message";
    EXPECT_TRUE(Active(popup->group_start)) << "the popup stays on its offer";
    EXPECT_FALSE(Active(popup->group_sorry));
    EXPECT_FALSE(Active(popup->group_success));
    EXPECT_EQ(player.gems, kStartGems);

    // ---- a watched video: the thanks, then COLLECT pays once ----
    ASSERT_TRUE(WatchThrough(popup->Button_FreeHint));
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
    // Both the panel and its button are awaited, since the next step taps the button by its label.
    ASSERT_TRUE(RunUntil([&] { return Active(popup->group_success) && ButtonLabelled("COLLECT"); }, 10.0))
        << "no thanks panel; labels: " << VisibleLabels();
    EXPECT_FALSE(Active(popup->group_start));
    EXPECT_EQ(Text(popup->coin_amount), "15");
    EXPECT_EQ(player.gems, kStartGems) << "nothing is paid before COLLECT";
    ASSERT_TRUE(Shot("02-thanks"));
    ASSERT_TRUE(TapLabelled("COLLECT"));
    EXPECT_EQ(player.gems, kStartGems + kVideoGems + missionPaid());
    // The balance alone could hide two awards that happen to add up, so the number of recorded
    // awards is checked as well.
    EXPECT_EQ(GemAwards("rewarded_popup_button"), 1);
    EXPECT_FALSE(popup->Button_CollectHint->interactable()) << "one collect per video";
    // The reference is tested first, so a window that closed itself makes the wait run out instead
    // of being read.
    ASSERT_TRUE(RunUntil([&] { return popup && Active(popup->group_start) && !Active(popup->group_success); }, 15.0))
        << "the popup did not return to its offer";
    // The same balance and award count are checked again after another second, which would bring
    // out a second payment that arrives late.
    RunWithIo(1.0);
    EXPECT_EQ(player.gems, kStartGems + kVideoGems + missionPaid()) << "paid once";
    EXPECT_EQ(GemAwards("rewarded_popup_button"), 1);

    // ---- close, then NO ADS ----
    ASSERT_TRUE(TapButton(popup->Button_Close_FreeHint));
    ASSERT_TRUE(RunUntil([&] { return !Open<KVRewardedVideoPopup>(); }, 5.0));
    Mediation().SetShowCompletion(platform::Completion::Held);
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("NO ADS") != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled("NO ADS"));
    KVAdsControlPopup* adsControl = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (adsControl = Open<KVAdsControlPopup>()) && Active(adsControl->main_group); },
                         10.0))
        << "no remove-ads offer; labels: " << VisibleLabels();
    engine::Ref<KVAdsControlPopup> control(adsControl);
    RunWithIo(0.5);
    // Both keys are read with a default of 0, so a 1 shows that opening the window wrote them.
    EXPECT_EQ(CPlayerPrefs::GetInt(AdsUIController::kSeenAdsControlKey, 0), 1);
    EXPECT_EQ(CPlayerPrefs::GetInt(KVAdsControlPopup::kNoAdsNotifProgKey, 0), 1);
    EXPECT_EQ(Text(control->watchButtonText), "WATCH 5 VIDEOS");
    EXPECT_EQ(Text(control->watchButtonText2ndLine), "0/5");
    EXPECT_EQ(Text(control->xHoursNoAds), "24 HOURS NO ADS");
    EXPECT_EQ(Text(control->xMonthNoAds), "NO ADS FOREVER!");
    // The package is optional and is read through on the next lines, so its presence is asserted
    // and not merely expected.
    ASSERT_TRUE(control->noAdsPackage.has_value());
    EXPECT_NE(control->noAdsPackage->id->find("removeAds"), std::string::npos);
    // The literal has to stay a float. A price held as a float and widened for a comparison with
    // the double 4.99 would not be equal to it.
    EXPECT_EQ(control->noAdsPackage->sale_price, 4.99f);
    ASSERT_TRUE(Shot("03-no-ads"));

    // ---- five watched videos ----
    ASSERT_TRUE(AdsManager::AdsCanShow());
    // Each round leaves the counter one higher, and the next round relies on it.
    for (int watched = 1; watched <= 5; ++watched) {
        SCOPED_TRACE("video " + std::to_string(watched));
        ASSERT_TRUE(WatchThrough(control->watchButton));
        ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
        // The line reads "1/5" to "4/5" and then "0/5", because the fifth video completes the set
        // and the count starts over. The text before that round is "4/5", so the last wait cannot
        // be met by an old label.
        const std::string expected = watched < 5 ? std::to_string(watched) + "/5" : "0/5";
        // The label alone is not enough: the window must also be done with the video before the
        // next round taps the button again.
        ASSERT_TRUE(RunUntil([&] { return Text(control->watchButtonText2ndLine) == expected && !control->VideoUnderWay(); },
                             10.0))
            << "the second line reads " << Text(control->watchButtonText2ndLine);
        if (watched < 5) { EXPECT_TRUE(AdsManager::AdsCanShow()) << "ads show until the fifth video"; }
    }

    // ---- a day without ads ----
    int grants = 0;
    // A zero credit is tracked as a reward without coins.
    for (const Json& e : tracker.Data("NonCoin Award"))
        grants += e.value("Source", "") == KVAdsControlPopup::kTimeFromAdsSource;
    // One grant for five videos: a credit recorded for each video would give 5 here.
    EXPECT_EQ(grants, 1) << "the ad-free time is recorded as a 0-coin credit";
    EXPECT_EQ(Text(control->noAdsTimer), "1d 0h");
    EXPECT_FALSE(AdsManager::AdsCanShow());
    // A day is 86,400 seconds, and 60 fewer leave 86,340, which is 23 hours 59 minutes. Dropping
    // below a full day also switches the label from days and hours to hours and minutes.
    clock->Advance(60);
    // The label is awaited only after a sync, so that the game has heard from the back-end since
    // the clock moved.
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(RunUntil([&] { return Text(control->noAdsTimer) == "23h 59m"; }, 5.0))
        << "the timer reads " << Text(control->noAdsTimer);
    ASSERT_TRUE(Shot("04-timer"));
    // Asked again after the clock has moved, since the remaining time must still hold the ads
    // back.
    EXPECT_FALSE(AdsManager::AdsCanShow());
    Mediation().SetShowCompletion(platform::Completion::Immediate);

    // Runs last, so that the screens of all the steps above are already in the list.
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
}

}  // namespace
}  // namespace e2e
