// The ad gating's rules on one simulated device: which players and scenes get
// banners, interstitials and rewarded videos, the daily cap's exemption, the
// remove-ads, free-hint and post-level offers, the purchase-point tables, the
// ad buttons, and what a pause and a resume do; results come back from the
// stand-in through the wrapper's two callbacks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/app/TrackingComponent.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/runtime/Application.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsUIController_Gameplay.h"
#include "services/DeviceIdPlugin.h"
#include "platform/device/DeviceInfo.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVGenericNotificationsManager.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/services/ads/AdsFixture.h"
#include "tests/support/AdRoad.h"
#include "tests/support/NotificationRecords.h"
#include "ui/widgets/lobby/KVLobbyRightColUIController.h"

namespace ads_test {
namespace {

using G = Kavelin::GameNames;
using P = TrackerPurchasePoints;

// The main title in the scene the test names, with the windows it is asked to
// open recorded (free-hint popups are made, so their set-up can be read).
class SceneMeta : public ZBLMetaGameBehavior {
public:
    // Both scene questions get the same answer, so a rule sees the chosen scene whichever of them
    // it asks.
    SceneType getActiveSceneType() const override { return scene; }
    SceneType getOverlayedSceneType() const override { return scene; }
    using ZBLMetaGameBehavior::ShowUGUIFlyOut;
    using ZBLMetaGameBehavior::ShowUGUIMonolith;
    // Both ways of opening a window end in Open and differ only in the flyout flag that is
    // recorded.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override { return Open(type, false, showNext); }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool showNext) override { return Open(type, true, showNext); }
    struct Request {
        std::string type;
        bool flyout;
        bool showNext;
        // Null for every window type except the free-hint popup.
        engine::Ref<KVFreeHintPopup> popup;
    };
    // Grows with each window asked for; tests clear it before the call they want to judge.
    std::vector<Request> requests;
    // The scene in which banners and interstitials are allowed, so a test has to change it to see
    // them refused.
    SceneType scene = SceneType::Game;

private:
    // Records the request and builds a real component only for the free-hint popup; any other type
    // yields null. The popup is both kept and returned, so whatever the caller then sets on it can
    // be read from the request.
    MXRWindow* Open(const std::string& type, bool flyout, bool showNext) {
        KVFreeHintPopup* popup = nullptr;
        if (type == "KVFreeHintPopup") popup = &engine::GameObject::Create("FreeHint")->AddComponent<KVFreeHintPopup>();
        requests.push_back({type, flyout, showNext, popup});
        return popup;
    }
};

// Hears the ad road's two bus messages.
class AdResponses : public engine::Behaviour {
public:
    // A message without data, or without the success field, is recorded as false and not left out,
    // so the list keeps one entry per message.
    void Video(const Notification& n) { videos.push_back(n.data && (*n.data).value("success", false)); }
    void Interstitial(const Notification& n) { interstitials.push_back(n.data && (*n.data).value("displayed", false)); }
    std::vector<bool> videos;
    std::vector<bool> interstitials;
};

// Draws alternate between the lowest and the highest value of a range.
class SeesawRandom : public engine::Random {
protected:
    // The flag flips before it is read, so the first draw is the lowest value. For a range from 2
    // to 4 the results run 2, 4, 2, 4 and so on.
    int Sample31() override { return (high_ = !high_) ? 0 : 2147483646; }

private:
    bool high_ = false;
};

// Sets up a level 12 player in the game scene with ads open, from which each test takes conditions
// away. The members are public because the case tables hold functions that receive the fixture and
// change it from outside.
class AdGating : public AdsTest {
public:
    // The base set-up comes first, since UseMeta writes into the behaviour that App already holds.
    // The device is declared an ordinary one at the end, because test devices write extra log
    // lines.
    void SetUp() override {
        AdsTest::SetUp();
        UseMeta();
        ThePlayer().SetLevel(12);
        hbtest::OpenAds();
        CompanyDevices::Instance()->ReturnType(false);
    }
    // The random source may be a local of the test body, which is gone by now, so the shared
    // pointer is dropped before the base tear-down can run anything that draws. The two intents
    // are statics and would otherwise carry over into the next test.
    void TearDown() override {
        engine::Random::SetShared(nullptr);
        InAppPurchasesManager::inPurchaseIntent = false;
        TrackingComponent::currentIntent = AppPauseIntent::None;
        AdsTest::TearDown();
    }
    // Asks before each slice of 0.1 seconds, so a condition that already holds costs no time. It
    // gives up with false once the waited time reaches the limit.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double waited = 0; !done(); waited += 0.1) {
            if (waited >= seconds) return false;
            RunFor(0.1);
        }
        return true;
    }
    // Installs a fresh recorder, which drops the scene and the requests of the one before. A test
    // that switches title and still needs the chosen scene calls it again afterwards.
    void UseMeta() {
        meta = std::make_shared<SceneMeta>();
        App::myBehavior->metaGameBehavior = meta;
    }
    // The scene's controller, started.
    AdsUIController& Controller() {
        // The step lets the controller's start run. The start takes down the player's level for
        // the session and installs the wrapper's callbacks, so level and wrapper must be ready
        // before this call.
        auto& ads = engine::GameObject::Create("AdsUIController")->AddComponent<AdsUIController>();
        Step(1);
        return ads;
    }
    // Hearing a message takes two parts: the handler ties the message name to a method of the
    // class, and the observer entry subscribes this one object.
    AdResponses& Listen() {
        NotificationCenter::RegisterHandler<AdResponses>("OnVideoResponse", &AdResponses::Video);
        NotificationCenter::RegisterHandler<AdResponses>("OnInterstitialResponse", &AdResponses::Interstitial);
        auto& heard = engine::GameObject::Create("Responses")->AddComponent<AdResponses>();
        NotificationCenter::DefaultCenter()->AddObserver(&heard, "OnVideoResponse");
        NotificationCenter::DefaultCenter()->AddObserver(&heard, "OnInterstitialResponse");
        return heard;
    }
    // With a cap of one video, a count of 1 reaches it and 0 does not. The check time is set to
    // now along with the count, so that both describe the current day.
    void CapReached(bool reached) {
        Manager()._rewardedVideoCap = 1;
        Manager()._videosWatchedToday = reached ? 1 : 0;
        Manager().lastCheckedVideoCap = AdsManager::offsetServerTime();
    }
    // Looked up anew on each call, so the numbers come from the economy App holds at that moment.
    static const GameEcon& Econ() { return *App::getGameEcon(); }
    std::shared_ptr<SceneMeta> meta;
};

// ---- who gets which ad ----

TEST_F(AdGating, APurchaserKeepsRewardedVideosWhileBannersAndInterstitialsStayOff) {
    // The three answers are separate because a condition may stop some kinds of ad and leave
    // others: paying ends banners and interstitials but keeps rewarded videos.
    struct Case {
        const char* name;
        std::function<void(AdGating&)> arrange;
        bool video, banner, interstitial;
    };
    // Each row changes one thing from the first, where everything is allowed. The unlock row sets
    // level 13 against a player at 12. Only the emulator row turns off all three kinds.
    const Case cases[] = {
        {"a player who never paid", [](AdGating&) {}, true, true, true},
        {"a purchaser", [](AdGating&) { App::player->total_purchased = 4.99f; }, true, false, false},
        {"ads removed", [](AdGating&) { App::player->SetRemovedAds(true); }, true, false, false},
        {"an ad-free period",
         [](AdGating&) { AdsManager::Instance()->SetAdsWatchedCooldownEnd(kNoon.AddHours(2)); }, true, false, false},
        {"an emulator",
         [](AdGating&) {
             // The device flag is set first and the plugin's statics are cleared second, so that
             // the next question is answered from the new flag.
             platform::Platform::Current()->Device()->SetEmulator(true);
             DeviceIdPlugin::ResetStatics();
         },
         false, false, false},
        {"the video configuration off", [](AdGating&) { AdsManager::Instance()->videoConfig.Enabled = false; }, false,
         true, true},
        {"below the video unlock level", [](AdGating&) { AdsManager::Instance()->videoConfig.UnlockLevel = 13; },
         false, true, true},
        {"outside the game scene", [](AdGating& t) { t.meta->scene = SceneType::Lobby; }, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows change the player, the device and the ad settings, so each starts from a
        // rebuilt fixture. The pair ends in SetUp, which leaves the framework's own TearDown with
        // something to take down.
        TearDown();
        SetUp();
        // Started before the row's change, so the rules must notice a condition that arises while
        // the controller is already running.
        AdsUIController& ads = Controller();
        c.arrange(*this);
        EXPECT_EQ(AdsUIController::VideoAdsAllowed(), c.video);
        EXPECT_EQ(ads.BannerAdsAllowed(), c.banner);
        EXPECT_EQ(AdsUIController::InterstitialAdsAllowed(), c.interstitial);
        EXPECT_EQ(AdsUIController::InterstitialAdsAllowedByContext(InterstitialContext::OnMinimize), c.interstitial);
    }
}

// Two independent vetoes are tried here: a screen that blocks the banner until it releases it, and
// the configured list of occasions for interstitials.
TEST_F(AdGating, OneBlockingScreenKeepsTheBannerOffAndTheContextListIsObeyed) {
    AdsUIController& ads = Controller();
    ASSERT_TRUE(ads.BannerAdsAllowed());
    // False means that a screen now blocks the banner, and the later call with true takes that
    // block away again.
    ads.BannerAdsUnblocked(false);
    EXPECT_TRUE(ads.BannerAdsBlockedByUI());
    EXPECT_FALSE(ads.BannerAdsAllowed());
    ads.BannerAdsUnblocked(true);
    EXPECT_FALSE(ads.BannerAdsBlockedByUI());
    EXPECT_TRUE(ads.BannerAdsAllowed());

    // With level completion as the only entry, minimising is refused although the scene and the
    // player still qualify.
    Manager().interstitialConfig.AllowedContext = {InterstitialContext::OnLevelComplete};
    EXPECT_TRUE(AdsUIController::InterstitialAdsAllowedByContext(InterstitialContext::OnLevelComplete));
    EXPECT_FALSE(AdsUIController::InterstitialAdsAllowedByContext(InterstitialContext::OnMinimize));
}

// Asking has a side effect. The ad manager's part passes first and stamps the time, and only then
// does the lobby scene refuse, so a question that led to no ad still starts the 60 second spacing.
TEST_F(AdGating, TheLevelCompleteSpacingIsStampedEvenWhenTheSceneRefuses) {
    Manager().interstitialConfig.InterstitialSeconds = 60;
    meta->scene = SceneType::Lobby;
    EXPECT_EQ(Manager().interstitialConfig.LastInterstitial, engine::DateTime::MinValue);
    EXPECT_FALSE(AdsUIController::InterstitialAdsAllowedByContext(InterstitialContext::OnLevelComplete));
    EXPECT_NE(Manager().interstitialConfig.LastInterstitial, engine::DateTime::MinValue)
        << "the ad manager's part passed, so the spacing starts";
    // The scene now qualifies, so the refusal can only come from the stamp left by the first
    // question.
    meta->scene = SceneType::Game;
    EXPECT_FALSE(AdsUIController::InterstitialAdsAllowedByContext(InterstitialContext::OnLevelComplete))
        << "within the spacing";
}

// A player at level 3 is far below the unlock level of 50, which stops videos in the one title and
// makes no difference in the other.
TEST_F(AdGating, TitleTwentyIgnoresTheVideoUnlockLevel) {
    struct Case {
        G title;
        bool allowed;
    };
    for (const Case& c : {Case{G::Zorbalee, false}, Case{G::Dovecraft, true}}) {
        SCOPED_TRACE(Kavelin::NameOf(c.title));
        // The title is switched first, so that the level and the video settings are applied to the
        // state that the title leaves behind.
        UseTitle(c.title);
        ThePlayer().SetLevel(3);
        hbtest::OpenVideos(true, 50);
        EXPECT_EQ(AdsUIController::VideoAdsAllowed(), c.allowed);
    }
}

// ---- rewarded videos and the daily cap ----

TEST_F(AdGating, AtTheCapOnlyExemptVideosStartAndThePromptOpensNothing) {
    // The wrapper has to exist before the controller starts, since that start hooks into it.
    StartWrapper();
    AdsUIController& ads = Controller();
    struct Case {
        bool capReached;
        bool exempt;
        bool starts;
    };
    // Only one of the four combinations is refused: the cap reached and no exemption.
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.capReached ? "cap reached" : "under the cap") + (c.exempt ? ", exempt" : ""));
        // The previous round may have used up the loaded video, so another must be ready.
        // Otherwise a refusal could come from having nothing to show.
        ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable(); }, 15.0));
        // Set after the wait and in every round, because each video watched adds to the count.
        CapReached(c.capReached);
        meta->requests.clear();
        AdsUIController::TryShowPromptVideo(P::Lobby_Store, false);
        // The exemption belongs to the direct call below, so the prompt stays shut at the cap even
        // in the exempt round.
        EXPECT_EQ(meta->requests.size(), c.capReached ? 0u : 1u) << "the prompt video has no exemption";

        // Taken before the call, so that a refusal can be seen to happen before the mediation
        // hears of it.
        const size_t calls = Mediation().Calls().size();
        const int shown = hbtest::VideosShown();
        EXPECT_EQ(ads.ShowIncentivizedVideo(AdEntryTag::rewarded_popup_button, c.exempt), c.starts);
        EXPECT_EQ(hbtest::VideosShown() - shown, c.starts ? 1 : 0);
        if (!c.starts) {
            EXPECT_EQ(Mediation().Calls().size(), calls) << "the wrapper was not asked";
        }
        RunFor(0.5);  // the watched video counts towards the cap
    }
}

// Follows one prompt from the purchase point to the popup it opens, and checks the entry tag, the
// event name and the currency that the popup was given.
TEST_F(AdGating, ThePromptVideoOpensTheFreeHintPopupForThePoint) {
    struct Case {
        P point;
        // Kept apart from the point passed in. In the last row the store stands at
        // OOG_library_book_pack, which the table in the next test maps to gems.
        P current;  // the store's purchase point
        bool flyout;
        AdEntryTag tag;
        const char* event;
        CurrencyRewardType currency;
    };
    const Case cases[] = {
        {P::Lobby_Store, P::Lobby_Store, false, AdEntryTag::rewarded_popup_ooc, "ad_seen_rewarded_video_ooc",
         CurrencyRewardType::Coins},
        {P::Club_Contribute_OOC, P::Lobby_Store, true, AdEntryTag::rewarded_ads_club_contribute_ooc,
         "ad_seen_rewarded_club_contribute", CurrencyRewardType::Coins},
        {P::Love_Stories_OOC, P::OOG_library_book_pack, false, AdEntryTag::ad_seen_rewarded_love_stories_OOC,
         "ad_seen_rewarded_love_stories_ooc", CurrencyRewardType::Gems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.point));
        meta->requests.clear();
        // A static that has to be in place before the prompt call, as the popup is set up during
        // it.
        PurchaseProxy::currentPurchasePoint = c.current;
        AdsUIController::TryShowPromptVideo(c.point, c.flyout);
        ASSERT_EQ(meta->requests.size(), 1u);
        const SceneMeta::Request& r = meta->requests[0];
        EXPECT_EQ(r.type, "KVFreeHintPopup");
        EXPECT_EQ(r.flyout, c.flyout);
        EXPECT_EQ(r.showNext, !c.flyout) << "a window shows next; a fly-out queues";
        ASSERT_TRUE(r.popup);
        EXPECT_EQ(r.popup->initTag, c.tag);
        EXPECT_EQ(r.popup->initFreeCointEvent, c.event);
        EXPECT_EQ(r.popup->curRewType, c.currency);
    }
    // Puts the static back so that the store's point does not leak into later tests, then repeats
    // the prompt with videos off, where no window may be requested at all.
    PurchaseProxy::currentPurchasePoint = P::Unknown;
    hbtest::OpenVideos(false);
    meta->requests.clear();
    AdsUIController::TryShowPromptVideo(P::Lobby_Store, false);
    EXPECT_TRUE(meta->requests.empty()) << "no videos, no offer";
}

// Each of the three lookups falls back on its own. Point 40 has its own tag but the common event,
// while the daily challenge retry has its own event but the common tag.
TEST_F(AdGating, UnlistedPurchasePointsMapToThePopupTagTheOocEventAndCoins) {
    struct Case {
        P point;
        AdEntryTag tag;
        const char* event;
        CurrencyRewardType currency;
    };
    // The first row shows the three fallbacks together. The last is the only one here that pays in
    // gems.
    const Case cases[] = {
        {P::Unknown, AdEntryTag::rewarded_popup_ooc, "ad_seen_rewarded_video_ooc", CurrencyRewardType::Coins},
        {P::Lobby_Store, AdEntryTag::rewarded_popup_ooc, "ad_seen_rewarded_video_ooc", CurrencyRewardType::Coins},
        {P::Club_Contribute_OOC, AdEntryTag::rewarded_ads_club_contribute_ooc, "ad_seen_rewarded_club_contribute",
         CurrencyRewardType::Coins},
        {P::Club_Create_OOC, AdEntryTag::rewarded_ads_create_club_ooc, "ad_seen_rewarded_club_create",
         CurrencyRewardType::Coins},
        {static_cast<P>(24), AdEntryTag::rewarded_mg_hint_OOC, "ad_seen_rewarded_video_mg_ooc", CurrencyRewardType::Coins},
        {static_cast<P>(40), AdEntryTag::rewarded_mg_continue_OOC, "ad_seen_rewarded_video_ooc",
         CurrencyRewardType::Coins},
        {P::Game_DailyChallengeRetry_OOC, AdEntryTag::rewarded_popup_ooc, "ad_seen_rewarded_dc_game_retry_ooc",
         CurrencyRewardType::Coins},
        {P::wfo_streak_saver_ooc, AdEntryTag::rewarded_popup_ooc, "ad_seen_rewarded_streak_saver_ooc",
         CurrencyRewardType::Coins},
        {P::spin_button_oos, AdEntryTag::ad_seen_rewarded_video_oos_button, "ad_seen_rewarded_video_ooc",
         CurrencyRewardType::Coins},
        {P::OOG_library_book_pack, AdEntryTag::rewarded_popup_ooc, "ad_seen_rewarded_video_ooc",
         CurrencyRewardType::Gems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.point));
        EXPECT_EQ(AdsUIController::GetTagForPurchasePoint(c.point), c.tag);
        EXPECT_EQ(AdsUIController::GetFreeCoinsEventForPurchasePoint(c.point), c.event);
        EXPECT_EQ(AdsUIController::GetCurrencyRewardForPurchasePoint(c.point), c.currency);
    }
}

// ---- the remove-ads offer ----

TEST_F(AdGating, TheNewerRemoveAdsOfferShowsOncePerUtcDayUpToItsViews) {
    // Exactly the level at which the offer begins, so the level condition is just met and the rows
    // decide the rest.
    ThePlayer().SetLevel(Econ().adsControlPopupLevel);
    const int maxViews = Econ().adsControlMaxViews;
    // Three hours earlier is still the same UTC day, and a full day earlier is the day before.
    // Both are written in the form the rule parses.
    const std::string today = MXRDateTime::SerializeInvariant(kNoon.AddHours(-3));
    const std::string yesterday = MXRDateTime::SerializeInvariant(kNoon.AddDays(-1));
    struct Case {
        const char* name;
        // Minus one and a null date leave the keys deleted, which is a different state from a
        // stored zero or an empty date.
        int seen;  // -1: never stored
        const char* date;  // null: never stored
        bool removedAds;
        bool shows;
    };
    // The view limit is exclusive: with one view left the offer shows, and at the limit it does
    // not. A date that is empty or cannot be parsed counts as no date, so it does not hold the
    // offer back.
    const Case cases[] = {
        {"never seen", -1, nullptr, false, true},
        {"seen earlier today", 1, today.c_str(), false, false},
        {"seen yesterday", 1, yesterday.c_str(), false, true},
        {"one view left", maxViews - 1, yesterday.c_str(), false, true},
        {"every view used", maxViews, yesterday.c_str(), false, false},
        {"a date that does not parse", 2, "the day before", false, true},
        {"an empty date", 2, "", false, true},
        {"ads removed", -1, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is not rebuilt between rows, so what the previous row stored has to be
        // removed by hand.
        CPlayerPrefs::DeleteKey(AdsUIController::kSeenAdsControlKey);
        CPlayerPrefs::DeleteKey(AdsUIController::kSeenAdsDateKey);
        if (c.seen >= 0) CPlayerPrefs::SetInt(AdsUIController::kSeenAdsControlKey, c.seen);
        if (c.date) CPlayerPrefs::SetString(AdsUIController::kSeenAdsDateKey, c.date);
        ThePlayer().SetRemovedAds(c.removedAds);
        EXPECT_EQ(AdsUIController::CanShowAdsControlV2(), c.shows);
        EXPECT_EQ(AdsUIController::CanShowAdsControlPopup(false), c.shows) << "the main title asks the newer rule";
    }
}

// Plays the rule through as a player would meet it: the offer is seen, withheld for the rest of
// the day, and back on the next date with the count carried on.
TEST_F(AdGating, SeeingTheOfferCountsItAndWaitsForTheNextUtcDay) {
    ThePlayer().SetLevel(Econ().adsControlPopupLevel);
    ASSERT_TRUE(AdsUIController::CanShowAdsControlV2());
    AdsUIController::SawAdsControl();
    EXPECT_EQ(CPlayerPrefs::GetInt(AdsUIController::kSeenAdsControlKey), 1);
    // A missing or unreadable date would come back as the minimum value and fail the comparison.
    EXPECT_EQ(MXRDateTime::ParseInvariant(CPlayerPrefs::GetString(AdsUIController::kSeenAdsDateKey),
                                          engine::DateTime::MinValue),
              kNoon);
    EXPECT_FALSE(AdsUIController::CanShowAdsControlV2());
    // Only twelve hours have passed, yet the offer returns: the rule compares UTC dates and does
    // not wait for 24 hours.
    engine::WallClock::SetFixed(kNoon.AddHours(12));  // past midnight UTC
    EXPECT_TRUE(AdsUIController::CanShowAdsControlV2());
    AdsUIController::SawAdsControl();
    EXPECT_EQ(CPlayerPrefs::GetInt(AdsUIController::kSeenAdsControlKey), 2);
}

// In this title the offer also needs a level above the one the session started with; the last part
// shows that the main title has no such condition.
TEST_F(AdGating, InTitleTwentyThreeTheOfferWaitsForALevelGainedSinceStart) {
    UseTitle(G::Corvane);
    // Must come before Controller, whose start copies the level into sessionStartPlayerLevel. Set
    // later, the player would already seem to have gained levels.
    ThePlayer().SetLevel(std::max(Econ().adsControlPopupLevel, 30));
    hbtest::OpenAds();
    Controller();
    ASSERT_EQ(AdsUIController::sessionStartPlayerLevel, ThePlayer().level());
    EXPECT_FALSE(AdsUIController::CanShowAdsControlV2()) << "no level gained yet";
    EXPECT_FALSE(AdsUIController::CanShowAdsControlPopup(true));
    ThePlayer().SetLevel(ThePlayer().level() + 1);
    EXPECT_TRUE(AdsUIController::CanShowAdsControlV2());
    // Elsewhere the start level does not matter.
    UseTitle(G::Zorbalee);
    // The title switch is followed by a new recorder, so the closing check again runs in the game
    // scene.
    UseMeta();
    // Back at the session's starting level, the very state that was refused in the other title.
    ThePlayer().SetLevel(AdsUIController::sessionStartPlayerLevel);
    EXPECT_TRUE(AdsUIController::CanShowAdsControlV2());
}

// Marking the offer as seen must reach the disk either way. Without a save manager it is written
// at once with a warning; with one, the write waits until the frame ends.
TEST_F(AdGating, SeeingTheOfferSavesThroughTheSaveManagerOrAtOnceWithAWarning) {
    // Opens a real store in the test's own directory, so that unsaved changes mean something. It
    // is closed again on the last line.
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.string()));
    {
        // The inner block ends this capture before the second one begins, so the warning expected
        // here cannot be mistaken for one from the second half.
        engine::LogCapture log;
        AdsUIController::SawAdsControl();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Saving PlayerPrefs: PrefsSerializationManager Doesn't Exist"));
        EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges()) << "saved at once";
    }
    auto& saver = engine::GameObject::Create("PrefsSerializationManager")->AddComponent<PrefsSerializationManager>();
    // The manager must have started before the offer is marked, or the call would find none and
    // save directly again.
    Step(1);
    engine::LogCapture log;
    AdsUIController::SawAdsControl();
    EXPECT_FALSE(log.Contains("PrefsSerializationManager Doesn't Exist"));
    EXPECT_TRUE(saver.shouldSaveThisFrame) << "the save is queued for the frame's end";
    // The frames run the queued save, after which nothing may be left unwritten.
    Step(2);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    engine::PlayerPrefs::Close();
}

// ---- the free-hint popup ----

TEST_F(AdGating, TheFreeHintRuleNeedsEveryConditionAndLogsOnTestDevices) {
    struct Case {
        const char* name;
        std::function<void(AdGating&)> arrange;
        bool shows;
    };
    // The first row meets every condition and each later one breaks a single condition. The last
    // row is the exception: turning videos off changes nothing, as this rule does not look at
    // them.
    const Case cases[] = {
        {"every condition met", [](AdGating&) {}, true},
        {"in the lobby", [](AdGating& t) { t.meta->scene = SceneType::Lobby; }, false},
        {"below the level", [](AdGating& t) { t.ThePlayer().SetLevel(t.Econ().freeHintPopupLevel - 1); }, false},
        {"a purchaser", [](AdGating& t) { t.ThePlayer().total_purchased = 1; }, false},
        {"already seen", [](AdGating&) { AdsUIController::SawFreeHint(); }, false},
        {"the cap reached", [](AdGating& t) { t.CapReached(true); }, false},
        // Video availability is the queue's own test.
        {"videos off", [](AdGating&) { hbtest::OpenVideos(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Replaces the level 12 given by SetUp and has to precede the row's change, which may
        // lower it by one again.
        ThePlayer().SetLevel(Econ().freeHintPopupLevel);
        c.arrange(*this);
        // Opened after the arrangement, so that only what the rule itself logs is judged.
        engine::LogCapture log;
        EXPECT_EQ(AdsUIController::CanShowFreeHintPopup(), c.shows);
        EXPECT_FALSE(log.Contains("CanShowFreeHintPopup")) << "an ordinary device keeps quiet";
    }
    // Uses the state left by the last row, now on a test device. Marking the hint as seen is what
    // makes the rule refuse.
    CompanyDevices::Instance()->ReturnType(true);
    AdsUIController::SawFreeHint();
    engine::LogCapture log;
    EXPECT_FALSE(AdsUIController::CanShowFreeHintPopup());
    // The level comes first and then five conditions. Only the already seen condition is broken,
    // so it is the single false, in fourth place.
    const std::string line = fmt::format("CanShowFreeHintPopup lvl:{} v:{} {} {} {} {}", Econ().freeHintPopupLevel,
                                         "true", "true", "true", "false", "true");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << "expected " << line;
}

// ---- post-level offers ----

TEST_F(AdGating, ThePostLevelOfferDrawsANewSpacingOnEveryCall) {
    // Lives on the stack while the shared source keeps a pointer to it, which is why TearDown
    // clears that pointer.
    SeesawRandom draws;  // 2, 4, 2, ...: the economy's spacing from 2 to 4 levels
    engine::Random::SetShared(&draws);
    // The sums below hold only for a spacing from 2 to 4, so a change to the economy stops the
    // test here and not in a puzzling place further down.
    ASSERT_EQ(Econ().postLevelRewardedVideo_minLevels, 2);
    ASSERT_EQ(Econ().postLevelRewardedVideo_maxLevels, 4);
    // Says the last offer was seen at level 9, with the player at 12. The same state then gives
    // yes, no, yes, because each call draws again: 11, 13 and 11 against 12.
    engine::PlayerPrefs::SetInt(AdsUIController::kSeenPostLevelKey, 9);
    EXPECT_TRUE(AdsUIController::CanShowPostLevelOffer()) << "9 + 2 <= 12";
    EXPECT_FALSE(AdsUIController::CanShowPostLevelOffer()) << "9 + 4 > 12";
    EXPECT_TRUE(AdsUIController::CanShowPostLevelOffer());
    // Stores the current level without drawing, so the next two calls continue the series with 4
    // and then 2. They need levels 16 and 14, and the player has 12.
    AdsUIController::SawPostLevelOffer();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsUIController::kSeenPostLevelKey), 12);
    EXPECT_FALSE(AdsUIController::CanShowPostLevelOffer()) << "12 + 4 > 12";
    EXPECT_FALSE(AdsUIController::CanShowPostLevelOffer()) << "12 + 2 > 12";
}

TEST_F(AdGating, PostLevelVideoAndAdsControlOffersExcludePayersAndRunningPeriods) {
    struct Case {
        const char* name;
        std::function<void(AdGating&)> arrange;
        // The two offers share some conditions but not all: lost connectivity stops only the
        // video, and a running period or removed ads stop only the ads-control offer.
        bool video, adsControl;
    };
    const Case cases[] = {
        {"a player at level 16", [](AdGating&) {}, true, true},
        {"a purchaser", [](AdGating& t) { t.ThePlayer().total_purchased = 2; }, false, false},
        {"videos off", [](AdGating&) { hbtest::OpenVideos(false); }, false, false},
        {"no connection", [](AdGating&) { NetworkConnectivityPinger::_LastPingSuccess = false; }, false, true},
        {"a running ads-control period", [](AdGating&) { AdsManager::SetNoAdsStartLevel(15); }, true, false},
        {"ads removed", [](AdGating& t) { t.ThePlayer().SetRemovedAds(true); }, true, false},
        {"below the ads-control level", [](AdGating& t) { t.ThePlayer().SetLevel(14); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Level and connectivity are set after the rebuild and before the row's change, so a row
        // can override either of them.
        ThePlayer().SetLevel(16);
        NetworkConnectivityPinger::_LastPingSuccess = true;
        c.arrange(*this);
        EXPECT_EQ(AdsUIController::CanShowPostLevelRewardedVideo(16), c.video);
        // The argument 99 does not lift the level condition: the row with the player at 14 is
        // still refused, so the player's own level decides.
        EXPECT_EQ(AdsUIController::CanShowPostLevelAdsControlOffer(99), c.adsControl);
    }
    // This static is not restored by the fixture's TearDown, so it is put back here.
    NetworkConnectivityPinger::_LastPingSuccess = false;
}

// ---- the ad buttons ----

TEST_F(AdGating, TheVideoButtonHidesInThreeTitlesAndHowToPlayStandsInWithoutVideos) {
    struct Case {
        G title;
        int level;
        bool videos;
        bool video, howToPlay;
    };
    // In the first three titles only the video button is hidden; the other is expected on because
    // objects start active and it is left alone. In Zorbalee the two alternate at level 12, and at
    // level 1 without videos neither shows.
    const Case cases[] = {
        {G::Glimfen, 12, true, false, true},  {G::Quellby, 12, true, false, true},
        {G::Skelwyn, 12, true, false, true},  {G::Zorbalee, 12, true, true, false},
        {G::Zorbalee, 12, false, false, true}, {G::Zorbalee, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Kavelin::NameOf(c.title)) + " level " + std::to_string(c.level) +
                     (c.videos ? " videos" : ""));
        App::SetGame(c.title);
        ThePlayer().SetLevel(c.level);
        hbtest::OpenVideos(c.videos);
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        auto& buttons = screen->AddComponent<AdsUIController_Gameplay>();
        buttons.incentivizedButton = engine::GameObject::Create("Video", screen);
        buttons.howToPlayButton = engine::GameObject::Create("HowToPlay", screen);
        buttons.incentivizedPlaceholderWGL = engine::GameObject::Create("Placeholder", screen);
        buttons.UpdateButtons();
        EXPECT_EQ(buttons.incentivizedButton->activeSelf(), c.video);
        // The three titles leave the others as they were.
        EXPECT_EQ(buttons.howToPlayButton->activeSelf(), c.howToPlay);
        // Takes the child buttons with it, so the next row starts from newly created, active
        // objects.
        engine::DestroyImmediate(screen);
    }
}

// One refresh drives two places. The gameplay button also gives way to its opposer, while the
// lobby column listens to the ad manager alone and shows pets whenever the offer is off.
TEST_F(AdGating, RemoveAdsFollowsTheAdManagerAndItsOpposerAndTheColumnFallsBackToPets) {
    AdsUIController& ads = Controller();
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    auto& buttons = screen->AddComponent<AdsUIController_Gameplay>();
    buttons.removeAdsButton = engine::GameObject::Create("RemoveAds", screen);
    engine::GameObject* opposer = engine::GameObject::Create("Opposer", screen);
    engine::GameObject* column = engine::GameObject::Create("Column");
    auto& right = column->AddComponent<KVLobbyRightColUIController>();
    right.removeAdsButton = engine::GameObject::Create("ColumnRemoveAds", column);
    right.petsButton = engine::GameObject::Create("Pets", column);
    // The controller is given both views directly, so its refresh reaches them without any scene
    // being loaded.
    ads.gameplayController = &buttons;
    ads.kvLobbyRightColUIController = &right;
    struct Case {
        const char* name;
        int level;
        bool purchaser;
        bool opposerShown;
        bool removeAds;
    };
    // The lowest level that gets the button, tested together with the level just below it.
    const int low = Econ().adsControlButtonLevel_min;
    const Case cases[] = {
        {"at the button level", low, false, false, true},
        {"below the button level", low - 1, false, false, false},
        {"a purchaser", low, true, false, false},
        {"its opposer showing", low, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThePlayer().SetLevel(c.level);
        ThePlayer().total_purchased = c.purchaser ? 1 : 0;
        // Null stands for a button without an opposer. The opposer object is active from its
        // creation, so assigning it is enough to make it count as showing.
        buttons.removeAdsButtonOpposer = c.opposerShown ? opposer : nullptr;
        // The column's expectation is taken from the manager, since in the opposer row it can
        // differ from what the gameplay button shows.
        const bool offered = AdsManager::ShowAdsControlButtons(false);
        ads.ToggleIncentivizedButton();
        EXPECT_EQ(buttons.removeAdsButton->activeSelf(), c.removeAds);
        EXPECT_EQ(right.removeAdsButton->activeSelf(), offered);
        EXPECT_EQ(right.petsButton->activeSelf(), !offered);
    }
}

// ---- the wrapper's results ----

TEST_F(AdGating, TheWrapperResultsArePostedOnTheBusFromTheCallbacksInstalledAtStart) {
    StartWrapper();
    AdResponses& heard = Listen();
    // Minus one marks that no controller has started yet in this session; the start replaces it
    // with the player's level.
    EXPECT_EQ(AdsUIController::sessionStartPlayerLevel, -1);
    Controller();
    EXPECT_EQ(AdsUIController::sessionStartPlayerLevel, 12);
    // A video takes time to load, and showing one before that would fail for a reason this test is
    // not about.
    ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable(); }, 15.0));
    ASSERT_TRUE(AdsUIController::Instance()->ShowIncentivizedVideo(AdEntryTag::rewarded_popup_button, false));
    RunFor(0.5);
    EXPECT_EQ(heard.videos, std::vector<bool>{true});
    ASSERT_TRUE(AdsUIController::ShowInterstitial(InterstitialContext::OnLevelComplete));
    EXPECT_TRUE(Muted()) << "the game is quiet while the ad shows";
    RunFor(0.5);
    // One interstitial posts two messages, so the false here reports the ad being closed and is
    // not a failure to show it.
    EXPECT_EQ(heard.interstitials, (std::vector<bool>{true, false})) << "displayed, then hidden";
    EXPECT_FALSE(Muted());
    EXPECT_EQ(hbtest::InterstitialsShown(), 1);
}

// ---- pause and resume ----

TEST_F(AdGating, ResumingFromAnAdOrAPurchaseShowsNoInterstitialAndAPlainResumeShowsOne) {
    StartWrapper();
    // The notification service is brought up before the component that schedules and cancels
    // reminders through it.
    hbtest::StartNotifications();
    engine::GameObject::Create("Reminders")->AddComponent<KVGenericNotificationsManager>();
    Controller();
    struct Case {
        const char* name;
        AppPauseIntent intent;
        bool purchasing;
        int interstitials;
        bool reminderPending;
    };
    const Case cases[] = {
        {"after an ad", AppPauseIntent::Ads, false, 0, false},
        {"during a purchase", AppPauseIntent::None, true, 0, false},
        {"a plain resume", AppPauseIntent::None, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain resume uses up the loaded interstitial, and without one ready the expected
        // zeros in the other rows would prove nothing.
        hbtest::ReloadInterstitial(*wrapper, [this](int n) { Step(n); });
        // Both intents must be set before the pause, since the pause and the resume act on them.
        TrackingComponent::currentIntent = c.intent;
        InAppPurchasesManager::inPurchaseIntent = c.purchasing;
        // Both counters run on across the rows, so each row compares with its own starting value.
        const int shown = hbtest::InterstitialsShown();
        const int cancels = hbtest::CancelsOf(NotificationType::POST_AD);
        engine::Application::SetPaused(true);
        EXPECT_EQ(hbtest::PendingOf(NotificationType::POST_AD).size(), c.intent == AppPauseIntent::Ads ? 1u : 0u)
            << "a pause for an ad schedules the reminder";
        // Acts within the call: the interstitial count and the cancelled reminder are checked with
        // no frame in between.
        engine::Application::SetPaused(false);
        EXPECT_EQ(hbtest::InterstitialsShown() - shown, c.interstitials);
        if (c.intent == AppPauseIntent::Ads) {
            EXPECT_GT(hbtest::CancelsOf(NotificationType::POST_AD), cancels) << "the resume cancels the reminder";
        }
        EXPECT_EQ(hbtest::PendingOf(NotificationType::POST_AD).empty(), !c.reminderPending);
        // Lets the interstitial of a plain resume close again before the state is cleared.
        RunFor(0.5);
        // Cleared here because the next row's reload runs frames before it sets its own intents.
        InAppPurchasesManager::inPurchaseIntent = false;
        TrackingComponent::currentIntent = AppPauseIntent::None;
    }
}

}  // namespace
}  // namespace ads_test
