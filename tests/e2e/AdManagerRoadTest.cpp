// The ad road of a returning level-10 player against the stand-in back-end:
// the "ad_display" knobs of the title with a video cap of 2 set through test
// control, the mediation wrapper's start-up through header bidding, two
// watched videos up to the cap, a skipped one, the next cap day at 07:00
// server time, the ad-free day earned by five videos and a purchase's month.
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/json/Json.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HeaderBidding.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/AmazonMaxPlugin.h"
#include "services/ApplovinMaxPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"

namespace e2e {
namespace {

using engine::Json;

// Hears every "OnVideoResponse" the game posts.
class VideoResponses : public engine::Behaviour {
public:
    // A missing payload, a missing "success" or a value that is not a boolean is stored as false.
    // Each notification therefore adds exactly one entry, and the length of the list counts the
    // callbacks.
    void Heard(const Notification& n) {
        const Json* success = n.data ? engine::Find(*n.data, "success") : nullptr;
        results.push_back(success && success->is_boolean() && success->get<bool>());
    }
    // One entry per notification, in order of arrival. The test compares the whole list, so an
    // extra callback fails as surely as a wrong value.
    std::vector<bool> results;
};

class AdManagerRoad : public DeviceTest {
protected:
    // The clock is given a pointer to the fixture's back-end, so it is made after the base set-up
    // has run.
    void SetUp() override {
        road = "ad-manager";
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    // The reverse of SetUp: the base shuts down while the clock still exists, and the clock goes
    // last.
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }
    // The assertions here leave only this helper, not the test that calls it. Callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE so that a refused request stops them too.
    void PutKnobs(const Json& sections) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Put("/test/knobs", engine::Dump(sections), "application/json");
        // The result is empty when no answer came, so it is tested before the status is read
        // through it.
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    ::testing::AssertionResult Sync() {
        // Two flags keep the two failures apart: done stays false when nothing answers within 30
        // seconds, while answered stays false when the sync ended badly.
        bool done = false, answered = false;
        ServerHandler::Instance()->SyncThen([&](bool ok) {
            done = true;
            answered = ok;
        });
        if (!RunUntil([&] { return done; }, 30.0)) return ::testing::AssertionFailure() << "no sync answer";
        return answered ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the sync failed";
    }
    // This and Bidder() dereference the current platform without a check, so they can be called
    // only while one is running.
    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }
    static platform::HeaderBidding& Bidder() { return *platform::Platform::Current()->Bidding(); }
    // Also false when the controller, its music or the source is missing. A false result proves
    // sound only after a true one has shown that the whole chain exists.
    static bool Muted() {
        KVAudioController* audio = KVAudioController::Instance();
        return audio && audio->music && audio->music->source && audio->music->source->mute();
    }
    std::unique_ptr<hbtest::EventClock> clock;
};

// The stages build on each other and cannot be reordered: the two counted videos bring the cap,
// the skipped one must leave that count alone, and the new day then has something to clear.
TEST_F(AdManagerRoad, VideosCountTowardsTheCapAndTheAdFreeDay) {
    // The title's own "ad_display" with the non-payer cap at 2.
    Json knobs = engine::ParseJson(R"({"ad_display": {
        "banner_ads": {"enabled": "true", "level": "12"},
        "interstitial_ads": {"on_quit": "true", "on_minimize": "true", "daily_phrase": "true",
                             "on_level": {"enabled": "true", "level": "10", "seconds": "60"}},
        "video_ads": {"enabled": "true", "level": "8", "ad_cap": {"no_p": "2", "low_p": "20", "high_p": "20", "rep": "20"}},
        "x_nw_p": "false", "android_app_rating_level": "15"}})");
    // The knobs go in before the boot because the game's first sync is what loads the cap.
    ASSERT_NO_FATAL_FAILURE(PutKnobs(knobs));
    PreparedPlayer start;
    start.level = 10;
    start.device = "an-e2e-ad-manager-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    Player& player = *App::Player();
    ASSERT_EQ(player.level(), 10);
    AdsManager& manager = *AdsManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return manager.rewVidCapInitd; }, 10.0)) << "the first sync loads the cap";
    // Only "no_p" holds 2 and the other tiers hold 20, so this also shows which tier was picked
    // for the player.
    EXPECT_EQ(manager.rewardedVideoCap(), 2);
    EXPECT_EQ(manager.videoConfig.UnlockLevel, 8);

    // The wrapper started after its first frame, and its first rewarded video
    // went through header bidding a second later.
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    ASSERT_NE(wrapper, nullptr) << "the managers make the wrapper";
    ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable(); }, 10.0));
    const std::vector<std::string>& calls = Mediation().Calls();
    const std::string unit = ApplovinMaxPlugin::rewardedAdUnitId;
    // Gives the index of the first exact match, or -1 when the call was never made.
    auto at = [&](const std::string& call) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return int(i);
        return -1;
    };
    // This check carries the chain below. Since -1 is less than any index, a missing first call
    // would pass a plain less-than. With the first index known to be 0 or more, each later call
    // has to exist to be greater.
    ASSERT_GE(at("SetSdkKey key set"), 0);
    EXPECT_LT(at("SetSdkKey key set"), at("Initialize"));
    EXPECT_LT(at("Initialize"), at("SetListener Rewarded"));
    EXPECT_LT(at("SetListener Rewarded"), at("SetLocalExtraParameter Rewarded " + unit + " amazon_ad_response"));
    EXPECT_LT(at("SetLocalExtraParameter Rewarded " + unit + " amazon_ad_response"), at("LoadAd Rewarded " + unit));
    // The count is checked first because the next line dereferences request 1.
    ASSERT_GE(Bidder().RequestCount(), 1);
    EXPECT_EQ(Bidder().RequestOf(1)->slotId, App::config->appConfig->Free_Android->apsRewardedVideoSlotId);

    // The lobby's ads controller, and a listener of the results.
    ASSERT_NE(AdsUIController::Instance(), nullptr) << "the lobby brings its ads controller";
    AdsUIController& ads = *AdsUIController::Instance();
    // Listening starts before the first show. A result posted earlier would be missed, and the
    // wait on the list's size would run out.
    NotificationCenter::RegisterHandler<VideoResponses>("OnVideoResponse", &VideoResponses::Heard);
    auto& responses = engine::GameObject::Create("VideoResponses")->AddComponent<VideoResponses>();
    NotificationCenter::DefaultCenter()->AddObserver(&responses, "OnVideoResponse");

    // The lifetime count is compared with this starting value, so the test does not depend on what
    // the prepared player already had.
    const int lifetime = player.Properties().incentivisedVideosWatched;
    for (int watched = 1; watched <= 2; ++watched) {
        SCOPED_TRACE(watched);
        ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable(); }, 5.0));
        ASSERT_TRUE(ads.ShowIncentivizedVideo(AdEntryTag::rewarded_popup_auto, false));
        ASSERT_TRUE(RunUntil([&] { return int(responses.results.size()) == watched; }, 5.0));
        // The wait above ends at the expected size. These extra frames give a second callback time
        // to arrive: after video 1 the list would then be {true, true} instead of {true} and the
        // comparison fails.
        RunWithIo(0.3);
        EXPECT_EQ(responses.results, std::vector<bool>(size_t(watched), true)) << "one callback with true per video";
        EXPECT_EQ(tracker.Count("ad_seen_rewarded_video"), watched);
        EXPECT_EQ(player.Properties().incentivisedVideosWatched, lifetime + watched);
    }
    // Reads the stored text and not the manager's own field, so the count is known to have been
    // saved.
    const Json cap = engine::ParseJson(CPlayerPrefs::GetString(AdsManager::kVideoCapKey));
    EXPECT_EQ(cap["watched"], 2);
    EXPECT_TRUE(manager.rewardVideoCapReached());
    // A video has to be ready before the refusal is tested. Otherwise the false below could come
    // from having nothing to show instead of from the cap.
    ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable(); }, 5.0));
    EXPECT_FALSE(ads.ShowIncentivizedVideo(AdEntryTag::rewarded_popup_auto, false)) << "the cap is reached";

    // A skipped video (exempt from the cap) gives nothing, reloads and unmutes.
    ASSERT_NE(KVAudioController::Instance(), nullptr);
    // Held keeps the video open until EndShow, which leaves time to look at the muted audio and to
    // choose how the video ends.
    Mediation().SetShowCompletion(platform::Completion::Held);
    // Counted before the show, so the one extra load expected below is the reload that follows the
    // skip.
    const int loads = Mediation().CountCalls("LoadAd Rewarded");
    // The last argument is what differs in kind from the refused call above: with true the video
    // starts although the count already stands at 2 of 2.
    ASSERT_TRUE(ads.ShowIncentivizedVideo(AdEntryTag::rewarded_ads_control_button, true));
    EXPECT_TRUE(Muted());
    RunWithIo(0.2);
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
    RunWithIo(0.5);
    EXPECT_EQ(responses.results.size(), 2u) << "a video closed early sends no result";
    EXPECT_EQ(Mediation().CountCalls("LoadAd Rewarded"), loads + 1);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(manager._videosWatchedToday, 2);
    Mediation().SetShowCompletion(platform::Completion::Immediate);

    // Past 07:00 on the server clock a new cap day starts.
    const engine::DateTime server = ServerHandler::ServerTime();
    engine::DateTime seven = server.Date().AddHours(7);
    // Picks the next 07:00 strictly after now. At 05:00 that is today, two hours ahead. At 09:30
    // it is tomorrow, 21.5 hours ahead, and at exactly 07:00 it is a full day ahead.
    if (seven <= server) seven = seven.AddDays(1);
    // The extra 60 seconds put the clock past the boundary instead of on it.
    clock->Advance((seven - server).TotalSeconds() + 60);
    // The counters are read only after a sync that follows the clock's move.
    ASSERT_TRUE(Sync());
    EXPECT_FALSE(manager.rewardVideoCapReached());
    EXPECT_EQ(manager._videosWatchedToday, 0);
    EXPECT_EQ(engine::ParseJson(CPlayerPrefs::GetString(AdsManager::kVideoCapKey))["watched"], 0);

    // Five videos of the remove-ads offer earn a day without ads.
    ASSERT_TRUE(AdsManager::AdsCanShow());
    const int disabledBefore = tracker.Count("ad_disabled_rewarded");
    // Each pass stores the present count plus one, so 1 to 5 are written in turn. The fifth write
    // starts the ad-free day and puts the count back to 0, which is why the event is expected once
    // and not five times.
    for (int i = 0; i < 5; ++i) AdsManager::SetAdsWatched(AdsManager::AdsWatched() + 1);
    EXPECT_EQ(tracker.Count("ad_disabled_rewarded"), disabledBefore + 1);
    EXPECT_EQ(AdsManager::AdsWatched(), 0);
    EXPECT_TRUE(AdsManager::isInVideoCooldown());
    // The tolerance of 0.01 hours is 36 seconds, room for the time that passes between the grant
    // and this reading.
    EXPECT_NEAR((manager.AdsWatchedCooldownEnd() - ServerHandler::ServerTime()).TotalHours(), 24.0, 0.01);
    EXPECT_FALSE(AdsManager::AdsCanShow());
    EXPECT_TRUE(manager.VideoAllowedAndUnlocked()) << "rewarded videos are not blocked by the ad-free day";

    // A purchase moves the no-ads end one calendar month on.
    const engine::DateTime end = ServerHandler::ServerTime().AddDays(3);
    // The end lies three days ahead, so a month counted from now instead of from the old end would
    // fall three days short and fail the exact comparison.
    player.Properties().NoAdsEndTime = end;
    AdsManager::HandlePurchase();
    EXPECT_EQ(player.Properties().NoAdsEndTime, end.AddMonths(1));
    EXPECT_TRUE(AdsManager::isInPurchaseCooldown());

    // Neither the stand-ins' files nor anything the game wrote holds the SDK key.
    const std::string key = App::config->appConfig->APPLOVIN_SDK_KEY;
    // An empty key would be found at position 0 of any text, and the search below would then fail
    // for every record.
    ASSERT_FALSE(key.empty());
    for (const auto& record : Mediation().log().ReadAll()) EXPECT_EQ(engine::Dump(record).find(key), std::string::npos);
}

// A manager made after the run's first sync was answered (a start-up where the
// answer came first) loads today's cap at once instead of at the next sync.
TEST_F(AdManagerRoad, AManagerMadeAfterTheFirstSyncLoadsTheCapAtOnce) {
    // The cap of 3 lies above the count of 2 stored below, so the new manager must report both
    // numbers and still have a video left.
    ASSERT_NO_FATAL_FAILURE(PutKnobs(engine::ParseJson(R"({"ad_display": {
        "video_ads": {"enabled": "true", "level": "8", "ad_cap": {"no_p": "3", "low_p": "20", "high_p": "20", "rep": "20"}},
        "x_nw_p": "false"}})")));
    PreparedPlayer start;
    start.level = 10;
    start.device = "an-e2e-ad-manager-late";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    // The case depends on this order: the first sync has been answered before the new manager
    // exists.
    ASSERT_TRUE(RunUntil([] { return ServerHandler::Instance()->AnsweredOnce(); }, 10.0));
    ASSERT_TRUE(RunUntil([] { return AdsManager::Instance()->rewVidCapInitd; }, 10.0));
    // A value other than 0, so that a manager which merely starts from nothing cannot pass for one
    // that read the stored count.
    AdsManager::Instance()->_videosWatchedToday = 2;
    AdsManager::Instance()->SaveVideoCap();

    // The object is destroyed at once and not at the end of a frame. InstanceExists can then
    // confirm it is gone, and the next Instance call has to make a new manager.
    engine::Object::DestroyImmediate(&AdsManager::Instance()->gameObject());
    ASSERT_FALSE(AdsManager::InstanceExists());
    AdsManager& fresh = *AdsManager::Instance();
    // No frames or syncs run between the creation and these checks, so the values must have been
    // loaded while the manager was being made.
    EXPECT_TRUE(fresh.rewVidCapInitd);
    EXPECT_EQ(fresh.rewardedVideoCap(), 3);
    EXPECT_EQ(fresh._videosWatchedToday, 2) << "today's stored count";
    EXPECT_FALSE(fresh.rewardVideoCapReached());
}

}  // namespace
}  // namespace e2e
