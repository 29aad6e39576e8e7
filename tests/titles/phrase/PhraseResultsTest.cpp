// The phrase title's level end and entry: the level-complete popup's card
// game, its payout once per level, its chapter gift and next-level fee; the
// play button's continue, paid and short-of-coins taps; the stars wallet;
// and the player record's counters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/UUI_EventsController.h"
#include "engagement/KVGiftRewardPopup.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/titles/phrase/PhraseScreenFixture.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "titles/phrase/OMBPlayButton.h"
#include "titles/phrase/OMBPlayer.h"
#include "titles/phrase/OMBStarsManager.h"
#include "titles/phrase/results/OMBMultiplierChestManager.h"
#include "titles/phrase/results/OMBPickerGameButton.h"
#include "engine/media/ParticleSystem.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

namespace phrase_test {
namespace {

// Hands out the app's own economy object by reference, so the chest tables written in Win are the
// ones the title reads while the level runs.
OMBEcon& Econ() { return *App::GetGameSpecificEcon<OMBEcon>(); }

// Plays won levels on the shipped content. A test calls Win, then Deal and Card to reach the pick,
// and reads the outcome through Coins, the player's stars and Completions. The window pointers are
// raw, so look a window up again after it closes instead of keeping the old one.
class PhraseResults : public PhraseShippedScreenTest {
protected:
    // The base SetUp has to run first because it creates meta. Names in realWindows open as real
    // windows, while other requests such as the store go to PhraseMeta, where Requested can count
    // them. The popup's statics outlive a test, so they are reset here.
    void SetUp() override {
        PhraseShippedScreenTest::SetUp();
        meta->realWindows = {"KVMessagePopup", "OMBLevelCompletePopup"};
        OMBLevelCompletePopup::ResetStatics();
    }

    // Wins level `level` with `tokens` left and a chest of `chest` whose
    // cards are `cards`; runs until the popup shows.
    OMBLevelCompletePopup* Win(int level, int tokens, OMBChestType chest = OMBChestType::Golden,
                               std::vector<int> cards = {7, 2, 3}) {
        // Both tables get the same cards, so the deal does not depend on which of them is read.
        // They are filled before Stage loads the scene.
        Econ().chestRewardMultis[chest] = cards;
        Econ().chestRewardBucketA[chest] = cards;
        Stage(level);
        RunFor(0.8);
        if (OMBMultiplierChestManager* manager = OMBMultiplierChestManager::Instance())
            manager->currentChestQuality = chest;
        // The tokens must be in place before the level completes, because the payout is tokens
        // times multiplier. The chest quality above is likewise overwritten only after the level
        // has started, so the start cannot replace it.
        State().tokensRemaining = tokens;
        game->Hack_CompleteLevel();
        State().starsEarned = tokens;
        OMBLevelCompletePopup* popup = nullptr;
        // Polls in steps of 0.05 s, at most 200 times, so about 10 s of game time. If the popup
        // never shows, the result is null and the caller has to assert on it. A popup that was
        // found gets one more second to settle.
        for (int i = 0; i < 200 && !(popup = Open()); ++i) RunFor(0.05);
        if (popup) RunFor(1.0);
        return popup;
    }
    template <class T>
    static T* OpenWindow() {
        // Skips windows that exist but are inactive or disabled and returns the first live one. A
        // popup left open by an earlier case would therefore be found in place of the new one.
        for (auto* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    static OMBLevelCompletePopup* Open() { return OpenWindow<OMBLevelCompletePopup>(); }
    // Opens the chest and runs until every card is dealt.
    ::testing::AssertionResult Deal(OMBLevelCompletePopup& popup) {
        if (!popup.pregameOpenButton) return ::testing::AssertionFailure() << "no open button";
        // A failed tap is returned as it is, so the test prints Tap's own account of what was hit.
        if (auto tapped = Tap(popup.pregameOpenButton->gameObject()); !tapped) return tapped;
        RunFor(1.5);
        return ::testing::AssertionSuccess();
    }
    // Finds a card by its object name, such as "Card 7", and not by the number it shows. On level
    // 1 the two differ: "Card 2" is picked and shows 5.
    OMBPickerGameButton* Card(OMBLevelCompletePopup& popup, int v) {
        for (const auto& card : popup.gameButtons)
            if (card && card->gameObject().name() == "Card " + std::to_string(v)) return card.get();
        return nullptr;
    }
    long long Coins() const { return static_cast<long long>(App::Player()->credits.ToDouble()); }
    // The level-complete tracks of won levels (wallet credits share the event's name).
    size_t Completions() const {
        size_t n = 0;
        // The condition is a bool, so each matching event adds 1 and any other adds 0.
        for (const engine::Json& data : tracker.Of("Level Complete"))
            n += data.is_object() && data.contains("Level Success");
        return n;
    }
    // Taps the chapter gift's box and runs until the gift has closed itself.
    ::testing::AssertionResult CollectGift() {
        KVGiftRewardPopup* gift = OpenWindow<KVGiftRewardPopup>();
        if (!gift || !gift->closedGiftBox) return ::testing::AssertionFailure() << "no chapter gift";
        if (auto tapped = Tap(gift->closedGiftBox->gameObject()); !tapped) return tapped;
        // The tap may already have closed the gift, so each pass looks the window up again and
        // never touches the old pointer. The wait ends after 100 passes of 0.1 s, about 10 s.
        for (int i = 0; i < 100 && OpenWindow<KVGiftRewardPopup>(); ++i) RunFor(0.1);
        // The reveal may wait for taps of its own; the gift is paid by now.
        if (KVGiftRewardPopup* open = OpenWindow<KVGiftRewardPopup>()) open->Close();
        RunFor(0.5);
        if (OpenWindow<KVGiftRewardPopup>()) return ::testing::AssertionFailure() << "the gift stayed";
        return ::testing::AssertionSuccess();
    }
};

// ---- the card game's payout ----

struct PayoutCase {
    const char* name;
    int level;      // the level won
    int tokens;     // tokens left at the solve
    // Also selects the branch of the test: 0 expects the final stage at once, any other value goes
    // through the chest and the cards.
    int picked;     // the card tapped; 0: no cards
    // Tokens times the multiplier on top of the starting balance: 30 x 7 = 210, and on level 1 30
    // x 5 = 150 although the card is named 2. Stars rise by the same amount.
    int coins;      // paid
    int stars;
};

TEST_F(PhraseResults, PaysTheLevelOnceByThePickedCard) {
    const PayoutCase cases[] = {
        {"no tokens left", 5, 0, 0, 0, 0},
        {"a card of 7 with 30 tokens", 5, 30, 7, 210, 210},
        {"the first level pays the tutorial multiplier", 1, 30, 2, 150, 150},
    };
    for (const PayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so coins, stars and recorded events are reset for each.
        // Without clearing the events, the second case would count two completions.
        App::Player()->credits = 1000;
        App::Player()->SetStars(0);
        tracker.events.clear();
        OMBLevelCompletePopup* popup = Win(c.level, c.tokens);
        ASSERT_NE(popup, nullptr) << "labels: no popup";
        if (c.picked == 0) {
            EXPECT_TRUE(popup->postMinigameGroup->activeInHierarchy()) << "no cards: the final stage at once";
            EXPECT_TRUE(popup->gameButtons.empty());
        } else {
            EXPECT_TRUE(popup->levelSuccessGroup->gameObject().activeInHierarchy());
            EXPECT_EQ(Coins(), 1000) << "nothing is paid before the pick";
            ASSERT_TRUE(Shot(std::string("results-") + std::to_string(c.level) + "-chest"));
            ASSERT_TRUE(Deal(*popup));
            ASSERT_EQ(popup->gameButtons.size(), 3u);
            ASSERT_TRUE(Shot(std::string("results-") + std::to_string(c.level) + "-cards"));
            OMBPickerGameButton* card = Card(*popup, c.picked);
            ASSERT_NE(card, nullptr);
            ASSERT_TRUE(Tap(card->gameObject()));
            RunFor(1.0);
            ASSERT_TRUE(Shot(std::string("results-") + std::to_string(c.level) + "-revealed"));
            if (c.level == 1) {
                // The sprite list starts at 0, so the face for 5 sits at index 4. By the same
                // count the two cards left over show 4 and 7, in the order of gameButtons.
                EXPECT_EQ(card->specificSprite, popup->cardSpecificSprites[4]) << "the picked card shows 5";
                std::vector<std::string> others;
                for (const auto& other : popup->gameButtons)
                    if (other.get() != card) others.push_back(other->specificSprite);
                EXPECT_EQ(others, (std::vector<std::string>{popup->cardSpecificSprites[3], popup->cardSpecificSprites[6]}));
            }
            // No second pick: every card stops taking taps, and a second payout pays nothing.
            for (const auto& other : popup->gameButtons) EXPECT_FALSE(other->myButton()->interactable());
            // The balances are taken before the repeated call. Should it pay again, 30 tokens at 9
            // would add 270 and both comparisons would fail.
            const long long paidCoins = Coins();
            const int paidStars = App::Player()->stars();
            game->RewardMultiPicked(9);
            EXPECT_EQ(Coins(), paidCoins);
            EXPECT_EQ(App::Player()->stars(), paidStars);
            RunFor(6.0);
            EXPECT_TRUE(popup->postMinigameGroup->activeInHierarchy());
        }
        EXPECT_EQ(Coins(), 1000 + c.coins);
        EXPECT_EQ(App::Player()->stars(), c.stars);
        EXPECT_EQ(Completions(), 1u);
        EXPECT_FALSE(CPlayerPrefs::HasKey(OMBGameplayController::kUnpaidLevelKey));
        // Stage deletes this same key to begin a new level, so its absence shows that no saved
        // level is left to resume after the payout.
        EXPECT_FALSE(CPlayerPrefs::HasKey("OMBGPSen"));
        EXPECT_EQ(OMBLevelCompletePopup::lastLevelCompletAnimShownAt, c.level);
        ASSERT_TRUE(Shot(std::string("results-") + std::to_string(c.level) + "-final"));

        // Reopened (after the store): the final stage again, nothing paid, no animation.
        popup->CloseWindow();
        RunFor(0.5);
        // Naming the base class bypasses the override in TimedMeta: the real popup opens and the
        // request is not added to the recorded ones.
        meta->OMBMetaGameBehavior::ShowUGUIMonolith("OMBLevelCompletePopup", false);
        RunFor(1.0);
        OMBLevelCompletePopup* again = Open();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->postMinigameGroup->activeInHierarchy());
        EXPECT_TRUE(again->nextQuizButton->interactable()) << "no reward animation holds the button";
        EXPECT_EQ(Coins(), 1000 + c.coins);
        EXPECT_EQ(App::Player()->stars(), c.stars);
        EXPECT_EQ(Completions(), 1u);
        // Closed before the next case, since Open would otherwise return this popup to the next
        // Win.
        again->CloseWindow();
        RunFor(0.5);
    }
}

// Without a chest there is no card to multiply by, so the tokens pay one for one: 1000 + 40 = 1040
// coins and 40 stars.
TEST_F(PhraseResults, ALostChestWithTokensLeftPaysThemOnce) {
    OMBLevelCompletePopup* popup = Win(5, 40, OMBChestType::None);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameButtons.empty());
    EXPECT_EQ(Coins(), 1040);
    EXPECT_EQ(App::Player()->stars(), 40);
    EXPECT_EQ(Completions(), 1u);
}

// ---- chapters and the next level ----

TEST_F(PhraseResults, TheTenthLevelCollectsTheChapterGiftThenPaysTheFee) {
    // Forgets any chapter collected earlier, so that level 10 has a gift waiting. Collecting
    // stores 10 under this key.
    CPlayerPrefs::DeleteKey(OMBLevelCompletePopup::lastChapterCollectedKey);
    OMBLevelCompletePopup* popup = Win(10, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->nextGameButtonText.get()), "COLLECT REWARD");
    EXPECT_FALSE(popup->nextQuizCostHolder->activeInHierarchy());
    EXPECT_FALSE(popup->homeButton->gameObject().activeInHierarchy());
    EXPECT_EQ(Text(popup->chapterProgressBarText.get()), "10/10 Levels");
    EXPECT_FLOAT_EQ(popup->progressBarImage->fillAmount(), 1);
    ASSERT_TRUE(Shot("results-chapter"));

    RunFor(1.0);
    ASSERT_TRUE(Tap(popup->nextQuizButton->gameObject()));
    RunFor(0.5);
    EXPECT_NE(OpenWindow<KVGiftRewardPopup>(), nullptr) << "the chapter gift opens";
    EXPECT_EQ(CPlayerPrefs::GetInt(OMBLevelCompletePopup::lastChapterCollectedKey, -1), 10);
    EXPECT_EQ(Text(popup->nextGameButtonText.get()), "LEVEL 11");
    EXPECT_TRUE(popup->homeButton->gameObject().activeInHierarchy());
    EXPECT_EQ(Coins(), 1000) << "the gift pays when its box is tapped";
    ASSERT_TRUE(Shot("results-chapter-gift"));
    const long long beforeGift = Coins();
    ASSERT_TRUE(CollectGift());
    // Only a rise is checked, so the test does not depend on the size of the gift.
    EXPECT_GT(Coins(), beforeGift) << "the chapter gift paid coins";

    // Short of the fee: the store, and the popup comes back when it closes.
    App::Player()->credits = 499;
    RunFor(0.5);
    ASSERT_TRUE(Tap(popup->nextQuizButton->gameObject()));
    // 499 is one coin below the fee of 500, the highest balance that must still be refused.
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::level_complete_ooc);
    EXPECT_EQ(meta->Requested("KVStoreProxy"), 1);
    RunFor(0.5);
    EXPECT_EQ(Open(), nullptr) << "the popup gave way to the store";
    meta->OMBMetaGameBehavior::ShowUGUIMonolith("OMBLevelCompletePopup", false);
    RunFor(1.0);
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->nextGameButtonText.get()), "LEVEL 11");
    // Chapter 10 has been collected and level 11 is not yet won, so the bar starts over from zero.
    EXPECT_EQ(Text(popup->chapterProgressBarText.get()), "0/10 Levels");
    EXPECT_TRUE(popup->nextQuizCostHolder->activeInHierarchy());

    // The fee: 50 coins fly, the next level loads 1.25 s later with an interstitial asked for.
    App::Player()->credits = 1000;
    // Staging has loaded scenes already, so later checks compare with this count and not with
    // zero.
    const size_t loads = meta->loads.size();
    ASSERT_TRUE(Tap(popup->nextQuizButton->gameObject()));
    EXPECT_EQ(Coins(), 500);
    ASSERT_TRUE(popup->coinParticle && popup->coinParticle->trailParticles);
    EXPECT_EQ(popup->coinParticle->trailParticles->particleCount(), 50) << "the fee / 10 coins fly";
    EXPECT_TRUE(popup->WaitingForNextLevel());
    EXPECT_FALSE(!UUI_EventsController::InputsDisabled()) << "input is off while the coins fly";
    // The two waits stand on either side of the 1.25 s delay: nothing has loaded after 1.1 s, and
    // one load has happened after 1.4 s.
    RunFor(1.1);
    EXPECT_EQ(meta->loads.size(), loads) << "not before 1.25 s";
    RunFor(0.3);
    ASSERT_EQ(meta->loads.size(), loads + 1);
    EXPECT_EQ(meta->loads.back(), SceneType::Game);
    EXPECT_TRUE(!UUI_EventsController::InputsDisabled());
    EXPECT_EQ(Open(), nullptr);
}

// ---- the play button ----

TEST_F(PhraseResults, ThePlayButtonContinuesPaysOrOpensTheStore) {
    OMBGameplayUIController& ui = Stage(5);
    RunFor(0.8);
    engine::GameObject* go =
        engine::Templates::Instantiate("game/Ombrisa/Widgets/PlayButton", &ui.gameObject().transform());
    ASSERT_NE(go, nullptr);
    auto* play = go->GetComponent<OMBPlayButton>();
    ASSERT_NE(play, nullptr);
    Step(2);
    // A level in progress in the game scene: CONTINUE, no cost.
    EXPECT_EQ(Text(play->buttonLabel.get()), "CONTINUE");
    EXPECT_FALSE(play->coinFlyTo->gameObject().activeSelf());

    // Marks the level as finished, which turns CONTINUE into the level's label with its cost. The
    // button is then refreshed by hand.
    State().hasCollectedChest = true;
    play->UpdateUI();
    EXPECT_EQ(Text(play->buttonLabel.get()), "LEVEL 5");
    EXPECT_EQ(Text(play->entryCostText.get()), "500");
    SetPlayerLevel(1);
    play->UpdateUI();
    EXPECT_EQ(Text(play->buttonLabel.get()), "PLAY");
    SetPlayerLevel(5);

    // Short of the fee.
    App::Player()->credits = 499;
    // Three states in one int: -1 means the callback has not run, 0 means not played, 1 means
    // played.
    int result = -1;
    play->onPlayResult = [&](bool played) { result = played; };
    play->OnButtonClick();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Lobby_OOC);
    EXPECT_EQ(meta->Requested("KVStoreProxy"), 1);
    EXPECT_EQ(Coins(), 499);

    // An override runs instead.
    int overridden = 0;
    // The balance is still 499, so a click that ignored the override would ask for the store a
    // second time. The count staying at 1 rules that out.
    play->overridePlayButtonClick = [&] { ++overridden; };
    play->OnButtonClick();
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(meta->Requested("KVStoreProxy"), 1);
    play->overridePlayButtonClick = nullptr;

    // Paid.
    App::Player()->credits = 1000;
    tracker.events.clear();
    result = -1;
    play->onPlayResult = [&](bool played) { result = played; };
    const size_t loads = meta->loads.size();
    play->OnButtonClick();
    EXPECT_EQ(Coins(), 500);
    bool feeTracked = false;
    // The source may be the event's name or sit somewhere in its data. The quotes in the search
    // text make it match a whole JSON string, not part of a longer one.
    for (const auto& e : tracker.events)
        feeTracked = feeTracked || e.name == "Level Start" || engine::Dump(e.data).find("\"Level Start\"") != std::string::npos;
    EXPECT_TRUE(feeTracked) << "the fee's debit carries the source \"Level Start\"";
    Step(2);
    ASSERT_TRUE(play->coinAnim && play->coinAnim->GetParticles() && play->coinAnim->GetParticles()->trailParticles);
    EXPECT_EQ(play->coinAnim->GetParticles()->trailParticles->particleCount(), 50) << "the fee / 10 coins fly";
    EXPECT_TRUE(play->IsPaying());
    EXPECT_FALSE(!UUI_EventsController::InputsDisabled());
    EXPECT_FALSE(play->button->interactable());
    RunFor(1.2);
    EXPECT_EQ(meta->loads.size(), loads);
    // The callback reports only when the level loads: still -1 after 1.2 s, then 1 after a further
    // 0.1 s.
    EXPECT_EQ(result, -1);
    RunFor(0.1);
    ASSERT_EQ(meta->loads.size(), loads + 1);
    EXPECT_EQ(meta->loads.back(), SceneType::Game);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(!UUI_EventsController::InputsDisabled());
}

// ---- the stars wallet and the player record ----

TEST_F(PhraseResults, TheStarsWalletTracksStarsAndOpensNoHelp) {
    engine::GameObject* go = engine::GameObject::Create("OwnStars");
    auto& own = go->AddComponent<OMBStarsManager>();
    // Starts at -1 so that an award of 0 can be told from no award at all.
    int awarded = -1;
    const int token = GoldenApplesManager::SubscribeAppleAwarded([&](int amount) { awarded = amount; });
    App::Player()->SetStars(12);
    SetPlayerLevel(20);
    tracker.events.clear();
    own.CreditBalance(0, "Gameplay", false, "", false, nullptr);
    // The handler captures a local by reference, so it must be removed before the test returns.
    GoldenApplesManager::UnsubscribeAppleAwarded(token);
    EXPECT_EQ(awarded, 0);
    EXPECT_EQ(App::Player()->stars(), 12);
    const std::vector<engine::Json> rewards = tracker.Of("NonCoin Award");
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.back().value("Type", ""), "Stars");
    EXPECT_EQ(rewards.back().value("Amount", ""), "0");
    EXPECT_EQ(meta->Requested("KVGoldenApplesInfoPopup"), 0);
    EXPECT_FALSE(own.goldenAppleFtuxShown());
}

TEST_F(PhraseResults, ThePlayerCountersSurviveARestart) {
    OMBPlayer* record = OMBPlayer::Instance();
    ASSERT_NE(record, nullptr) << "the title runs its own player record";
    record->standardLevelsPlayed = 4;
    record->standardLevelsCompleteSuccess = 3;
    record->tutorialCompleted = 1;
    record->Save();
    engine::PlayerPrefs::Save();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OMBPlayer::PREFKEY_STN_LVL_PLAYED, -1), 4);
    // A second record, filled only from local storage, shows that the values were really written.
    // 3 of 4 levels gives "75", with no decimals.
    OMBPlayer relaunched;
    relaunched.LoadFromLocal();
    EXPECT_EQ(relaunched.standardLevelsPlayed, 4);
    EXPECT_EQ(relaunched.standardLevelsCompleteSuccess, 3);
    EXPECT_EQ(relaunched.tutorialCompleted, 1);
    EXPECT_EQ(relaunched.SuccessPercentageStandardModeString(), "75");
}

TEST(PhrasePlayerRecord, TheShareStartsAsNotANumber) {
    OMBPlayer fresh;
    // No level has been played, so the share is NaN. NaN never equals itself, hence isnan here and
    // a comparison of formatted text below.
    EXPECT_TRUE(std::isnan(fresh.SuccessPercentageStandardMode()));
    EXPECT_EQ(fresh.SuccessPercentageStandardModeString(),
              engine::Format("{0:0.##}", std::numeric_limits<float>::quiet_NaN()));
    fresh.TrackLevelCompleteSuccessRate(true);
    fresh.TrackLevelCompleteSuccessRate(false);
    fresh.TrackLevelCompleteSuccessRate(true);
    // Two successes in three levels are 66.666..., which the format rounds to two decimals.
    EXPECT_EQ(fresh.SuccessPercentageStandardModeString(), "66.67");
}

}  // namespace
}  // namespace phrase_test
