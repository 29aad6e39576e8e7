// One phrase level on a device of its own against the stand-in back-end,
// through real taps: the title's lobby and its paid LEVEL 5, three bought
// consonants, an app restart and CONTINUE back into the same level for free,
// the solve, the level-complete chest and its cards, one picked and paid, and
// HOME to the lobby's LEVEL 6. Every step is photographed under
// e2e-shots/phrase-road/.
#include <string>
#include <vector>

#include "HbTestPaths.h"
#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/e2e/MainRoadFixture.h"
#include "social/leagues/KVLeaguesBenefitsWindow.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "titles/phrase/OMBPlayButton.h"
#include "titles/phrase/results/OMBPickerGameButton.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

namespace e2e {
namespace {

// It is charged once for the whole test: 1000 coins become 500 at the first tap and stay 500 when
// the level is resumed.
constexpr int kEntryFee = 500;
// Seconds that have to pass between the paid tap and the load of the game scene.
constexpr double kEntryWait = 1.25;

// A fixture that records scene loads on top of the device test. The static helpers look up the
// controllers at each call, so they stay usable after a restart has replaced the objects behind
// them.
class PhraseRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "phrase-road";
        DeviceTest::SetUp();
        UseTitle(Kavelin::GameNames::Ombrisa);
        // The listener captures this fixture and appends to its list, so the token has to be kept
        // until TearDown can detach it.
        token_ = engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back({s.name(), Now()}); });
    }
    void TearDown() override {
        // Detached before the base tears down, so that no later load calls into a fixture that is
        // going away.
        engine::SceneManager::sceneLoaded().Remove(token_);
        DeviceTest::TearDown();
    }

    static OMBGameplayController* Game() { return OMBGameplayController::Instance(); }
    static OMBGameplayUIController* Screen() { return OMBGameplayUIController::Instance(); }
    // Borrowed from the running game, and null while there is no controller or no game. The test
    // reads through it without a check only once LevelOpen has succeeded.
    static OMBGameplayState* State() { return Game() ? Game()->currentGame.get() : nullptr; }

    // The lobby's play button once a tap reaches it; the daily bonus popup,
    // which the title opens once a session, and the leagues' introduction
    // are closed first.
    OMBPlayButton* AwaitPlay() {
        // Set inside the polled condition, so the caller gets what the last poll found, or null
        // after a time-out.
        OMBPlayButton* play = nullptr;
        const auto ready = [&] {
            // The cast gives null for a play button of another kind, and the wait then goes on.
            if ((play = dynamic_cast<OMBPlayButton*>(PlayButtonOnScreen())) != nullptr) return true;
            // After a restart the play button itself reads CONTINUE. A button that carries
            // OMBPlayButton is therefore left alone, or this step would start the level instead of
            // closing a popup.
            if (engine::Button* close = ButtonLabelled("CONTINUE"); close && !close->gameObject().GetComponent<OMBPlayButton>())
                EXPECT_TRUE(TapCentreOf(close->gameObject()));
            // The leagues' introduction, which the lobby opens once the level reaches them.
            if (KVLeaguesBenefitsWindow* leagues = Open<KVLeaguesBenefitsWindow>();
                leagues && leagues->closeButton && Tappable(leagues->closeButton->gameObject()))
                EXPECT_TRUE(TapCentreOf(leagues->closeButton->gameObject()));
            // Even after a closing tap the poll reports not ready, so the next one looks at the
            // lobby afresh.
            return false;
        };
        // The failure recorded here does not stop the test, which is why each caller asserts that
        // the result is not null.
        if (!RunUntil(ready, 15.0))
            ADD_FAILURE() << "no phrase play button; labels: " << VisibleLabels();
        return play;
    }
    // The game scene's level has started and its keys take taps.
    ::testing::AssertionResult LevelOpen() {
        // The order of the conditions matters: each pointer is tested before the next one is read
        // through it.
        if (!RunUntil(
                [&] {
                    return State() && State()->levelData && Screen() && Screen()->keyBoard &&
                           Screen()->buttonSolve && Tappable(Screen()->buttonSolve->gameObject());
                },
                15.0))
            return ::testing::AssertionFailure() << "the level never opened; labels: " << VisibleLabels();
        RunWithIo(1.0);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TapKey(char32_t c) {
        // Null when the screen, its keyboard or the key itself is missing, so all three cases end
        // in the same failure text.
        OMBKeyButton* key = Screen() && Screen()->keyBoard ? Screen()->keyBoard->Key(c) : nullptr;
        if (!key) return ::testing::AssertionFailure() << "no key " << engine::Utf32ToUtf8(std::u32string(1, c));
        engine::GameObject& go = key->gameObject();
        if (!RunUntil([&] { return Tappable(go); }, 5.0))
            return ::testing::AssertionFailure() << "the key " << engine::Utf32ToUtf8(std::u32string(1, c))
                                                 << " never took taps";
        // The tap's own failure is handed on, as it says more than a general message would.
        if (auto tapped = TapCentreOf(go); !tapped) return tapped;
        RunWithIo(0.15);
        return ::testing::AssertionSuccess();
    }
    // Three consonants of the phrase, each once.
    static std::u32string ThreeConsonants() {
        // For slots reading B A N A N A S this gives B, N, S: the vowels and the second N are
        // passed over and the loop stops at the third pick. A phrase with fewer different
        // consonants gives a shorter string, which the caller's size check catches.
        std::u32string picked;
        for (char32_t c : State()->phraseSlotCorrectValueNormalized()) {
            if (!OMBKeyboard::IsLetter(c) || OMBKeyboard::IsVowel(c)) continue;
            if (picked.find(c) == std::u32string::npos) picked += c;
            if (picked.size() == 3) break;
        }
        return picked;
    }
    ::testing::AssertionResult TapSolve() {
        // The test taps this button twice with different effects: the first tap turns solve mode
        // on, the second hands in the filled phrase.
        engine::Ref<engine::Button> solve = Screen() ? Screen()->buttonSolve : nullptr;
        auto tapped = TapButton(solve);
        RunWithIo(0.3);
        return tapped;
    }

    struct SceneLoad {
        std::string name;
        double time;
    };
    double LoadedAt(const std::string& name, double since) const {
        // Gives the first load of that scene at or after the given time, with a tiny slack for
        // rounding. With the tap at 10.0 and loads of Game at 4.0 and 11.3, the answer is 11.3. No
        // match gives -1, so callers test for a value of at least 0.
        for (const auto& l : loads)
            if (l.name == name && l.time >= since - 1e-9) return l.time;
        return -1;
    }
    // Filled by the listener from SetUp in the order of loading, with times from the same Now()
    // that the test reads.
    std::vector<SceneLoad> loads;

private:
    int token_ = 0;
};

TEST_F(PhraseRoad, PlaysOneLevelFromTheLobby) {
    PreparedPlayer start;
    start.level = 5;
    // Enough for the fee with exactly one more fee left over, so a second debit would show as 0
    // coins instead of passing unnoticed.
    start.coins = 1000;
    start.stars = 0;
    start.device = "an-e2e-phrase-road";
    // A fatal assertion inside a helper only leaves that helper, so the wrapper is what stops the
    // test here.
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Ombrisa);
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_EQ(App::Player()->level(), 5);
    ASSERT_EQ(Coins(), 1000);
    ASSERT_EQ(App::Player()->stars(), 0);

    // ---- the lobby: LEVEL 5 for 500 coins, the coin flight, the game 1.25 s later ----
    OMBPlayButton* play = AwaitPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(TextOf(play->buttonLabel), "LEVEL 5");
    EXPECT_EQ(TextOf(play->entryCostText), "500");
    EXPECT_TRUE(play->coinFlyTo->gameObject().activeInHierarchy());
    ASSERT_TRUE(Shot("01-lobby"));
    // Read just before the tap, so loads of the scene from before this moment cannot satisfy the
    // wait below.
    const double paidAt = Now();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    // The fee is gone as soon as the tap is handled, before the game scene loads.
    EXPECT_EQ(Coins(), 1000 - kEntryFee);
    ASSERT_TRUE(play->coinAnim && play->coinAnim->GetParticles());
    RunWithIo(0.3);
    ASSERT_TRUE(Shot("02-coin-flight", false));
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("Game", paidAt) >= 0; }, 6.0)) << "the game scene never loaded";
    // This is only the lower bound. The upper one is the six seconds of the wait above.
    EXPECT_GE(LoadedAt("Game", paidAt) - paidAt, kEntryWait - 1e-6);

    // ---- three right consonants ----
    ASSERT_TRUE(LevelOpen());
    // Taken from the solution itself, so the taps are right whichever phrase the level holds.
    const std::u32string consonants = ThreeConsonants();
    ASSERT_EQ(consonants.size(), 3u);
    for (char32_t c : consonants) ASSERT_TRUE(TapKey(c));
    ASSERT_TRUE(RunUntil([] { return State()->lettersPurchased.size() == 3; }, 3.0));
    const int tokens = State()->tokensRemaining;
    // Each of the three consonants costs 5 of the 150 tokens, which leaves 135.
    EXPECT_EQ(tokens, 150 - 3 * 5);
    // The id and the letters are copied, because the restart replaces the state they come from.
    const std::string phraseId = State()->levelData->id;
    const std::vector<char32_t> bought = State()->lettersPurchased;
    RunWithIo(0.6);
    ASSERT_TRUE(Shot("03-three-consonants"));

    // ---- an app restart: CONTINUE, no cost, the same level for free ----
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(CloseNewMissionPopup());
    // The earlier pointer belonged to the lobby before the restart and must not be used again.
    play = AwaitPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(TextOf(play->buttonLabel), "CONTINUE");
    EXPECT_FALSE(play->coinFlyTo->gameObject().activeInHierarchy()) << "no cost to continue";
    ASSERT_TRUE(Shot("04-lobby-continue"));
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 6.0));
    ASSERT_TRUE(LevelOpen());
    EXPECT_EQ(Coins(), 1000 - kEntryFee) << "a second debit";
    EXPECT_EQ(State()->levelData->id, phraseId);
    EXPECT_EQ(State()->tokensRemaining, tokens);
    // Comparing the vectors checks the order of purchase as well as the letters.
    EXPECT_EQ(State()->lettersPurchased, bought);
    ASSERT_TRUE(Shot("05-resumed"));

    // ---- SOLVE, the missing letters, SOLVE ----
    ASSERT_TRUE(TapSolve());
    ASSERT_TRUE(Game()->IsSolveModeOn);
    // One letter per slot, so the index below means the same place in the solution and in the slot
    // states.
    const std::u32string right = State()->phraseSlotCorrectValueNormalized();
    for (size_t i = 0; i < State()->phraseSlotState.size(); ++i) {
        // The bought letters already fill their slots, so only blanks are typed. Nothing here
        // selects a slot: the game itself has to move on to the next blank, and ascending order
        // keeps the letters in step with it.
        if (State()->phraseSlotState[i] == OMBLetterSlotState::Blank) ASSERT_TRUE(TapKey(right[i])) << i;
    }
    ASSERT_TRUE(Shot("06-typed"));
    ASSERT_TRUE(TapSolve());
    // The level goes up with the solve, before the chest is opened or a card is paid.
    EXPECT_EQ(App::Player()->level(), 6);

    // ---- the level complete: the chest, three cards, one picked ----
    OMBLevelCompletePopup* complete = Await<OMBLevelCompletePopup>("07-level-complete");
    ASSERT_NE(complete, nullptr);
    ASSERT_TRUE(complete->pregameOpenButton);
    ASSERT_TRUE(RunUntil([&] { return Tappable(complete->pregameOpenButton->gameObject()); }, 5.0));
    ASSERT_TRUE(TapCentreOf(complete->pregameOpenButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return complete->gameButtons.size() == 3; }, 5.0)) << "the cards were not dealt";
    RunWithIo(0.8);
    ASSERT_TRUE(Shot("08-cards"));
    OMBPickerGameButton* card = complete->gameButtons[1].get();
    ASSERT_NE(card, nullptr);
    const std::string name = card->gameObject().name();
    // Searching backwards from position 0 matches only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(name.rfind("Card ", 0), 0u) << name;
    // The card's value is read from its object name before the tap: "Card 3" gives 3.
    const int v = std::stoi(name.substr(5));
    ASSERT_TRUE(TapCentreOf(card->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return card->Revealed(); }, 3.0));
    RunWithIo(0.8);
    ASSERT_TRUE(Shot("09-reveal", false));
    ASSERT_TRUE(RunUntil([&] { return complete->postMinigameGroup->activeInHierarchy(); }, 12.0));
    ASSERT_TRUE(RunUntil([&] { return complete->homeButton && Tappable(complete->homeButton->gameObject()); }, 6.0));
    RunWithIo(2.0);
    ASSERT_TRUE(Shot("10-final"));

    // Every token left pays the card's value in coins and again in stars. With 135 tokens and a
    // card of 3 that is 405 of each: 500 + 405 = 905 coins and 405 stars. The cast widens the
    // product before it is added.
    const long long coins = 1000 - kEntryFee + static_cast<long long>(tokens) * v;
    const int stars = tokens * v;
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);

    // ---- HOME: the lobby reads LEVEL 6 ----
    // The restart made a new engine: the scene loads are read from its scene now.
    ASSERT_TRUE(TapButton(complete->homeButton));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene"; }, 10.0))
        << "no lobby; the scene is " << ActiveScene() << "; labels: " << VisibleLabels();
    ASSERT_TRUE(CloseNewMissionPopup());
    play = AwaitPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(TextOf(play->buttonLabel), "LEVEL 6");
    ASSERT_TRUE(Shot("11-lobby-after"));

    EXPECT_EQ(App::Player()->level(), 6);
    // None of these saved keys may outlive the finished level. The same check runs again after the
    // last restart.
    for (const char* key : {"OMBGPSen", "OMBGPSCHEST", OMBGameplayController::kUnpaidLevelKey})
        EXPECT_FALSE(CPlayerPrefs::HasKey(key)) << key;
    // The level was entered twice, so more than one start is accepted, but it must be completed
    // exactly once.
    EXPECT_GE(tracker.Count("Level Start"), 1);
    EXPECT_EQ(tracker.Count("Level Complete"), 1);

    // The lobby's sync leaves the back-end holding the same values.
    engine::Json stored;
    // The last answer is kept outside the condition so that a time-out can print what the back-end
    // held.
    const bool synced = RunUntil(
        [&] {
            stored = StoredUser();
            return NumberIn(stored, "credits") == static_cast<double>(coins) &&
                   NumberIn(stored, "stars") == static_cast<double>(stars) && NumberIn(stored, "level") == 6.0;
        },
        30.0);
    EXPECT_TRUE(synced) << "the back-end holds " << engine::Dump(stored);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // One picture for each step from 01 to 11, with 07 taken by Await. A step added or removed
    // changes this number.
    EXPECT_EQ(shots.size(), 11u);

    // ---- another launch keeps it all ----
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), 6);
    for (const char* key : {"OMBGPSen", "OMBGPSCHEST", OMBGameplayController::kUnpaidLevelKey})
        EXPECT_FALSE(CPlayerPrefs::HasKey(key)) << key;
}

}  // namespace
}  // namespace e2e
