// The ad manager's rules: the "ad_display" knob read, the exclusions, the
// daily video cap by payer class and its 07:00 day, the two ad-free periods,
// the kind switches and the ad segment.
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/MXRDateTime.h"
#include "engagement/KVReviewManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/GameEcon.h"
#include "platform/device/DeviceInfo.h"
#include "services/AdSegmentation.h"
#include "services/AdjustPlugin.h"
#include "services/DeviceIdPlugin.h"
#include "services/TriviaFeatureSettings.h"
#include "core/net/ServerHandler.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/services/ads/AdsFixture.h"

namespace ads_test {
namespace {

using IC = InterstitialContext;

// Adds shortcuts for the knob store, the economy and the video notification to the shared fixture.
// Several cases below loop over a table and call TearDown and SetUp by hand for each row. The
// first TearDown pairs with the SetUp that gtest ran, and the last SetUp is closed by gtest's own
// TearDown. References from Manager() or Econ() are therefore taken again after each restart and
// not carried over it.
class AdRules : public AdsTest {
protected:
    // Stores the section as the knob store does and reads it.
    void Knobs(const std::string& json) {
        // ReadFromKnobs takes no text, so the JSON has to be in PlayerPrefs under the section key
        // before the call.
        engine::PlayerPrefs::SetString(AdsManager::kKnobSection, json);
        Manager().ReadFromKnobs();
    }
    static GameEcon& Econ() { return *App::getGameEcon(); }
    // The argument is a Json and not a bool, so a case can also send success as text, such as
    // "True".
    void PostVideoResponse(Json success) {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnVideoResponse",
                                                              std::make_shared<Json>(Json{{"success", success}}));
    }
};

// The levels 12, 10 and 8 and the 45 seconds all differ from the values that stand without a read
// (26 for the levels, 60 for the seconds), so each match proves that the knob arrived. Keep them
// different when editing this text.
const char* kFullKnobs = R"({
  "banner_ads": {"enabled": "true", "level": "12"},
  "interstitial_ads": {"on_quit": "true", "on_minimize": "false",
                       "on_level": {"enabled": "true", "level": "10", "seconds": "45"}},
  "video_ads": {"enabled": "false", "level": "8", "ad_cap": {"no_p": "7", "low_p": "6", "high_p": "5", "rep": "4"}},
  "x_nw_p": "true", "android_app_rating_level": "19", "r_r": "abc", "ow_en": "True", "android_playerLevel_gotw": "14"
})";

TEST_F(AdRules, KnobsReachEveryKindTheEconomyAndTheNeighbours) {
    Knobs(kFullKnobs);
    AdsManager& m = Manager();
    EXPECT_TRUE(m.bannerConfig.Enabled);
    EXPECT_EQ(m.bannerConfig.UnlockLevel, 12);
    EXPECT_EQ(m.interstitialConfig.UnlockLevel, 10);
    EXPECT_EQ(m.InterstitialSeconds(), 45);
    // The vector comparison is sensitive to order as well as content. "on_minimize" is "false", so
    // OnMinimize drops out and the remaining contexts come in the order quit, level complete,
    // daily phrase.
    EXPECT_EQ(m.interstitialConfig.AllowedContext, (std::vector<IC>{IC::OnAppQuit, IC::OnLevelComplete, IC::DailyPhrase}))
        << "no \"daily_phrase\" allows that context";
    EXPECT_FALSE(m.videoConfig.Enabled);
    EXPECT_EQ(m.videoConfig.UnlockLevel, 8);
    // The four entries of "ad_cap" land in the economy and not in the video record: no_p gives 7,
    // low_p 6, high_p 5 and rep 4.
    EXPECT_EQ(Econ().nonPurchaserCap, 7);
    EXPECT_EQ(Econ().lowPurchaserCap, 6);
    EXPECT_EQ(Econ().highPurchaserCap, 5);
    EXPECT_EQ(Econ().repeatPurchaserCap, 4);
    EXPECT_TRUE(ThePlayer().adExcludedNetworkPurchaser);
    EXPECT_EQ(KVReviewManager::ReviewPopupLevel, 19);
    EXPECT_EQ(AdsManager::ApplovinRefreshRate(), 0) << "a lenient number that is no number reads 0";
    EXPECT_TRUE(AdsManager::offersEnabled());
    EXPECT_EQ(AdsManager::playerLevel_gotd, 14);
    EXPECT_EQ(m.interstitialConfig.ToString(),
              "[AdConfig] Enabled: True, UnlockLevel: 10, Seconds: 45, AllowedContext: "
              "[\"OnAppQuit\",\"OnLevelComplete\",\"DailyPhrase\"]");
}

TEST_F(AdRules, KnobReadEdgeCases) {
    // Each row lists the full state expected after the read, so it also shows which kinds were
    // left alone. 26, 26, 60 and 26 are the values that stand when nothing is read.
    struct Case {
        const char* name;
        const char* knobs;
        int bannerLevel, interLevel, interSeconds, videoLevel;
        std::vector<IC> contexts;
        bool interEnabled;
    };
    // A read that completes the interstitial part rebuilds the list with OnAppQuit first. This
    // order starts with OnMinimize, so a row that expects it also proves the list was not rebuilt.
    const std::vector<IC> defaults{IC::OnMinimize, IC::OnLevelComplete, IC::OnAppQuit};
    // The read goes banner, interstitial, video, and stops at the first bad required entry while
    // keeping what it has already taken. With "seconds" missing, the banner level 9 and
    // interstitial level 4 stay, but the seconds remain 60, the contexts remain the defaults and
    // the video level 2 is not reached. A section with a single key is ignored, which is why some
    // rows carry "r_r" as a second key. In the exponent row, " +1.2e1 " is 1.2 times 10, so 12.
    const Case cases[] = {
        {"one key is ignored", R"({"banner_ads": {"enabled": "true", "level": "3"}})", 26, 26, 60, 26, defaults, true},
        {"not an object", R"(["banner_ads", "video_ads"])", 26, 26, 60, 26, defaults, true},
        {"thousands in a level", R"({"banner_ads": {"enabled": true, "level": "1,000"}, "r_r": "2"})", 1000, 26, 60, 26,
         defaults, true},
        {"white space, sign and exponent", R"({"banner_ads": {"enabled": " TRUE ", "level": " +1.2e1 "}, "r_r": "2"})",
         12, 26, 60, 26, defaults, true},
        {"on_level off removes only the level-complete context",
         R"({"interstitial_ads": {"on_quit": "true", "on_minimize": "true", "daily_phrase": "false",
             "on_level": {"enabled": "false", "level": "4", "seconds": "30"}}, "r_r": "2"})",
         26, 4, 30, 26, {IC::OnAppQuit, IC::OnMinimize}, true},
        {"a missing seconds ends the read",
         R"({"banner_ads": {"enabled": "true", "level": "9"},
             "interstitial_ads": {"on_quit": "true", "on_minimize": "true", "on_level": {"enabled": "true", "level": "4"}},
             "video_ads": {"enabled": "true", "level": "2"}})",
         9, 4, 60, 26, defaults, true},
        {"a null required entry ends the read",
         R"({"banner_ads": {"enabled": null, "level": "9"}, "video_ads": {"enabled": "true", "level": "2"}})", 26, 26,
         60, 26, defaults, true},
        {"a fraction in a strict level ends the read",
         R"({"banner_ads": {"enabled": "true", "level": "7.5"}, "video_ads": {"enabled": "true", "level": "2"}})", 26,
         26, 60, 26, defaults, true},
    };
    // A read that stops early leaves earlier values standing, so each row needs a new start.
    // Otherwise a level from the row before could pass for, or hide, a default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Knobs(c.knobs);
        const AdsManager& m = Manager();
        EXPECT_EQ(m.bannerConfig.UnlockLevel, c.bannerLevel);
        EXPECT_EQ(m.interstitialConfig.UnlockLevel, c.interLevel);
        EXPECT_EQ(m.interstitialConfig.InterstitialSeconds, c.interSeconds);
        EXPECT_EQ(m.videoConfig.UnlockLevel, c.videoLevel);
        EXPECT_EQ(m.interstitialConfig.AllowedContext, c.contexts);
        EXPECT_EQ(m.interstitialConfig.Enabled, c.interEnabled) << "the knobs never switch the interstitial record off";
    }
}

TEST_F(AdRules, AdsAllowedAndCanShowExclusions) {
    // The set-up is a plain function pointer, so the lambdas in the table can capture nothing and
    // reach the game through statics such as App::player and Platform::Current().
    struct Case {
        const char* name;
        void (*apply)();
        bool allowed, canShow;
    };
    // The rows fall into two groups. A purchase, removed ads, a subscription and an emulator turn
    // both answers off. The two timed periods and the excluded network purchaser leave AdsAllowed
    // true and turn off only AdsCanShow.
    const Case cases[] = {
        {"nothing", [] {}, true, true},
        {"a purchaser", [] { App::player->total_purchased = 1.99f; }, false, false},
        {"ads removed", [] { App::player->SetRemovedAds(true); }, false, false},
        {"a subscriber",
         [] {
             // A silver record that runs a day past the server clock.
             engine::GameObject* subs = engine::GameObject::Create("Subs");
             subs->AddComponent<KVSubscriptionManager>();
             auto record = std::make_shared<SubscriptionModel>();
             // The expiry is a count of Unix seconds. It is built from the server clock because
             // the fixture pins the time: 24 * 3600 adds 86400 seconds, so the record is still
             // running when the answers are asked.
             record->expire_at =
                 engine::Decimal(static_cast<long long>(ServerHandler::UnixServerTime()) + 24 * 3600);
             SubscriptionHandler* handler = SubscriptionHandler::Instance();
             // A handler is added only when none is registered yet; the record has to go on the
             // one that Instance() returns.
             if (!handler) handler = &subs->AddComponent<SubscriptionHandler>();
             handler->currentSilverSub = record;
         },
         false, false},
        {"an emulator",
         [] {
             platform::Platform::Current()->Device()->SetEmulator(true);
             DeviceIdPlugin::ResetStatics();
         },
         false, false},
        {"a no-ads period", [] { App::player->Properties().NoAdsEndTime = kNoon.AddDays(3); }, true, false},
        {"an ad-free period", [] { AdsManager::Instance()->SetAdsWatchedCooldownEnd(kNoon.AddHours(2)); }, true, false},
        {"an excluded network purchaser",
         [] {
             // Both fields are needed for the exclusion. The next row sets only network_purchaser,
             // and ads still show.
             App::player->network_purchaser = "true";
             App::player->adExcludedNetworkPurchaser = true;
         },
         true, false},
        {"a network purchaser not excluded", [] { App::player->network_purchaser = "true"; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The capture is created before the row is applied and the questions are asked, so the
        // error line expected for the subscriber falls inside it.
        engine::LogCapture log;
        c.apply();
        EXPECT_EQ(AdsManager::AdsAllowed(), c.allowed);
        EXPECT_EQ(AdsManager::AdsCanShow(), c.canShow);
        // The UI controller's AdsAllowed follows the manager's AdsCanShow and not the manager's
        // method of the same name. In a no-ads period the manager's AdsAllowed is true while this
        // one is false.
        EXPECT_EQ(AdsUIController::AdsAllowed(), c.canShow);
        if (std::string(c.name) == "a subscriber") {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "active sub, no ads."));
        }
    }
}

TEST_F(AdRules, VideoCapByPayerClass) {
    struct Case {
        const char* name;
        int purchases;
        float lastPrice;
        int cap;
    };
    // The class depends first on the number of purchases. With exactly one, the last price
    // decides, and 4.99 already belongs to the high class: 4.98 gives 11, 4.99 gives 22. From two
    // purchases on the price no longer matters, so 0.99 and 99.99 both give 33. The 65 for no
    // purchase is the economy's own value, which the loop leaves unset.
    const Case cases[] = {{"no purchase", 0, 0, 65},    {"one of 4.98", 1, 4.98f, 11}, {"one of 4.99", 1, 4.99f, 22},
                          {"one of 19.99", 1, 19.99f, 22}, {"two", 2, 0.99f, 33},     {"many", 9, 99.99f, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Econ().lowPurchaserCap = 11;
        Econ().highPurchaserCap = 22;
        Econ().repeatPurchaserCap = 33;
        ThePlayer().num_purchase = c.purchases;
        ThePlayer().lastPurchasePrice = c.lastPrice;
        // rewardedVideoCap returns the result of the last calculation, so the cap is worked out
        // again after the player's purchase fields change.
        Manager().CalculateCurrentVideoCap();
        EXPECT_EQ(Manager().rewardedVideoCap(), c.cap);
    }
}

TEST_F(AdRules, TheCapCountsSuccessfulVideosAndStartsAgainAt0700ServerTime) {
    AdsManager& m = Manager();
    EXPECT_EQ(m.rewardedVideoCap(), -1);
    m._videosWatchedToday = 500;
    EXPECT_FALSE(m.rewardVideoCapReached()) << "a cap of -1 never blocks";

    // At 06:30 the running cap day is the one that began at 07:00 on 9 March.
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 10, 6, 30, 0, engine::DateTimeKind::Utc));
    m._videosWatchedToday = 0;
    // The cap has to be in the economy before InitVideoCap, which takes it over for the fresh
    // player without purchases.
    Econ().nonPurchaserCap = 2;
    m.InitVideoCap();
    EXPECT_EQ(m.rewardedVideoCap(), 2);
    PostVideoResponse(true);
    PostVideoResponse(false);
    PostVideoResponse("True");
    EXPECT_EQ(m._videosWatchedToday, 2) << "only successes count; \"True\" parses as true";
    EXPECT_TRUE(m.rewardVideoCapReached());
    // Counting a video also writes the record, so the stored "watched" is already 2 without an
    // explicit save.
    bool ok = false;
    const Json stored = engine::ParseJson(CPlayerPrefs::GetString(AdsManager::kVideoCapKey), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(stored["watched"], 2);

    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 10, 6, 59, 0, engine::DateTimeKind::Utc));
    EXPECT_TRUE(m.rewardVideoCapReached()) << "still the same cap day";
    // The turn of the day is handled by the question itself. Asking rewardVideoCapReached after
    // 07:00 sets the count to zero and stores that zero, so the two checks after it depend on this
    // call coming first.
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 10, 7, 1, 0, engine::DateTimeKind::Utc));
    EXPECT_FALSE(m.rewardVideoCapReached()) << "a new cap day at 07:00";
    EXPECT_EQ(m._videosWatchedToday, 0);
    EXPECT_EQ(engine::ParseJson(CPlayerPrefs::GetString(AdsManager::kVideoCapKey))["watched"], 0);
}

TEST_F(AdRules, TheStoredCountIsRestoredOnlyOnItsOwnCapDay) {
    struct Case {
        const char* name;
        engine::DateTime storedAt;  // on the server clock
        int restored;
    };
    // The restore runs at 23:00 on 10 March, in the cap day that began at 07:00. A record from
    // 07:30 belongs to it and gives back 3. One from 06:30 has the same calendar date but belongs
    // to the cap day before, so it gives 0.
    const Case cases[] = {
        {"earlier the same cap day", engine::DateTime(2026, 3, 10, 7, 30, 0, engine::DateTimeKind::Utc), 3},
        {"the previous cap day", engine::DateTime(2026, 3, 10, 6, 30, 0, engine::DateTimeKind::Utc), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::WallClock::SetFixed(c.storedAt);
        Manager()._videosWatchedToday = 3;
        // The save must happen while the clock stands at storedAt, because the time of saving
        // decides later whether the count is still valid.
        Manager().SaveVideoCap();
        // A later start of the same run's store: nothing loaded yet.
        Manager()._videosWatchedToday = 0;
        // InitVideoCap leaves this flag true when it is done. Clearing it together with the count
        // puts the manager back to the state before its first load.
        Manager().rewVidCapInitd = false;
        engine::WallClock::SetFixed(engine::DateTime(2026, 3, 10, 23, 0, 0, engine::DateTimeKind::Utc));
        Manager().InitVideoCap();
        EXPECT_EQ(Manager()._videosWatchedToday, c.restored);
    }
}

TEST_F(AdRules, AStoredCapThatIsNoObjectCountsAsEmpty) {
    // This text is valid JSON of the wrong kind, so the case covers an array where an object is
    // expected and not a parse failure. Initialisation still has to finish, with the flag set and
    // a count of zero.
    CPlayerPrefs::SetString(AdsManager::kVideoCapKey, "[1,2]");
    Manager().InitVideoCap();
    EXPECT_EQ(Manager()._videosWatchedToday, 0);
    EXPECT_TRUE(Manager().rewVidCapInitd);
}

TEST_F(AdRules, PurchasePeriodsRunInCalendarMonthsFromTheirEnd) {
    engine::WallClock::SetFixed(engine::DateTime(2026, 1, 31, 10, 0, 0, engine::DateTimeKind::Utc));
    AdsManager::HandlePurchase();
    EXPECT_EQ(ThePlayer().Properties().NoAdsEndTime, engine::DateTime(2026, 2, 28, 10, 0, 0, engine::DateTimeKind::Utc))
        << "31 January plus one month is the last day of February";
    EXPECT_TRUE(AdsManager::isInPurchaseCooldown());
    // The second month is counted from 28 February, so the end is 28 March. The days lost when 31
    // January was cut to the end of February do not come back.
    AdsManager::HandlePurchase();
    EXPECT_EQ(ThePlayer().Properties().NoAdsEndTime, engine::DateTime(2026, 3, 28, 10, 0, 0, engine::DateTimeKind::Utc))
        << "a purchase while the period runs extends it from its end";
    // The argument is in seconds: 3600 moves the end from 10:00 to 11:00 on the same day.
    AdsManager::AddNoAdsCooldown(3600);
    EXPECT_EQ(ThePlayer().Properties().NoAdsEndTime, engine::DateTime(2026, 3, 28, 11, 0, 0, engine::DateTimeKind::Utc));
    // This case does not call InitVideoCap, so without the recalculation the cap would still be
    // -1.
    EXPECT_EQ(Manager().rewardedVideoCap(), Econ().nonPurchaserCap) << "a grant recalculates the cap";

    // The clock is now past the end on 28 March at 11:00, so the next purchase has no running
    // period to extend.
    engine::WallClock::SetFixed(engine::DateTime(2026, 4, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_FALSE(AdsManager::isInPurchaseCooldown());
    AdsManager::HandlePurchase();
    EXPECT_EQ(ThePlayer().Properties().NoAdsEndTime, engine::DateTime(2026, 5, 1, 0, 0, 0, engine::DateTimeKind::Utc))
        << "an ended period starts again from now";
}

TEST_F(AdRules, TheFifthVideoEarnsADayAndAFifthInAPeriodExtendsIt) {
    AdsManager& m = Manager();
    EXPECT_FALSE(AdsManager::isInVideoCooldown());
    // The reward hangs on the setter, which compares the new value with the goal of five. Values 1
    // to 4 are only stored, and the event count stays at zero.
    for (int i = 1; i <= 4; ++i) AdsManager::SetAdsWatched(AdsManager::AdsWatched() + 1);
    EXPECT_EQ(AdsManager::AdsWatched(), 4);
    EXPECT_EQ(CPlayerPrefs::GetInt(AdsManager::kWatchedCountKey, -1), 4);
    EXPECT_EQ(events.Count("ad_disabled_rewarded"), 0);
    // Reaching exactly 5 does three things in one call: the count goes back to zero in memory and
    // in the store, one event is sent, and the ad-free end moves to 24 hours from now.
    AdsManager::SetAdsWatched(5);
    EXPECT_EQ(AdsManager::AdsWatched(), 0);
    EXPECT_EQ(CPlayerPrefs::GetInt(AdsManager::kWatchedCountKey, -1), 0);
    EXPECT_EQ(events.Count("ad_disabled_rewarded"), 1);
    EXPECT_EQ(m.AdsWatchedCooldownEnd(), kNoon.AddHours(24));
    EXPECT_TRUE(AdsManager::isInVideoCooldown());
    EXPECT_FALSE(AdsManager::AdsCanShow());

    // Ten hours in, 14 hours of the first day are left. Extending from the running end gives 24 +
    // 24 = 48 hours after noon; counting from now would give only 10 + 24 = 34.
    engine::WallClock::SetFixed(kNoon.AddHours(10));
    AdsManager::SetAdsWatched(5);
    EXPECT_EQ(m.AdsWatchedCooldownEnd(), kNoon.AddHours(48)) << "extended from the running end";
    AdsManager::SetAdsWatched(7);
    EXPECT_EQ(AdsManager::AdsWatched(), 7) << "above the goal: kept and earns nothing";
    EXPECT_EQ(m.AdsWatchedCooldownEnd(), kNoon.AddHours(48));

    // The end is kept in the invariant form and read back by a fresh manager.
    EXPECT_EQ(CPlayerPrefs::GetString(AdsManager::kWatchedCooldownKey), MXRDateTime::SerializeInvariant(kNoon.AddHours(48)));
    // MinValue marks the end as not loaded, so the next read has to come from the stored text and
    // not from memory.
    m.ads_watched_cooldown_end = engine::DateTime::MinValue;
    EXPECT_EQ(m.AdsWatchedCooldownEnd(), kNoon.AddHours(48));
    EXPECT_EQ(AdsManager::AdsCooldownEnd(), kNoon.AddHours(48));
}

TEST_F(AdRules, AnUnreadableAdFreeEndEndsThePeriod) {
    // The end is kept in memory once it has been read, so the bad text has to be stored before
    // anything asks for it.
    CPlayerPrefs::SetString(AdsManager::kWatchedCooldownKey, "not a date");
    EXPECT_FALSE(AdsManager::isInVideoCooldown());
    EXPECT_TRUE(AdsManager::AdsCanShow());
}

TEST_F(AdRules, TheFirstReadOfAnAbsentEndStoresNow) {
    // Checks that the fixture's start has not asked for the end yet. The getter writes when the
    // key is absent, so an earlier read would make this case meaningless. Storing the present
    // moment amounts to a period that has already ended.
    EXPECT_FALSE(CPlayerPrefs::HasKey(AdsManager::kWatchedCooldownKey));
    EXPECT_EQ(Manager().AdsWatchedCooldownEnd(), kNoon);
    EXPECT_TRUE(CPlayerPrefs::HasKey(AdsManager::kWatchedCooldownKey));
    Manager().ads_watched_cooldown_end = engine::DateTime::MinValue;
    EXPECT_EQ(Manager().AdsWatchedCooldownEnd(), kNoon) << "the stored text reads back";
}

TEST_F(AdRules, DebugHooks) {
    AdsManager& m = Manager();
    m.SetAdsWatchedCooldownEnd(kNoon.AddHours(20));
    // This hook does not clear the period. It sets the end to five minutes from now, whatever was
    // left before, here 20 hours.
    m.HackResetAdsWatchedCoolDown();
    EXPECT_EQ(m.AdsWatchedCooldownEnd(), kNoon.AddMinutes(5));
    // The hook returns the new count and also writes it to the stored record, as the next check
    // shows.
    EXPECT_EQ(m.HackAdsWatchedToday(3), 3);
    EXPECT_EQ(engine::ParseJson(CPlayerPrefs::GetString(AdsManager::kVideoCapKey))["watched"], 3);
}

TEST_F(AdRules, TheHardDisabledTitleHasNoBannersOrInterstitialsButVideos) {
    UseTitle(Kavelin::GameNames::Wendmark);
    // Level 200 is far above the default unlock level of 26, so the refusals below can come only
    // from the title.
    ThePlayer().SetLevel(200);
    AdsManager& m = Manager();
    EXPECT_FALSE(m.BannerEnabled());
    EXPECT_FALSE(m.InterstitialEnabled());
    EXPECT_FALSE(m.InterstitialContextEnabled(IC::OnAppQuit));
    EXPECT_TRUE(m.VideoAllowedAndUnlocked());

    // The same manager answers differently after the switch, so the title is looked up at each
    // question and not kept from the manager's creation.
    UseTitle(Kavelin::GameNames::Zorbalee);
    EXPECT_TRUE(m.BannerEnabled());
    EXPECT_TRUE(m.InterstitialEnabled());
}

TEST_F(AdRules, KindsFollowTheirUnlockLevels) {
    Knobs(R"({"banner_ads": {"enabled": "true", "level": "12"},
              "interstitial_ads": {"on_quit": "true", "on_minimize": "true", "on_level": {"enabled": "true", "level": "10", "seconds": "60"}},
              "video_ads": {"enabled": "true", "level": "8"}})");
    struct Case {
        int level;
        bool video, interstitial, banner;
    };
    // An unlock level counts as reached when the player stands on it: 8 opens videos, 10
    // interstitials and 12 banners.
    for (const Case& c : {Case{7, false, false, false}, Case{8, true, false, false}, Case{10, true, true, false},
                          Case{12, true, true, true}}) {
        SCOPED_TRACE(c.level);
        ThePlayer().SetLevel(c.level);
        EXPECT_EQ(Manager().VideoAllowedAndUnlocked(), c.video);
        EXPECT_EQ(Manager().InterstitialEnabled(), c.interstitial);
        EXPECT_EQ(Manager().BannerEnabled(), c.banner);
        // Videos do not count for this answer. At level 8 they are open, yet it is still false; it
        // turns true at 10 with the interstitials.
        EXPECT_EQ(Manager().AnyAdsLevelReached(), c.interstitial);
    }
}

TEST_F(AdRules, APostLevelAdsControlPeriodBlocksForItsLevels) {
    ThePlayer().SetLevel(40);
    Econ().postLevelAdsControl_duration = 3;
    // The block covers levels counted from the start: with start 39 and duration 3 it is over at
    // 39 + 3 = 42. Level 40 lies inside it and above the default unlock level of 26, so the
    // refusals come from this period alone.
    AdsManager::SetNoAdsStartLevel(39);
    EXPECT_FALSE(Manager().InterstitialEnabled());
    EXPECT_FALSE(Manager().BannerEnabled());
    EXPECT_EQ(AdsManager::noAdsStartLevel(), 39);
    ThePlayer().SetLevel(42);
    EXPECT_TRUE(Manager().InterstitialEnabled());
    // Asking has a side effect. The refusals at level 40 kept the start at 39, while the allowed
    // answer at 42 resets it to -1.
    EXPECT_EQ(AdsManager::noAdsStartLevel(), -1) << "an allowed answer ends the period";
}

TEST_F(AdRules, LevelCompleteInterstitialsAreSpaced) {
    ThePlayer().SetLevel(40);
    AdsManager& m = Manager();
    // A positive answer for this context starts the spacing, whether or not an ad is then shown,
    // so callers should ask only when they mean to show one.
    EXPECT_TRUE(m.InterstitialContextEnabled(IC::OnLevelComplete)) << "the first after a start passes";
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(59));
    EXPECT_FALSE(m.InterstitialContextEnabled(IC::OnLevelComplete));
    EXPECT_TRUE(m.InterstitialContextEnabled(IC::OnAppQuit)) << "other contexts are not spaced";
    // 59 + 2 = 61 seconds have passed since the allowed answer, more than the default 60. The
    // refusal at 59 seconds did not restart the wait, or this would be only 2 seconds in.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(2));
    EXPECT_TRUE(m.InterstitialContextEnabled(IC::OnLevelComplete));
    EXPECT_FALSE(m.InterstitialContextEnabled(IC::DailyPhrase)) << "not in the default contexts";
}

TEST_F(AdRules, RemoveAdsButtonsKeepToTheirLevelWindow) {
    struct Case {
        int level;
        bool fromSettings;
        bool shown;
    };
    Econ().adsControlButtonLevel_min = 30;
    Econ().adsControlButtonLevel_max = 50;
    Econ().adsControlPopupLevel = 40;
    // Outside the settings the window includes both ends, so 30 and 50 show the buttons while 29
    // and 51 do not. From the settings the popup level of 40 is the lower bound, and the upper
    // limit does not apply: 39 hides them and 60 shows them.
    for (const Case& c : {Case{29, false, false}, Case{30, false, true}, Case{50, false, true}, Case{51, false, false},
                          Case{39, true, false}, Case{60, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.level << (c.fromSettings ? " settings" : ""));
        ThePlayer().SetLevel(c.level);
        EXPECT_EQ(AdsManager::ShowAdsControlButtons(c.fromSettings), c.shown);
    }
    ThePlayer().SetLevel(40);
    EXPECT_TRUE(AdsManager::ShowAdsControlMenuItem());
    // Level 40 passes every level rule here, so the period alone hides both the buttons and the
    // menu item.
    ThePlayer().Properties().NoAdsEndTime = kNoon.AddDays(1);
    EXPECT_FALSE(AdsManager::ShowAdsControlButtons(false));
    EXPECT_FALSE(AdsManager::ShowAdsControlMenuItem());
}

TEST_F(AdRules, TheSegmentIsSetOnceFromTheFirstAttributionField) {
    struct Case {
        const char* campaign;
        const char* adgroup;
        const char* network;
        const char* tracker;
        const char* segment;
    };
    // The fields are tried in the order campaign, adgroup, network, tracker name. In the first row
    // "highval" from the campaign beats "lowval" from the adgroup; in the second the adgroup is
    // used although a network is present. Matching looks for a part of the text and ignores case,
    // so "Net_LowVal" gives "lowval".
    const Case cases[] = {{"spring_highval", "grp_lowval", "", "", "highval"},
                          {"", "grp_mediumval", "net", "", "mediumval"},
                          {"", "", "Net_LowVal", "", "lowval"},
                          {"", "", "", "organic search", "organic"},
                          {"", "", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        TearDown();
        SetUp();
        // All four fields are assigned in each row, so the campaign text that the loop writes
        // further down cannot reach the next row.
        AdjustPlugin::Attribution_campaign = c.campaign;
        AdjustPlugin::Attribution_adgroup = c.adgroup;
        AdjustPlugin::Attribution_network = c.network;
        AdjustPlugin::Attribution_trackerName = c.tracker;
        AdSegmentation::ConsumeAdjustData();
        EXPECT_EQ(AdSegmentation::Segment(), c.segment);
        AdjustPlugin::Attribution_campaign = "later_highval";
        AdSegmentation::ConsumeAdjustData();
        // The last row has no segment after the first call, so there is nothing for the set-once
        // rule to hold, and the outcome of the second call is left unchecked.
        if (*c.segment) {
            EXPECT_EQ(AdSegmentation::Segment(), c.segment) << "set once";
        }
    }
    // A segment can be set only once, so this part needs a new start before it calls SetupSegment.
    TearDown();
    SetUp();
    AdSegmentation::SetupSegment("");
    EXPECT_EQ(AdSegmentation::Segment(), "unknown");
    // The purchase is made after the segment was set to "unknown", and the answer still changes.
    // The player's purchases are therefore looked at on each read and take precedence over the
    // stored segment.
    ThePlayer().total_purchased = 0.99f;
    EXPECT_EQ(AdSegmentation::Segment(), "highval") << "any purchase";
}

TEST_F(AdRules, FeatureSettingsSetTheVideoRewardsAndTheRemoveAdsPrice) {
    EXPECT_EQ(TriviaFeatureSettings::rewardedVideoGemReward, 15);
    EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 4.99f);
    // The rewards mix text, a plain number and text that is no number, to show that all three
    // forms are accepted in one read.
    const Json video = engine::ParseJson(R"({"va_rew_gems": "9", "va_rew": {"np": "30.5", "otp": 40, "rp": "x"}})");
    TriviaFeatureSettings::OnVideoAdsFeaturesUpdate(&video);
    EXPECT_EQ(TriviaFeatureSettings::rewardedVideoGemReward, 9);
    EXPECT_EQ(TriviaFeatureSettings::nonPurchaserVidReward, engine::Decimal::Parse("30.5"));
    EXPECT_EQ(TriviaFeatureSettings::oneTimePurchaserVidReward, engine::Decimal(40));
    EXPECT_EQ(TriviaFeatureSettings::repeatPurchaserVidReward, engine::Decimal(0)) << "lenient: no number reads 0";
    struct Case {
        int purchases;
        engine::Decimal reward;
    };
    // The reward is picked by the number of purchases at the time of the question: 0 takes "np"
    // (30.5), 1 takes "otp" (40) and 3 takes "rp", which was read as 0.
    for (const Case& c : {Case{0, engine::Decimal::Parse("30.5")}, Case{1, engine::Decimal(40)}, Case{3, engine::Decimal(0)}}) {
        SCOPED_TRACE(c.purchases);
        ThePlayer().num_purchase = c.purchases;
        EXPECT_EQ(TriviaFeatureSettings::VideoCoinReward(), c.reward);
    }
    const Json price = engine::ParseJson(R"({"raf_p": "2.49"})");
    TriviaFeatureSettings::OnNoAdsFeatureUpdate(&price);
    EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 2.49f);
    // The price is treated differently from the rewards above: text that is no number reads as 0
    // there, but leaves the price at 2.49 here.
    const Json bad = engine::ParseJson(R"({"raf_p": "cheap"})");
    TriviaFeatureSettings::OnNoAdsFeatureUpdate(&bad);
    EXPECT_FLOAT_EQ(TriviaFeatureSettings::NoAdsPackagePriceToUse, 2.49f) << "an unreadable price keeps the last one";
    // A null section changes nothing: the gem reward stays at the 9 read earlier and does not fall
    // back to the default 15.
    TriviaFeatureSettings::OnVideoAdsFeaturesUpdate(nullptr);
    EXPECT_EQ(TriviaFeatureSettings::rewardedVideoGemReward, 9);
}

}  // namespace
}  // namespace ads_test
