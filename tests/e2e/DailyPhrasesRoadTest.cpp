// The phrase title's daily phrases played as a player plays them, headless
// against the stand-in back-end, with the device clock at 10:00 on a fixed
// date for a level-8 player: the lobby's DAILY PHRASES button, the intro's
// PLAY, phrase 1 solved on the keyboard and its coins collected, phrase 2
// solved and its gems doubled by a video the ad stand-in completes, phrase 3
// solved wrong, the wrong-answer window's OK back to the lobby. The button is
// used up for the day and open again the next day; the 16:00 reminder
// planned at the first lobby is withdrawn when the set ends. Every screen is
// photographed under screenshots/daily-phrases/ of the build.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HbTestPaths.h"
#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/Unicode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/base/Log.h"
#include "ui/windows/KVMessagePopup.h"
#include "titles/phrase/OMBEcon.h"
#include "social/leagues/KVLeaguesBenefitsWindow.h"
#include "tests/e2e/MainRoadFixture.h"
#include "services/AdsUIController.h"
#include "tests/support/AdRoad.h"
#include "tests/support/EventClock.h"
#include "tests/support/NotificationRecords.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayRewardPopup.h"
#include "titles/phrase/modes/OMBQotdButton.h"
#include "titles/phrase/modes/OMBQotdPopup.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace e2e {
namespace {

// 10:00 on the fixed date, in a device zone pinned to UTC.
const engine::DateTime kStart(2027, 4, 12, 10, 0, 0, engine::DateTimeKind::Utc);
constexpr int kLevel = 8;
constexpr int kCoins = 1000;
constexpr int kGems = 0;

class DailyPhrases : public DeviceTest {
protected:
    DailyPhrases() { road = "daily-phrases"; }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "daily-phrases";
    }
    void SetUp() override {
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.base = kStart;
        options.backend = &backend;
        options.localOffset = engine::TimeSpan::Zero;
        clock = std::make_unique<hbtest::EventClock>(options);
        UseTitle(Kavelin::GameNames::Ombrisa);
    }
    void TearDown() override {
        if (logSink_) engine::Log::RemoveSink(logSink_);
        logSink_ = 0;
        DeviceTest::TearDown();
        clock.reset();
    }

    static OMBPhraseOfTheDayController* Daily() { return OMBPhraseOfTheDayController::Instance(); }
    static OMBGameplayController* Game() { return OMBGameplayController::Instance(); }
    static OMBGameplayUIController* Screen() { return OMBGameplayUIController::Instance(); }
    static OMBGameplayState* State() { return Game() ? Game()->currentGame.get() : nullptr; }
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    static int Progress() { return Daily() && Daily()->Status ? Daily()->Status->qotdProgress : -1; }

    static OMBQotdButton* Element() {
        for (OMBQotdButton* e : engine::Object::FindObjectsOfType<OMBQotdButton>())
            if (e->isActiveAndEnabled()) return e;
        return nullptr;
    }
    static bool Open(const OMBQotdButton& e) {
        return e.button && e.button->IsInteractable() && e.indicatorBadge && e.indicatorBadge->activeInHierarchy();
    }
    static bool Shut(const OMBQotdButton& e) {
        return e.button && !e.button->IsInteractable() && e.indicatorBadge && !e.indicatorBadge->activeInHierarchy();
    }

    // The lobby's DAILY PHRASES button once `state` holds and a tap reaches it;
    // the daily bonus popup (once a session) and the leagues' introduction are
    // closed on the way.
    template <class F>
    OMBQotdButton* AwaitButton(F state, const char* what) {
        OMBQotdButton* found = nullptr;
        const auto ready = [&] {
            if (engine::Button* close = ButtonLabelled("CONTINUE")) EXPECT_TRUE(TapCentreOf(close->gameObject()));
            if (KVLeaguesBenefitsWindow* leagues = DeviceTest::Open<KVLeaguesBenefitsWindow>();
                leagues && leagues->closeButton && Tappable(leagues->closeButton->gameObject()))
                EXPECT_TRUE(TapCentreOf(leagues->closeButton->gameObject()));
            found = Element();
            return found && state(*found) && Tappable(found->gameObject());
        };
        if (!RunUntil(ready, 20.0)) {
            ADD_FAILURE() << "no DAILY PHRASES button " << what << "; labels: " << VisibleLabels();
            return nullptr;
        }
        return found;
    }

    // A daily phrase has opened in the game scene and its keys take taps.
    ::testing::AssertionResult PhraseOpen(const std::string& notId) {
        if (!RunUntil(
                [&] {
                    return ActiveScene() == "Game" && State() && State()->levelData && State()->levelData->id != notId &&
                           Screen() && Screen()->buttonSolve && Tappable(Screen()->buttonSolve->gameObject());
                },
                20.0))
            return ::testing::AssertionFailure() << "no daily phrase opened; labels: " << VisibleLabels();
        RunWithIo(1.0);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TapKey(char32_t c) {
        OMBKeyButton* key = Screen() && Screen()->keyBoard ? Screen()->keyBoard->Key(c) : nullptr;
        if (!key) return ::testing::AssertionFailure() << "no key " << engine::Utf32ToUtf8(std::u32string(1, c));
        engine::GameObject& go = key->gameObject();
        if (!RunUntil([&] { return Tappable(go); }, 5.0))
            return ::testing::AssertionFailure() << "the key " << engine::Utf32ToUtf8(std::u32string(1, c))
                                                 << " never took taps";
        if (auto tapped = TapCentreOf(go); !tapped) return tapped;
        RunWithIo(0.15);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TapSolve() {
        auto tapped = TapButton(Screen() ? Screen()->buttonSolve : nullptr);
        RunWithIo(0.3);
        return tapped;
    }
    // SOLVE, a letter in every blank slot (the right one, or a wrong one in
    // the first slot), photographed as `step`, SOLVE.
    ::testing::AssertionResult Solve(bool right, const std::string& step) {
        if (auto tapped = TapSolve(); !tapped) return tapped;
        if (!Game()->IsSolveModeOn) return ::testing::AssertionFailure() << "SOLVE did not start solve mode";
        const std::u32string letters = State()->phraseSlotCorrectValueNormalized();
        bool wrongDone = right;
        for (size_t i = 0; i < State()->phraseSlotState.size(); ++i) {
            if (State()->phraseSlotState[i] != OMBLetterSlotState::Blank) continue;
            char32_t c = letters[i];
            if (!wrongDone) {
                c = c == U'Q' ? U'Z' : U'Q';
                wrongDone = true;
            }
            if (auto tapped = TapKey(c); !tapped) return tapped << " at slot " << i;
        }
        if (auto shot = Shot(step); !shot) return shot;
        return TapSolve();
    }
    // The reward window once its bar has filled and both buttons take taps.
    OMBPhraseOfTheDayRewardPopup* AwaitReward(const std::string& step) {
        OMBPhraseOfTheDayRewardPopup* popup = nullptr;
        const bool ready = RunUntil(
            [&] {
                popup = DeviceTest::Open<OMBPhraseOfTheDayRewardPopup>();
                return popup && popup->collectButton && popup->collectButton->IsInteractable() &&
                       Tappable(popup->collectButton->gameObject());
            },
            15.0);
        if (!ready) {
            ADD_FAILURE() << "no reward window ready to collect; labels: " << VisibleLabels();
            return nullptr;
        }
        EXPECT_TRUE(Shot(step));
        return popup;
    }
    static std::string Lines(const OMBPhraseOfTheDayRewardPopup& popup) {
        return TextOf(popup.description_line1) + " / " + TextOf(popup.description_line2) + " / " +
               TextOf(popup.description_line3);
    }

    std::unique_ptr<hbtest::EventClock> clock;
    std::vector<std::string> logged;
    int logSink_ = 0;
};

TEST_F(DailyPhrases, PlaysTheDaysPhrasesThroughTheScreens) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = kCoins;
    start.gems = kGems;
    start.device = "an-e2e-daily-phrases";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Ombrisa);
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(Daily(), nullptr) << "the manager loader made no daily phrases controller";
    ASSERT_EQ(Coins(), kCoins);
    ASSERT_EQ(Gems(), kGems);
    // Videos open from the first level, so the doubled reward can be offered.
    hbtest::OpenVideos();
    // A mission drawn for the player may finish on the way and pay gems.
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    const int missionBefore = missions ? missions->missionIndex : -1;
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;

    // ---- the lobby: the button open, the 16:00 reminder planned ----
    OMBQotdButton* element = AwaitButton(Open, "open with its badge");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(TextOf(element->playText), "DAILY PHRASES");
    std::vector<hbtest::PendingNotification> pending;
    ASSERT_TRUE(RunUntil(
        [&] { return (pending = hbtest::PendingOf(NotificationType::ZBL_QUESTION_OF_THE_DAY)).size() == 1; }, 10.0))
        << "no daily phrases reminder planned at the first lobby";
    EXPECT_LE(std::abs((pending[0].time - engine::DateTime(2027, 4, 12, 16, 0, 0, engine::DateTimeKind::Utc))
                           .TotalSeconds()),
              1.0);
    EXPECT_EQ(pending[0].title, "Daily Phrases");
    EXPECT_EQ(pending[0].message, "Daily Phrases are now available!");
    EXPECT_EQ(pending[0].extraData, (engine::Json{{"notification_type", "daily_phrases"}}));
    EXPECT_FALSE(pending[0].repeats);
    const int postsAtLobby = static_cast<int>(hbtest::PostsOf(NotificationType::ZBL_QUESTION_OF_THE_DAY).size());
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- the intro: the empty bar and PLAY ----
    ASSERT_TRUE(TapCentreOf(element->gameObject()));
    OMBQotdPopup* intro = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (intro = DeviceTest::Open<OMBQotdPopup>()) != nullptr && ButtonLabelled("PLAY") != nullptr; },
        10.0))
        << "no intro window; labels: " << VisibleLabels();
    ASSERT_TRUE(intro->progressBar_Fill);
    EXPECT_FLOAT_EQ(intro->progressBar_Fill->offsetMax().x, -600);
    ASSERT_TRUE(Shot("02-intro"));
    ASSERT_TRUE(TapLabelled("PLAY"));

    // ---- phrase 1: 150 tokens, solved, COLLECT pays 100 coins, phrase 2 at once ----
    ASSERT_TRUE(PhraseOpen(""));
    EXPECT_EQ(OMBGameplayController::currentGameplayMode, OMBGameplayMode::qotd);
    EXPECT_NE(dynamic_cast<OMBPhraseOfTheDayGameplayController*>(Game()), nullptr) << "the standard loop runs";
    EXPECT_TRUE(Daily()->IsPlaying());
    EXPECT_EQ(State()->tokensRemaining, 150);
    const std::string first = State()->levelData->id;
    ASSERT_TRUE(Shot("03-phrase-1"));
    ASSERT_TRUE(Solve(true, "04-phrase-1-typed"));
    EXPECT_EQ(App::Player()->level(), kLevel) << "a daily phrase raises no level";
    OMBPhraseOfTheDayRewardPopup* reward = AwaitReward("05-reward-1");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Lines(*reward), "Great job! / Collect your reward and / continue to the next level!");
    EXPECT_EQ(TextOf(reward->rewardValue), "+100");
    EXPECT_EQ(TextOf(reward->doubleRewardValue), "+200");
    EXPECT_TRUE(reward->rewardCoinIcon->activeInHierarchy());
    EXPECT_FALSE(reward->rewardGemIcon->activeInHierarchy());
    EXPECT_FLOAT_EQ(reward->progressBar_Fill->offsetMax().x, -400) << "the bar filled to one phrase";
    ASSERT_TRUE(TapButton(reward->collectButton));
    EXPECT_EQ(Coins(), kCoins + 100);
    EXPECT_EQ(Progress(), 1);
    EXPECT_FALSE(reward->collectButton->IsInteractable());
    EXPECT_FALSE(reward->doubleRewardButton->IsInteractable());
    RunWithIo(0.9);
    ASSERT_TRUE(Shot("06-coins-flying", false));

    // ---- phrase 2: 80 tokens, solved, the doubled reward after a completed video ----
    ASSERT_TRUE(PhraseOpen(first));
    EXPECT_EQ(State()->tokensRemaining, 80);
    const std::string second = State()->levelData->id;
    ASSERT_TRUE(Shot("07-phrase-2"));
    ASSERT_TRUE(Solve(true, "08-phrase-2-typed"));
    reward = AwaitReward("09-reward-2");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(TextOf(reward->rewardValue), "+10");
    EXPECT_EQ(TextOf(reward->doubleRewardValue), "+20");
    EXPECT_TRUE(reward->doubleRewardGemIcon->activeInHierarchy());
    EXPECT_FALSE(reward->doubleRewardCoinIcon->activeInHierarchy());
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance() && ApplovinMaxPlugin::Instance()->IsVideoAvailable(); },
                         15.0))
        << "no rewarded video loaded";
    const int videos = hbtest::VideosShown();
    ASSERT_TRUE(TapButton(reward->doubleRewardButton));
    ASSERT_TRUE(RunUntil([&] { return Gems() == kGems + 20; }, 5.0)) << "the video paid " << Gems() - kGems;
    EXPECT_EQ(hbtest::VideosShown(), videos + 1);
    EXPECT_EQ(Progress(), 2);
    RunWithIo(0.9);
    ASSERT_TRUE(Shot("10-gems-flying", false));

    // ---- phrase 3: 80 tokens, a wrong solve, the wrong-answer window, OK to the lobby ----
    ASSERT_TRUE(PhraseOpen(second));
    EXPECT_EQ(State()->tokensRemaining, 80);
    ASSERT_TRUE(Solve(false, "11-phrase-3-wrong"));
    OMBQotdIncorrectPopup* wrong = Await<OMBQotdIncorrectPopup>("12-wrong-answer");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(Progress(), 3) << "a wrong solve ends the day's set";
    EXPECT_NE(VisibleLabels().find("Not quite! Come back tomorrow for new Daily Phrases."), std::string::npos)
        << VisibleLabels();
    ASSERT_TRUE(TapLabelled("OK"));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene"; }, 20.0)) << "the lobby did not come back";
    ASSERT_TRUE(CloseNewMissionPopup());
    element = AwaitButton(Shut, "used up for the day");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(Shot("13-lobby-used"));
    EXPECT_FALSE(Daily()->IsPlaying());
    EXPECT_FALSE(Daily()->IsEligible());

    // ---- balances, status, tracking and the withdrawn reminder ----
    const bool missionPaid = missions && missions->missionIndex != missionBefore;
    EXPECT_EQ(Coins(), kCoins + 100);
    EXPECT_EQ(Gems(), kGems + 20 + (missionPaid ? missionGems : 0));
    EXPECT_EQ(App::Player()->level(), kLevel);
    EXPECT_EQ(Progress(), 3);
    const engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(OMBQotdStatus::kPrefKey));
    EXPECT_EQ(stored.value("qotd_prog", -1), 3);
    EXPECT_EQ(stored.value("last_finished_time", std::string()), "2027-04-12T00:00:00");
    EXPECT_EQ(stored.value("last_lpn_setup_time", std::string()), "2027-04-12T00:00:00");
    EXPECT_FALSE(CPlayerPrefs::HasKey("OMBGPSen")) << "the standard level save was touched";
    const std::vector<engine::Json> starts = tracker.Data("Level Start");
    ASSERT_EQ(starts.size(), 3u);
    for (const engine::Json& s : starts) EXPECT_EQ(s.value("Daily Phrases", false), true) << engine::Dump(s);
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::ZBL_QUESTION_OF_THE_DAY).empty())
        << "the reminder stayed after the set ended before 16:00";
    EXPECT_GE(hbtest::CancelsOf(NotificationType::ZBL_QUESTION_OF_THE_DAY), 1);
    EXPECT_EQ(static_cast<int>(hbtest::PostsOf(NotificationType::ZBL_QUESTION_OF_THE_DAY).size()), postsAtLobby)
        << "a second reminder the same day";

    // ---- the next day: open again ----
    clock->Advance(24 * 3600);
    ASSERT_TRUE(CloseNewMissionPopup());
    element = AwaitButton(Open, "open again the next day");
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(Daily()->IsEligible());
    ASSERT_TRUE(Shot("14-next-day"));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 14u);
}

// The reward window's buttons through every answer of the video: none ready
// (the message, both buttons back), skipped and failed videos (both back, no
// pay), the tuning without the doubled reward or the interstitial, and the
// day's last reward doubled by a completed video, its gems counted up from
// 20 below the new balance, then the lobby.
TEST_F(DailyPhrases, RewardWindowFollowsTheVideoAndTheTuning) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = kCoins;
    start.gems = kGems;
    start.device = "an-e2e-daily-phrases-rewards";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(Daily(), nullptr);
    // Every ad kind from the first level; interstitials only in the daily phrases' context, without spacing.
    hbtest::OpenAds({InterstitialContext::DailyPhrase});
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    const int missionBefore = missions ? missions->missionIndex : -1;
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;
    // The log lines of the run, kept by the fixture so a failed step cannot leave the sink dangling.
    logged.clear();
    logSink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { logged.push_back(e.message); });
    platform::AdMediation& ads = hbtest::AdStandIn();
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    ASSERT_NE(wrapper, nullptr);
    const auto both = [](OMBPhraseOfTheDayRewardPopup& popup, bool interactable) {
        return popup.collectButton->IsInteractable() == interactable &&
               popup.doubleRewardButton->IsInteractable() == interactable;
    };

    OMBQotdButton* element = AwaitButton(Open, "open with its badge");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(TapCentreOf(element->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("PLAY") != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled("PLAY"));
    ASSERT_TRUE(PhraseOpen(""));
    ASSERT_TRUE(Solve(true, "r01-phrase-1-typed"));
    OMBPhraseOfTheDayRewardPopup* reward = AwaitReward("r02-reward-1");
    ASSERT_NE(reward, nullptr);

    // ---- no video ready: the message, both buttons back ----
    // The loaded video is used up elsewhere and no new one fills.
    ads.SetFill(platform::AdKind::Rewarded, false);
    ads.SetShowCompletion(platform::Completion::Held);
    ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable(); }, 15.0));
    ASSERT_TRUE(AdsUIController::Instance()->ShowIncentivizedVideo(AdEntryTag::unknown, true));
    ASSERT_TRUE(ads.EndShow(platform::ShowEnd::Skipped));
    RunWithIo(0.5);
    ASSERT_FALSE(wrapper->IsVideoAvailable());
    ASSERT_TRUE(both(*reward, true));
    ASSERT_TRUE(TapButton(reward->doubleRewardButton));
    KVMessagePopup* message = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (message = DeviceTest::Open<KVMessagePopup>()) != nullptr; }, 5.0))
        << "no message; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(message->title), "NO VIDEO AVAILABLE");
    EXPECT_EQ(TextOf(message->message), "No Rewarded Video Available.");
    EXPECT_TRUE(both(*reward, true));
    ASSERT_TRUE(Shot("r03-no-video"));
    ASSERT_TRUE(TapLabelled("TRY AGAIN"));
    ASSERT_TRUE(RunUntil([] { return DeviceTest::Open<KVMessagePopup>() == nullptr; }, 5.0));
    ads.SetFill(platform::AdKind::Rewarded, true);

    // ---- a skipped and a failed video: both buttons back, nothing paid ----
    for (platform::ShowEnd end : {platform::ShowEnd::Skipped, platform::ShowEnd::DisplayFailed}) {
        SCOPED_TRACE(end == platform::ShowEnd::Skipped ? "skipped" : "failed");
        ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable() && Tappable(reward->doubleRewardButton->gameObject()); },
                             20.0))
            << "no video loaded";
        ASSERT_TRUE(TapButton(reward->doubleRewardButton));
        EXPECT_TRUE(both(*reward, false));
        ASSERT_TRUE(RunUntil([&] { return ads.Showing(); }, 5.0));
        ASSERT_TRUE(ads.EndShow(end));
        ASSERT_TRUE(RunUntil([&] { return both(*reward, true); }, 15.0)) << "the buttons stayed off";
        EXPECT_EQ(Coins(), kCoins);
        EXPECT_EQ(Progress(), 0);
    }
    ads.SetShowCompletion(platform::Completion::Immediate);
    ASSERT_TRUE(Shot("r04-after-skip"));

    // ---- COLLECT: 100 coins, and the interstitial as the window closes ----
    int interstitials = hbtest::InterstitialsShown();
    ASSERT_TRUE(TapButton(reward->collectButton));
    EXPECT_EQ(Coins(), kCoins + 100);
    ASSERT_TRUE(PhraseOpen(State() ? State()->levelData->id : ""));
    EXPECT_EQ(hbtest::InterstitialsShown(), interstitials + 1) << "no DailyPhrase interstitial at the close";

    // ---- phrase 2 without the doubled reward and the interstitial ----
    OMBEcon& econ = *App::GetGameSpecificEcon<OMBEcon>();
    econ.QotdDoubleReward = false;
    econ.QotdInterstitialAds = false;
    const std::string second = State()->levelData->id;
    ASSERT_TRUE(Solve(true, "r05-phrase-2-typed"));
    reward = AwaitReward("r06-reward-single");
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->doubleRewardButton->gameObject().activeSelf());
    interstitials = hbtest::InterstitialsShown();
    ASSERT_TRUE(TapButton(reward->collectButton));
    EXPECT_EQ(Gems(), kGems + 10);
    ASSERT_TRUE(PhraseOpen(second));
    EXPECT_EQ(hbtest::InterstitialsShown(), interstitials) << "an interstitial with the tuning off";

    // ---- phrase 3: the last line, the doubled gems from 20 below, the lobby ----
    econ.QotdDoubleReward = true;
    econ.QotdInterstitialAds = true;
    ASSERT_TRUE(Solve(true, "r07-phrase-3-typed"));
    reward = AwaitReward("r08-reward-last");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(TextOf(reward->description_line3), "play again tomorrow!");
    EXPECT_FLOAT_EQ(reward->progressBar_Fill->offsetMax().x, 0) << "the bar is full";
    ASSERT_TRUE(RunUntil([&] { return wrapper->IsVideoAvailable(); }, 20.0));
    ASSERT_TRUE(TapButton(reward->doubleRewardButton));
    ASSERT_TRUE(RunUntil([&] { return Gems() == kGems + 30; }, 5.0)) << "the video paid " << Gems() - kGems - 10;
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::find(logged.begin(), logged.end(),
                             "Gem statview anim starting amount: " + std::to_string(kGems + 10)) != logged.end();
        },
        3.0))
        << "the gems were not counted up from 20 below the new balance";
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene"; }, 20.0)) << "the lobby did not come back";
    EXPECT_EQ(Progress(), 3);
    EXPECT_FALSE(Daily()->IsPlaying());
    EXPECT_EQ(Coins(), kCoins + 100);
    const bool missionPaid = missions && missions->missionIndex != missionBefore;
    EXPECT_EQ(Gems(), kGems + 30 + (missionPaid ? missionGems : 0));
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(AwaitButton(Shut, "used up for the day"), nullptr);
    ASSERT_TRUE(Shot("r09-lobby"));
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
