// The ad gating on the main road: a returning level-12 player with 1,000
// coins, the title's "ad_display" knobs from the stand-in back-end, one quiz
// played through taps. The lobby offers the FREE video and NO ADS buttons and
// shows no banner; every question screen shows the banner strip and ends
// above it; the level-complete screen hides it; the next quiz's entry shows
// one interstitial with the game's audio muted; the category selection after
// it has the strip back. Screens under screenshots/ads-gating/.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/AdsUIController_BannerAds.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/ResizeForBannerAds.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLHintReminderController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

constexpr int kStartLevel = 12;
constexpr int kStartCoins = 1000;

// Hears every "OnInterstitialResponse" the game posts.
class InterstitialResponses : public engine::Behaviour {
public:
    void Heard(const Notification& n) {
        const Json* displayed = n.data ? engine::Find(*n.data, "displayed") : nullptr;
        results.push_back(displayed && displayed->is_boolean() && displayed->get<bool>());
    }
    std::vector<bool> results;
};

class AdGatingRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "ads-gating";
        DeviceTest::SetUp();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "ads-gating";
    }
    void PutKnobs(const Json& sections) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Put("/test/knobs", engine::Dump(sections), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    // What a tap at the centre of the named object would reach.
    static std::string TopAt(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        engine::Vector2 centre;
        if (!go || !engine::testing::ScreenCenter(*go, centre)) return "(not on screen)";
        engine::GameObject* hit = engine::EventSystem::RaycastTop(centre).gameObject.get();
        return hit ? hit->name() + (hit->transform().parent() ? " in " + hit->transform().parent()->gameObject().name() : "") : "(nothing)";
    }
    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }
    static bool Muted() {
        KVAudioController* audio = KVAudioController::Instance();
        return audio && audio->music && audio->music->source && audio->music->source->mute();
    }
    // The stand-in draws the banner, and the wrapper holds it as shown.
    static bool BannerUp() {
        ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
        if (!wrapper || wrapper->currentBannerState != BannerState::Showing) return false;
        auto banner = Mediation().BannerOf(ApplovinMaxPlugin::bannerAdUnitId);
        return banner && banner->visible;
    }
    // The scene's banner region, when it has one.
    static AdsUIController_BannerAds* Region() {
        AdsUIController* ads = AdsUIController::Instance();
        return ads ? ads->bannerController.get() : nullptr;
    }
    static bool StripShown() {
        AdsUIController_BannerAds* region = Region();
        return region && region->adsRegion && region->adsRegion->activeInHierarchy() &&
               AdsUIController::Instance()->GetBannerAdHeight() > 0;
    }
    // The top of the strip and the bottom of the question screen's content,
    // in screen pixels.
    static float StripTop() {
        auto* strip = Region()->adsRegion->GetComponent<engine::RectTransform>();
        const auto corners = strip->GetWorldCorners();
        const engine::Canvas* canvas = Region()->adsRegionCanvas->GetComponent<engine::Canvas>();
        return canvas->worldCamera()->WorldToScreenPoint(corners[1]).y;
    }
    static float ContentBottom() {
        ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
        auto* rect = screen->GetComponent<engine::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        const engine::Canvas* canvas = rect->gameObject().GetComponentInParent<engine::Canvas>();
        engine::Camera* camera = canvas ? canvas->rootCanvas()->worldCamera() : nullptr;
        return camera ? camera->WorldToScreenPoint(corners[0]).y : corners[0].y;
    }
};

TEST_F(AdGatingRoad, GameSceneMakesRoomForTheBannerAndShowsOneInterstitial) {
    // Banners, interstitials and videos on for the player's level.
    ASSERT_NO_FATAL_FAILURE(PutKnobs(engine::ParseJson(R"({"ad_display": {
        "banner_ads": {"enabled": "true", "level": "10"},
        "interstitial_ads": {"on_quit": "true", "on_minimize": "true", "daily_phrase": "true",
                             "on_level": {"enabled": "true", "level": "10", "seconds": "60"}},
        "video_ads": {"enabled": "true", "level": "8", "ad_cap": {"no_p": "10", "low_p": "20", "high_p": "20", "rep": "20"}},
        "x_nw_p": "false"}})")));
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    start.device = "an-e2e-ads-gating-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // A player who has bought hints before: no hint reminder over the quiz.
    engine::PlayerPrefs::SetInt(ZBLHintReminderController::kPurchasedHintKey, 1);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Player()->level(), kStartLevel);
    ASSERT_TRUE(CloseNewMissionPopup());
    AdsManager& manager = *AdsManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return manager.rewVidCapInitd; }, 10.0)) << "the first sync brings the knobs";
    ASSERT_EQ(manager.bannerConfig.UnlockLevel, 10);
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    ASSERT_NE(wrapper, nullptr);

    // ---- the lobby: FREE and NO ADS, no banner ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) && ButtonLabelled("FREE") && ButtonLabelled("NO ADS"); },
                         15.0))
        << "the lobby lacks its ad buttons; labels: " << VisibleLabels() << "; over FREE: " << TopAt("FreeVideoButton") << "; over NO ADS: " << TopAt("NoAdsButton");
    EXPECT_EQ(Region(), nullptr) << "the lobby has no banner region";
    EXPECT_FALSE(BannerUp());
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- the game scene: the strip comes with the category offer ----
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game" && (selection = Open<ZBLCategorySelection>()); }, 15.0))
        << "no category offer; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return BannerUp() && StripShown(); }, 10.0)) << "the game scene shows no banner";
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("02-selection"));
    ASSERT_TRUE(TapLabelled(played));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro; labels: " << VisibleLabels();
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- every question: the strip at the bottom, the screen above it ----
    const int questions = Quiz() ? Quiz()->quizLength : 0;
    ASSERT_GT(questions, 0);
    for (int q = 1; q <= questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_TRUE(RunUntil(
            [&] {
                return RightAnswerButton() && Quiz()->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
            },
            15.0))
            << "the answers were not revealed; labels: " << VisibleLabels();
        EXPECT_TRUE(BannerUp());
        ASSERT_TRUE(StripShown());
        const float reserved = AdsUIController::Instance()->GetBannerAdHeight();
        auto* content = ZBLGameplayUI::Instance()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(content->offsetMin().y, reserved) << "the question screen gives the strip its room";
        EXPECT_GE(ContentBottom() + 0.5f, StripTop()) << "the screen's content ends above the strip";
        EXPECT_NEAR(StripTop(), wrapper->BannerDimensions().height, 2.0f) << "the strip is as tall as the banner";
        ASSERT_TRUE(Shot("03-question-" + std::to_string(q)));
        std::string next;
        ASSERT_TRUE(AnswerRightUntilNext(next));
        ASSERT_TRUE(TapLabelled(next));
    }

    // ---- level complete: no banner while it is open ----
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "no level complete; labels: " << VisibleLabels();
    ASSERT_TRUE(WinButtonsReady(*complete));
    EXPECT_FALSE(BannerUp());
    EXPECT_FALSE(StripShown());
    EXPECT_EQ(AdsUIController::Instance()->bannerAdsUnblocked, 1);
    ASSERT_TRUE(Shot("04-level-complete"));

    // ---- the next quiz: paid, then one interstitial with the audio muted ----
    NotificationCenter::RegisterHandler<InterstitialResponses>("OnInterstitialResponse", &InterstitialResponses::Heard);
    auto& responses = engine::GameObject::Create("InterstitialResponses")->AddComponent<InterstitialResponses>();
    NotificationCenter::DefaultCenter()->AddObserver(&responses, "OnInterstitialResponse");
    Mediation().SetShowCompletion(platform::Completion::Held);
    const long long coins = Coins();
    const int shownBefore = Mediation().CountCalls("ShowAd Interstitial");
    EXPECT_EQ(shownBefore, 0) << "no interstitial before the next quiz";
    ASSERT_TRUE(TapCentreOf(complete->nextLevelButton->gameObject()));
    EXPECT_LT(Coins(), coins) << "the entry is paid at the tap";
    EXPECT_EQ(Mediation().CountCalls("ShowAd Interstitial"), 0) << "not before the payment's coins have flown";
    ASSERT_TRUE(RunUntil([&] { return Mediation().Showing(); }, 5.0)) << "no interstitial after the payment";
    EXPECT_EQ(Mediation().CountCalls("ShowAd Interstitial"), 1);
    RunWithIo(0.3);
    EXPECT_TRUE(Muted()) << "the game is quiet while the ad shows";
    EXPECT_EQ(responses.results, std::vector<bool>{true}) << "\"OnInterstitialResponse\" {\"displayed\": true}";
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
    RunWithIo(0.5);
    EXPECT_FALSE(Muted()) << "the audio is back after the ad";
    EXPECT_EQ(responses.results, (std::vector<bool>{true, false})) << "then hidden";
    EXPECT_EQ(Mediation().CountCalls("ShowAd Interstitial"), 1) << "one interstitial";

    // ---- the category offer that follows: the strip is back ----
    // The new level may bring the golden ticket's offer first: the player closes it.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (KVSubscriptionPopup* offer = Open<KVSubscriptionPopup>())
                if (offer->goldenTicketPromoCloseButton && Tappable(offer->goldenTicketPromoCloseButton->gameObject()))
                    (void)TapCentreOf(offer->goldenTicketPromoCloseButton->gameObject());
            return Open<ZBLCategorySelection>() && !Open<KVSubscriptionPopup>() && !Open<ZBLLevelCompleteV2>();
        },
        15.0))
        << "no category offer after the next quiz's entry; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return BannerUp() && StripShown(); }, 5.0)) << "the strip did not come back";
    EXPECT_EQ(AdsUIController::Instance()->bannerAdsUnblocked, 0);
    ASSERT_TRUE(Shot("05-selection-again"));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
}

}  // namespace
}  // namespace e2e
