// One guess-the-answers level on a device of its own against the stand-in
// back-end, through real taps: the lobby's paid PLAY, round 1 lost twice with
// the don't-give-up popup in between (once played on for coins, once ended),
// round 2 with a hint and lost, round 3 won outright with the screen flash,
// the results window and CONTINUE home. Every step is photographed under
// e2e-shots/answers-road/.
#include <fstream>
#include <string>
#include <vector>

#include "HbTestPaths.h"
#include "core/app/App.h"
#include "core/app/AppLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/e2e/MainRoadFixture.h"
#include "titles/answers/CVNAnswerBoard.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNDontGiveUpPopup.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayUIController.h"
#include "titles/answers/CVNGuessWidgets.h"
#include "titles/answers/CVNKeyboard.h"
#include "titles/answers/CVNLevelCompletePopup.h"
#include "titles/answers/CVNPlayButton.h"
#include "engine/ui/Image.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"
#include "platform/Platform.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "platform/ads/AdMediation.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace e2e {
namespace {

using engine::Json;

constexpr int kEntryCost = 100;
// Price of playing on after three misses, and the figure the popup must show. After the entry it
// takes the balance from 900 to 850.
constexpr int kRetryCoins = 50;
// Reward for finishing the level. It is expected even though two of the three rounds are lost.
constexpr int kLevelCoins = 50;
constexpr double kEntryWait = 1.25;
// None of these is meant to match an answer. Each must earn one X, so one pass through the list
// gives the three that end a round.
const std::vector<std::string> kMisses = {"QZJX", "JXQZ", "ZQXJ"};

class AnswersRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "answers-road";
        DeviceTest::SetUp();
        UseTitle(Kavelin::GameNames::Corvane);
        token_ = engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back({s.name(), Now()}); });
    }
    void TearDown() override {
        // The callback registered in SetUp holds this fixture, so it is detached before the base
        // takes the device down.
        engine::SceneManager::sceneLoaded().Remove(token_);
        DeviceTest::TearDown();
    }

    // The title's packaged knob section with the no-points rule switched on.
    void SwitchNoPointsOn(const Json& retry = Json()) {
        // Parsing with exceptions off yields a discarded value for a missing or broken file. That
        // is not an object, so the next step falls back to an empty section instead of throwing.
        std::ifstream in(std::string(HB_SOURCE_DIR) + "/backend/knobs/Corvane.json");
        const Json packaged = Json::parse(in, nullptr, false);
        Json section = packaged.is_object() && packaged.contains("zezi_daraplay") ? packaged["zezi_daraplay"]
                                                                                 : Json::object();
        // The rest of the packaged section is kept and sent along; this entry alone is replaced as
        // a whole. The optional retry settings go under it, and a null argument leaves them out.
        section["3xnp"] = Json{{"en", "true"}};
        if (!retry.is_null()) section["3xnp"]["r_r"] = retry;
        // Has to come before the boot that reads the knobs, so both tests call this first. The
        // coin test then checks that the rule really arrived.
        Control("PUT", "/test/knobs?title=Corvane", Json{{"zezi_daraplay", section}});
    }

    static CVNGameplayUIController* Screen() { return CVNGameplayUIController::Instance(); }
    static CVNGameplayController* Game() { return CVNGameplayController::Instance(); }
    static CVNPhaseState* Round() { return Game() ? Game()->CurrentPhase() : nullptr; }
    // Zero both in the first round and when there is no game at all, so a caller must also check
    // that a round exists.
    static size_t PastRounds() {
        CVNGameplayController* game = Game();
        return game && game->currentGame ? game->currentGame->pastPhases.size() : 0;
    }

    // The keys of `word` and then SUBMIT, each once a tap reaches it.
    ::testing::AssertionResult TypeAndSubmit(const std::string& word) {
        CVNGameplayUIController* screen = Screen();
        if (!screen || !screen->keyBoard) return ::testing::AssertionFailure() << "no keyboard";
        for (char c : word) {
            // The map is looked up with the exact character, so a word holding one without a key
            // fails here by name and not as a missed tap.
            auto it = screen->keyBoard->keyboardKeys.find(c);
            if (it == screen->keyBoard->keyboardKeys.end() || !it->second)
                return ::testing::AssertionFailure() << "no key for '" << c << "'";
            engine::GameObject& key = it->second->gameObject();
            // Asked again for every letter, since the keyboard can be covered or blocked between
            // taps while the game reacts.
            if (!RunUntil([&] { return Tappable(key); }, 5.0))
                return ::testing::AssertionFailure() << "the key '" << c << "' never took taps; labels: "
                                                     << VisibleLabels();
            if (auto tapped = TapCentreOf(key); !tapped) return tapped;
            // Gives the game a moment to take in the letter before the next tap.
            RunWithIo(0.05);
        }
        engine::Ref<engine::Button> submit = screen->buttonSubmit;
        return TapButton(submit);
    }

    // Three words that are no answer; the X's fly in after each.
    ::testing::AssertionResult ThreeMisses() {
        for (const std::string& miss : kMisses) {
            const int before = Round() ? Round()->incorrectGuesses : -1;
            if (auto typed = TypeAndSubmit(miss); !typed) return typed;
            // Waits for exactly one more X than before, so a miss that was ignored and one that
            // was counted twice both time out.
            if (!RunUntil([&] { return Round() && Round()->incorrectGuesses == before + 1; }, 3.0))
                return ::testing::AssertionFailure() << miss << " earned no X";
            RunWithIo(0.8);
        }
        return ::testing::AssertionSuccess();
    }

    // Runs until the round's opening is over and the keyboard takes taps.
    ::testing::AssertionResult RoundOpen(size_t n) {
        // Rounds are numbered from 1: round n is on when n - 1 lie in the past, so round 3 needs
        // two. Without the check for a round, n = 1 would pass before the game existed.
        if (!RunUntil([&] { return Round() && PastRounds() == n - 1; }, 15.0))
            return ::testing::AssertionFailure() << "round " << n << " never started";
        CVNGameplayUIController* screen = Screen();
        if (!RunUntil([&] { return screen && screen->phaseDisplay && screen->phaseDisplay->isActiveAndEnabled(); }, 3.0))
            return ::testing::AssertionFailure() << "round " << n << " opened without its banner";
        if (!Shot(shotPrefix + "round-" + std::to_string(n) + "-banner", false))
            return ::testing::AssertionFailure() << "no banner shot";
        // The banner must first be seen and then go. Waiting only for its absence could succeed
        // before it had appeared.
        if (!RunUntil([&] { return !screen->phaseDisplay->isActiveAndEnabled(); }, 6.0))
            return ::testing::AssertionFailure() << "the banner of round " << n << " never went";
        // Leaves time for the rest of the opening after the banner, so typing does not start into
        // it.
        RunWithIo(1.5);
        return ::testing::AssertionSuccess();
    }

    // The device's connection check, which runs once a minute of play, has
    // answered: the popup is offered only after a successful one.
    ::testing::AssertionResult CheckedOnline() {
        NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
        if (!pinger) return ::testing::AssertionFailure() << "no connection check";
        // Starts a check at once, so the test need not play on until the next regular one.
        pinger->PingProbe();
        // Both halves are needed: a positive result alone may stem from an earlier check while
        // this one is still under way.
        if (!RunUntil([&] { return !pinger->alreadyPinging && NetworkConnectivityPinger::Connected(); }, 10.0))
            return ::testing::AssertionFailure() << "the connection check never succeeded";
        return ::testing::AssertionSuccess();
    }

    // The lobby's PLAY, then the first round open.
    ::testing::AssertionResult PlayFirstRound() {
        CVNPlayButton* play = nullptr;
        // The cast gives null for no button and for a button of another kind alike, and either
        // keeps the wait going.
        if (!RunUntil([&] { return (play = dynamic_cast<CVNPlayButton*>(PlayButtonOnScreen())) != nullptr; }, 10.0))
            return ::testing::AssertionFailure() << "no play button; labels: " << VisibleLabels();
        if (auto tapped = TapCentreOf(play->gameObject()); !tapped) return tapped;
        return RoundOpen(1);
    }
    static KVMessagePopup* Message() { return Open<KVMessagePopup>(); }
    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }
    // Taps the message's one button once a tap reaches it, then waits for it to go.
    ::testing::AssertionResult CloseMessage() {
        KVMessagePopup* message = Message();
        if (!message || message->response_buttons.empty())
            return ::testing::AssertionFailure() << "no message";
        engine::Ref<engine::Button> button = message->response_buttons[0];
        if (auto tapped = TapButton(button); !tapped) return tapped;
        // The message is looked up afresh at each poll, so the pointer from before the tap is not
        // used once the window closes.
        if (!RunUntil([] { return Message() == nullptr; }, 3.0)) return ::testing::AssertionFailure() << "it stayed";
        return ::testing::AssertionSuccess();
    }

    // Returns the popup only when its play-on button can be tapped, not as soon as it opens. On a
    // timeout it records a failure and returns null; that failure does not stop the test, so each
    // caller asserts the result before using it.
    CVNDontGiveUpPopup* AwaitRetryOffer() {
        CVNDontGiveUpPopup* popup = nullptr;
        if (!RunUntil(
                [&] {
                    // Assigned on every poll, so the pointer returned is the popup that met the
                    // condition and not one seen earlier.
                    popup = Open<CVNDontGiveUpPopup>();
                    return popup && popup->playOnButton && Tappable(popup->playOnButton->gameObject());
                },
                10.0)) {
            ADD_FAILURE() << "no don't-give-up popup; labels: " << VisibleLabels();
            return nullptr;
        }
        return popup;
    }

    struct SceneLoad {
        std::string name;
        double time;
    };
    // The start time matters for scenes that load more than once. The lobby loads at boot and
    // again after the results, and a search without it would find the first.
    double LoadedAt(const std::string& name, double since) const {
        for (const auto& l : loads)
            if (l.name == name && l.time >= since - 1e-9) return l.time;
        return -1;
    }
    std::vector<SceneLoad> loads;
    // Keeps each case's shots apart when the cases run side by side.
    std::string shotPrefix;

private:
    int token_ = 0;
};

TEST_F(AnswersRoad, PlaysOneLevelFromTheLobbyToItsResults) {
    SwitchNoPointsOn();
    PreparedPlayer start;
    start.level = 3;
    start.coins = 1000;
    // The gems pay for the hint in round 2; coins pay for the entry and the retry.
    start.gems = 500;
    start.device = "an-e2e-answers-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Corvane);
    ASSERT_TRUE(RunUntil([] { return CVNDataParser::dataLoaded; }, 20.0)) << "the question data never loaded";
    ASSERT_TRUE(CheckedOnline());
    // Without this rule the three misses would not lead to the outcome tested below, so a knob
    // that failed to arrive stops the test here with a clear reason.
    ASSERT_TRUE(App::GetGameSpecificEcon<CVNEcon>()->threeXsNoPointsEnabled) << "the knob did not arrive";
    ASSERT_EQ(App::Player()->level(), 3);
    ASSERT_EQ(Coins(), 1000);
    ASSERT_EQ(App::Player()->gems, 500);
    // Stars and progress are checked as differences from these, so the test does not depend on
    // what a prepared player starts with.
    const int starsBefore = App::Player()->stars();
    const int progressBefore = App::Player()->level_progress();
    // The first popup must be the first-use variant, which needs a device where this key was never
    // written.
    ASSERT_FALSE(CPlayerPrefs::HasKey(CVNDontGiveUpPopup::kFirstUseKey));

    // ---- the lobby: PLAY for 100 coins, the coin flight, the game scene 1.25 s later ----
    CVNPlayButton* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = dynamic_cast<CVNPlayButton*>(PlayButtonOnScreen())) != nullptr; }, 10.0))
        << "labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    const double tappedAt = Now();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    EXPECT_EQ(Coins(), 1000 - kEntryCost);
    ASSERT_TRUE(play->coinAnim && play->coinAnim->GetParticles());
    RunWithIo(0.3);
    ASSERT_TRUE(Shot("02-coin-flight", false));
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("Game", tappedAt) >= 0; }, 6.0)) << "the game scene never loaded";
    EXPECT_GE(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait - 1e-6);

    // ---- round 1: one answer, three misses, the first-use popup, PLAY ON for coins ----
    ASSERT_TRUE(RoundOpen(1));
    CVNPhaseState* round = Round();
    ASSERT_NE(round, nullptr);
    ASSERT_FALSE(round->levelData.answers.empty());
    // Found on purpose before the misses: the retry must clear the X's but keep this answer, and a
    // round with nothing found could not show that.
    const std::string first = round->levelData.answers[0].GetDefaultAnswer();
    ASSERT_TRUE(TypeAndSubmit(first));
    ASSERT_TRUE(RunUntil([&] { return Round() && Round()->discoveredAnswers.size() == 1; }, 3.0));
    RunWithIo(2.5);
    ASSERT_TRUE(Shot("03-round-1-first-answer"));
    ASSERT_TRUE(ThreeMisses());
    CVNDontGiveUpPopup* popup = AwaitRetryOffer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->descText), CVNDontGiveUpPopup::kFirstUseText);
    EXPECT_TRUE(popup->ftuxXsGroup && popup->ftuxXsGroup->activeInHierarchy());
    EXPECT_EQ(popup->initdAsType, CVNDontGiveUpPopup::PopupType::coins);
    EXPECT_EQ(TextOf(popup->playOnCostText), "50");
    ASSERT_TRUE(Shot("04-dont-give-up-first"));
    ASSERT_TRUE(TapCentreOf(popup->playOnButton->gameObject()));
    // 1000 - 100 - 50 = 850, charged by the tap itself and checked before the popup has closed.
    EXPECT_EQ(Coins(), 1000 - kEntryCost - kRetryCoins);
    ASSERT_TRUE(RunUntil([] { return Open<CVNDontGiveUpPopup>() == nullptr; }, 3.0));
    // The X's return to zero while the found answer stays, so the retry continues the same round
    // and does not start a new one.
    EXPECT_EQ(Round()->incorrectGuesses, 0);
    EXPECT_EQ(Round()->discoveredAnswers.size(), 1u) << "the retry lost the answer found";
    EXPECT_EQ(CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0), 1);
    RunWithIo(0.5);
    ASSERT_TRUE(Shot("05-round-1-retried"));

    // ---- three more misses: the popup again, END ROUND ----
    ASSERT_TRUE(ThreeMisses());
    popup = AwaitRetryOffer();
    ASSERT_NE(popup, nullptr);
    // The first popup has used up the first-use variant, so this one must do without the picture
    // and name the words left.
    EXPECT_FALSE(popup->ftuxXsGroup && popup->ftuxXsGroup->activeInHierarchy()) << "the first-use picture came twice";
    // Counted from the round itself, since the number depends on which question was dealt. One
    // answer has been found, so it is the remaining ones that the text must report.
    const int left = static_cast<int>(Round()->HiddenAnswers().size());
    EXPECT_EQ(TextOf(popup->descText), CVNDontGiveUpPopup::WordsLeftText(left));
    ASSERT_TRUE(Shot("06-dont-give-up-again"));
    engine::Ref<engine::Button> endRound = popup->endRoundButton;
    ASSERT_TRUE(TapButton(endRound));
    ASSERT_TRUE(RunUntil([] { return Open<CVNDontGiveUpPopup>() == nullptr; }, 3.0));
    // Lets the lost round play out its ending before the photograph.
    RunWithIo(2.0);
    ASSERT_TRUE(Shot("07-round-1-lost"));

    // ---- round 2: HINT, three misses, the popup, END ROUND ----
    ASSERT_TRUE(RoundOpen(2));
    CVNGameplayUIController* screen = Screen();
    ASSERT_TRUE(screen && screen->buttonPowerupHint && screen->buttonPowerupHint->button);
    const int gemsBeforeHint = App::Player()->gems;
    // Read from the title's economy settings, not written down here, because the price belongs to
    // the settings and the expected gems must follow it.
    const int hintPrice = App::GetGameSpecificEcon<CVNEcon>()->powerupHintCost;
    ASSERT_TRUE(TapButton(screen->buttonPowerupHint->button));
    ASSERT_TRUE(RunUntil([&] { return Round() && Round()->hintsUsed == 1; }, 3.0));
    EXPECT_EQ(App::Player()->gems, gemsBeforeHint - hintPrice);
    RunWithIo(2.5);
    ASSERT_TRUE(Shot("08-round-2-hint"));
    ASSERT_TRUE(ThreeMisses());
    popup = AwaitRetryOffer();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shot("09-dont-give-up-round-2"));
    endRound = popup->endRoundButton;
    ASSERT_TRUE(TapButton(endRound));
    ASSERT_TRUE(RunUntil([] { return Open<CVNDontGiveUpPopup>() == nullptr; }, 3.0));

    // ---- round 3: every answer typed, the flash, the results ----
    ASSERT_TRUE(RoundOpen(3));
    // Fetched again because the earlier pointer belongs to round 1. The loop keeps to this one, so
    // a change of current round after the last answer does not alter the list being walked.
    round = Round();
    ASSERT_NE(round, nullptr);
    int roundPoints = 0;
    for (const CVNAnswer& answer : round->levelData.answers) {
        ASSERT_TRUE(TypeAndSubmit(answer.GetDefaultAnswer()));
        // Builds the expected score as the game should: an answer worth 10 points in a round that
        // counts double adds 20.
        roundPoints += answer.myPointValue * round->pointMulitplier;
        RunWithIo(0.6);
    }
    EXPECT_EQ(round->pointMulitplier, 2) << "the last round's points count double";
    ASSERT_TRUE(RunUntil(
        [&] {
            return screen->screenflashy && screen->screenflashy->screenflashy &&
                   screen->screenflashy->screenflashy->gameObject().activeInHierarchy();
        },
        8.0))
        << "no screen flash";
    ASSERT_TRUE(Shot("10-screen-flash", false));
    // Waits for the window and takes its photograph under this name, which counts among the shots
    // checked at the end.
    CVNLevelCompletePopup* results = Await<CVNLevelCompletePopup>("11-results", 10.0);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(TextOf(results->titleText), CVNLevelCompletePopup::kCompleteTitle);
    ASSERT_EQ(results->phaseItems.size(), 3u);
    // Only the two lost rounds are walked. They must carry the wrong sign and hide their score,
    // instead of showing a zero.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(results->phaseItems[i]->incorrectSignGroup->activeInHierarchy()) << "round " << i + 1;
        EXPECT_FALSE(results->phaseItems[i]->scoreTxt->gameObject().activeInHierarchy()) << "round " << i + 1;
    }
    EXPECT_EQ(TextOf(results->phaseItems[2]->scoreTxt), std::to_string(roundPoints));
    // The level's stars equal the third round's points alone. The answer found in round 1 brings
    // nothing, since that round was ended on three X's.
    EXPECT_EQ(TextOf(results->starsText), std::to_string(roundPoints));
    EXPECT_EQ(TextOf(results->coinsText), "+" + std::to_string(kLevelCoins));
    // Gives the window time to count its figures up before the second photograph.
    RunWithIo(2.5);
    ASSERT_TRUE(Shot("12-results-counted"));

    // 1000 - 100 - 50 + 50 = 900: entry, one retry and the level reward. The hint is absent
    // because it was paid for in gems.
    const long long coins = 1000 - kEntryCost - kRetryCoins + kLevelCoins;
    const int gems = 500 - hintPrice;
    const int stars = starsBefore + roundPoints;
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->gems, gems);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), 4);
    // Progress rises by 3 although two rounds were lost, so it does not depend on winning them.
    EXPECT_EQ(App::Player()->level_progress(), progressBefore + 3);
    EXPECT_EQ(CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0), 1);
    EXPECT_EQ(tracker.Count("Level Start"), 1);
    EXPECT_EQ(tracker.Count("Level Complete"), 1);
    const std::vector<Json> rounds = tracker.Data("Question Data");
    ASSERT_EQ(rounds.size(), 3u);
    // The figure is not a number of retries: the round was retried once, as the lifetime counter
    // shows, yet 2 is expected for a retry paid in coins. The default of -1 tells a missing field
    // from a true 0.
    EXPECT_EQ(rounds[0].value("Retry", -1), 2);
    EXPECT_EQ(rounds[1].value("Retry", -1), 0);
    EXPECT_EQ(rounds[1].value("Hint Used", -1), 1);
    EXPECT_EQ(rounds[2].value("Retry", -1), 0);

    // ---- CONTINUE: the lobby ----
    const double continuedAt = Now();
    ASSERT_TRUE(TapButton(results->continueButton));
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("LaunchScene", continuedAt) >= 0; }, 6.0)) << "no lobby";
    ASSERT_TRUE(RunUntil([] { return PlayButtonOnScreen() != nullptr; }, 10.0)) << "labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("13-lobby-after"));

    // The lobby's sync leaves the back-end holding the same values.
    Json stored;
    const bool synced = RunUntil(
        [&] {
            // Kept outside the condition so that the failure message can print the last state
            // fetched. A missing number compares unequal and the polling goes on; all four values
            // must match in the same reply.
            stored = StoredUser();
            return NumberIn(stored, "credits") == static_cast<double>(coins) &&
                   NumberIn(stored, "gems") == static_cast<double>(gems) &&
                   NumberIn(stored, "stars") == static_cast<double>(stars) &&
                   NumberIn(stored, "level") == 4.0;
        },
        30.0);
    EXPECT_TRUE(synced) << "the back-end holds " << engine::Dump(stored);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // 13 numbered steps and a banner for each of the 3 rounds make 16. A new photograph in this
    // test has to raise this figure.
    EXPECT_EQ(shots.size(), 16u);

    // ---- a second launch keeps it all ----
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->gems, gems);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), 4);
    EXPECT_EQ(App::Player()->level_progress(), progressBefore + 3);
    EXPECT_EQ(CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0), 1);
    // If this were lost, the player would be shown the first-use popup a second time.
    EXPECT_TRUE(CPlayerPrefs::GetBool(CVNDontGiveUpPopup::kFirstUseKey, false));
}

// The video variant, with both prices at 0: it waits for a video, reports a
// missing connection and an unfinished video without granting, and a
// finished one retries the round as a video retry.
TEST_F(AnswersRoad, TheVideoRetryGrantsOnlyAFinishedVideo) {
    shotPrefix = "video-";
    // With both the coin and the gem price at 0 there is nothing to charge, and the popup offers a
    // video instead.
    SwitchNoPointsOn(Json{{"r_c", 0}, {"r_g", 0}});
    // Videos from level 3 on, under the title's daily cap (the section is read
    // only with more than one entry).
    Control("PUT", "/test/knobs?title=Corvane",
            Json{{"ad_display",
                  {{"su_en", "false"},
                   {"video_ads",
                    {{"enabled", "true"},
                     {"level", "3"},
                     {"ad_cap", {{"no_p", "20"}, {"low_p", "20"}, {"high_p", "20"}, {"rep", "20"}}}}}}}});
    PreparedPlayer start;
    // Exactly the level from which the knobs above allow videos, so the lowest permitted level is
    // what gets tested.
    start.level = 3;
    start.coins = 1000;
    start.gems = 500;
    start.device = "an-e2e-answers-video";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return CVNDataParser::dataLoaded; }, 20.0));
    ASSERT_TRUE(CheckedOnline());
    ASSERT_TRUE(PlayFirstRound());
    ASSERT_TRUE(ThreeMisses());
    CVNDontGiveUpPopup* popup = AwaitRetryOffer();
    ASSERT_NE(popup, nullptr) << "the play-on button never left its waiting state";
    // Shown by the type and by the visible group together: the video group is up and the price
    // group is not.
    EXPECT_EQ(popup->initdAsType, CVNDontGiveUpPopup::PopupType::ad);
    EXPECT_TRUE(popup->playOnAdGroup && popup->playOnAdGroup->activeInHierarchy());
    EXPECT_FALSE(popup->playOnCostGroup && popup->playOnCostGroup->activeInHierarchy());
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance() && ApplovinMaxPlugin::Instance()->IsVideoAvailable(); },
                         10.0))
        << "no video loads; allowed " << AdsUIController::VideoAdsAllowed() << ", unlock "
        << (AdsManager::Instance() ? AdsManager::Instance()->videoConfig.UnlockLevel : -1);
    // A loaded video is not enough; the popup has to notice it and release its button, which may
    // take some frames more.
    ASSERT_TRUE(RunUntil([&] { return popup->playOnButton->IsInteractable(); }, 3.0)) << "still waiting for a video";
    ASSERT_TRUE(Shot("video-01-offer"));
    // Taken after the entry was paid, so the comparison at the end shows that the retry itself
    // cost nothing.
    const long long coins = Coins();
    const int gems = App::Player()->gems;

    // ---- offline: only INTERNET REQUIRED ----
    const std::string probe = NetworkConnectivityPinger::ProbeUrl();
    // Only the connection check is made to fail. The video stays loaded, so the missing connection
    // is the one thing that can stop it from showing.
    NetworkConnectivityPinger::SetProbeUrl("http://127.0.0.1:1/ping");
    // Compared as before and after, so the check does not assume that no video was shown earlier.
    const int shownBefore = Mediation().CountCalls("ShowAd Rewarded");
    ASSERT_TRUE(TapCentreOf(popup->playOnButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Message() != nullptr; }, 10.0)) << "no message offline";
    EXPECT_EQ(TextOf(Message()->title), "INTERNET REQUIRED");
    EXPECT_EQ(Mediation().CountCalls("ShowAd Rewarded"), shownBefore) << "no video offline";
    ASSERT_TRUE(Shot("video-02-offline"));
    ASSERT_TRUE(CloseMessage());
    NetworkConnectivityPinger::SetProbeUrl(probe);
    // The popup is still the same one after the message has gone, and its button must come back to
    // life for another try.
    ASSERT_TRUE(RunUntil(
        [&] { return popup->playOnButton->IsInteractable() && Tappable(popup->playOnButton->gameObject()); }, 5.0));

    // ---- a video left unfinished: INCOMPLETE, nothing granted ----
    Mediation().SetShowCompletion(platform::Completion::Held);
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 10.0));
    ASSERT_TRUE(TapCentreOf(popup->playOnButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Mediation().Showing(); }, 10.0))
        << "no video; allowed " << AdsUIController::VideoAdsAllowed() << ", unlock "
        << AdsManager::Instance()->videoConfig.UnlockLevel << ", enabled " << AdsManager::Instance()->videoConfig.Enabled
        << ", server " << AdsManager::VideoAdsAllowed() << ", knobs "
        << engine::PlayerPrefs::GetString(AdsManager::kKnobSection, "<none>") << ", shows "
        << Mediation().CountCalls("ShowAd Rewarded") << ", capped " << AdsManager::Instance()->rewardVideoCapReached()
        << ", ready " << ApplovinMaxPlugin::Instance()->IsVideoAvailable();
    // Ends the show as skipped. By itself this must leave the three X's in place, which is checked
    // before any answer is posted.
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
    RunWithIo(0.5);
    EXPECT_EQ(Round()->incorrectGuesses, 3) << "a skipped video granted the retry";
    // The ad layer's answer for a video that did not finish.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, CVNDontGiveUpPopup::kVideoResponse,
                                                          std::make_shared<Json>(Json{{"success", false}}));
    ASSERT_TRUE(RunUntil([] { return Message() != nullptr; }, 5.0)) << "no message after the unfinished video";
    EXPECT_EQ(TextOf(Message()->title), "INCOMPLETE");
    EXPECT_EQ(Round()->incorrectGuesses, 3);
    // No retry has been counted so far, neither for the offline tap nor for the unfinished video.
    EXPECT_EQ(CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0), 0);
    ASSERT_TRUE(Shot("video-03-incomplete"));
    ASSERT_TRUE(CloseMessage());

    // ---- a finished video: the round is retried as a video retry ----
    ASSERT_TRUE(RunUntil([&] { return popup->playOnButton->IsInteractable() && Tappable(popup->playOnButton->gameObject()); },
                         10.0));
    // The skipped video has been used, so another must be ready before the button is tapped again.
    ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 10.0));
    ASSERT_TRUE(TapCentreOf(popup->playOnButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Mediation().Showing(); }, 10.0)) << "no second video";
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
    // The popup closing is the sign that the reward was handled, so the round is examined only
    // after it.
    ASSERT_TRUE(RunUntil([] { return Open<CVNDontGiveUpPopup>() == nullptr; }, 5.0)) << "the popup stayed";
    EXPECT_EQ(Round()->incorrectGuesses, 0);
    // The value 1 marks a retry won by video, where the coin retry in the other test reports 2.
    EXPECT_EQ(Round()->retryUsed, 1);
    EXPECT_EQ(CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0), 1);
    // Coins and gems are as they were before the first tap on the offer: the video was the whole
    // price.
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->gems, gems);
    ASSERT_TRUE(Shot("video-04-retried"));
}

}  // namespace
}  // namespace e2e
