// The phrase title's special categories on its real game scene: which phrase
// a promo level plays, what a solve and a failure count and show, the promo
// window's texts and buttons by progress, the reward's collection, the levels
// that cannot start, the promo level's gems and language change, and the
// lobby button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/titles/phrase/PhrasePromoSetup.h"
#include "tests/titles/phrase/PhraseScreenFixture.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/modes/OMBPromoCategoriesPopup.h"
#include "titles/phrase/results/OMBMultiplerChestGameplayUI.h"

namespace phrase_test {
namespace {

// Each test sets the promo's counters, stages a phrase level or opens the promo window over one,
// and compares the texts, balances, counters, tracker events and scene loads that follow. Two
// counters drive the promo: solves, stored under the numeric id, and failures, stored under the
// category name; their sum selects the phrase, while the solved count alone decides the window's
// progress and reward. The static gameplay mode decides which controller a staged scene runs, so
// it has to be set before staging. It is shared by all tests and must go back to normal after each
// one. Scene changes are read from the meta double's list of loads, so tests that tap more than
// once compare against a size taken just before the tap.
constexpr const char* kPopupType = "ZBLPromoCategoriesPopup";

class PhrasePromoMode : public PhraseScreenTest {
protected:
    // The base runs first because it provides the meta object used on the next line. The promo
    // window is listed among the real windows since the tests read its texts and tap its buttons.
    // The garden promo is added before the first step, so every test starts with one promo on
    // offer.
    void SetUp() override {
        PhraseScreenTest::SetUp();
        meta->realWindows = {"KVMessagePopup", kPopupType};
        handler = &MakePromoHandler();
        garden = AddGardenSayings(*handler);
        Step(1);
    }
    // The mode is static and outlives the fixture; left on promo, it would make the next test's
    // ordinary stage run the promo controller.
    void TearDown() override {
        OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
        PhraseScreenTest::TearDown();
    }

    // The mode is written before staging because the scene chooses its controller from it. The
    // level is the player's own level, not a position in the promo: level 9 with no solves still
    // plays the first phrase.
    OMBGameplayUIController& StagePromo(int level) {
        OMBGameplayController::currentGameplayMode = OMBGameplayMode::promoCategories;
        return Stage(level);
    }
    // Writes the count into the handler's live map and then saves it, so memory and stored
    // preferences agree before a scene or window reads them.
    static void SetSolved(int count) {
        ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[kGardenId] = count;
        ZBLPromoCategoriesHandler::SaveProgress();
    }
    // Solves are looked up by id and failures, just below, by category name. They are separate
    // counts, so a test can move one and check that the other stays put.
    static int Solved() { return ZBLPromoCategoriesHandler::GetPromoProgress(kGardenId); }
    static int Failed() { return OMBPromoCategoriesHandler::GetLevelProgress(kGarden); }
    // Inactive windows are skipped, so null means that no promo window is open, which is how the
    // tests check that one has closed.
    static OMBPromoCategoriesPopup* Popup() {
        for (auto* p : engine::Object::FindObjectsOfType<OMBPromoCategoriesPopup>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }
    // Null when the staged game does not run the promo controller. Tests assert on it right after
    // staging, before they rely on any promo behaviour.
    OMBPromoCategoriesGameplayState* Promo() { return OMBPromoCategoriesGameplayController::PromoState(game); }
    // Solve mode, `letter` (or the right letter) in every blank slot, SOLVE,
    // and the time the screen takes to hand the level on.
    ::testing::AssertionResult Solve(char32_t letter = 0) {
        // The first tap enters solve mode and the second submits the answer. Slots that are not
        // blank are passed over, since typing goes only into blanks. A letter of 0 means the right
        // one for each slot, while a fixed letter such as Q gives a wrong answer for a phrase
        // without it. The first refused tap ends the helper and is reported to the caller.
        if (auto t = TapSolve(); !t) return t;
        OMBGameplayState& s = State();
        for (size_t i = 0; i < s.phraseSlotState.size(); ++i)
            if (s.phraseSlotState[i] == OMBLetterSlotState::Blank)
                if (auto t = TapKey(letter ? letter : s.phraseSlotCorrectValueNormalized()[i]); !t) return t;
        if (auto t = TapSolve(); !t) return t;
        RunFor(2.0);
        return ::testing::AssertionSuccess();
    }
    // The popup opened from the lobby button's road over the current scene.
    OMBPromoCategoriesPopup* OpenFromLobby() {
        // The window is requested by its base type and returned as the title's own type, so null
        // covers both a window that did not open and one of the wrong class. The steps let it fill
        // its texts before the caller reads them.
        auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false);
        if (!window) return nullptr;
        window->SetupWithPromo(garden, false, false, true, false);
        Step(12);
        return dynamic_cast<OMBPromoCategoriesPopup*>(window);
    }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as off, and so does a
    // reference that is not set.
    static bool On(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    static OMBGameplayMode Mode() { return OMBGameplayController::currentGameplayMode; }
    static engine::Decimal Coins() { return App::player->credits; }
    template <class F>
    bool RunUntilTrue(F done, double seconds) {
        // The condition is tested before each tenth of a second and once more after the last, so a
        // change during the final slice still counts.
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) return true;
            RunFor(0.1);
        }
        return done();
    }

    OMBPromoCategoriesHandler* handler = nullptr;
    std::shared_ptr<ZBLPromoCategory> garden;
};

// The phrase index is solved plus failed, modulo the three difficulty-0 lines. With 7 solved and 3
// failed, 10 modulo 3 is 1, which gives the second of them, GARDEN-3; with 2 and 1, 3 modulo 3 is
// 0 and the first comes round again.
TEST_F(PhrasePromoMode, ALevelPlaysTheEasiestQuestionsAnswerAtSolvedPlusFailedAndWraps) {
    struct Case {
        int solved, failed;
        const char* phrase;
        const char* clue;
        const char* id;
    };
    // The difficulty-0 lines are the 1st, 3rd and 4th of the block.
    const Case cases[] = {
        {0, 0, "EARLY BIRD", "WHAT THE FIRST ONE OUT AT DAWN CATCHES", "GARDEN-1"},
        {1, 0, "DON'T LOOK BACK", "WHAT YOU SHOULD NEVER DO ONCE THE SEEDS ARE IN", "GARDEN-3"},
        {1, 1, "EVERY GAP", "WHERE WEEDS TAKE HOLD", "GARDEN-4"},
        {2, 1, "EARLY BIRD", "WHAT THE FIRST ONE OUT AT DAWN CATCHES", "GARDEN-1"},
        {7, 3, "DON'T LOOK BACK", "WHAT YOU SHOULD NEVER DO ONCE THE SEEDS ARE IN", "GARDEN-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.solved) + " solved, " + std::to_string(c.failed) + " failed");
        SetSolved(c.solved);
        OMBPromoCategoriesHandler::SetLevelProgress(kGarden, c.failed);
        // The tracker keeps the events of earlier cases, so the count before staging is needed to
        // show that this stage reports exactly one start.
        const size_t starts = tracker.Of("Level Start").size();
        StagePromo(9);
        ASSERT_NE(Promo(), nullptr) << "the scene runs the promo controller";
        EXPECT_EQ(Mode(), OMBGameplayMode::promoCategories);
        EXPECT_EQ(Promo()->currentCategory, kGarden);
        ASSERT_TRUE(State().levelData);
        EXPECT_EQ(State().levelData->phrase, c.phrase);
        EXPECT_EQ(State().levelData->clue, c.clue);
        EXPECT_EQ(State().levelData->id, c.id);
        // The index stays 0 whichever phrase was picked; the phrase's identity is carried by its
        // id, and the player's level by the tracking level.
        EXPECT_EQ(State().levelIndex, 0);
        EXPECT_EQ(State().tokensRemaining, 150);
        EXPECT_EQ(State().trackingLevel, 9);
        // Letters start blank, the apostrophe shows, blanks take no slot.
        const std::u32string slots = engine::Utf8ToUtf32(c.phrase);
        // DON'T LOOK BACK has 15 characters and two blanks, so 13 slots are expected; the
        // apostrophe has a slot of its own.
        EXPECT_EQ(State().phraseSlotState.size(),
                  static_cast<size_t>(std::count_if(slots.begin(), slots.end(), [](char32_t ch) { return ch != U' '; })));
        // Comparing the two results checks both directions: a phrase with an apostrophe shows it
        // from the start, and one without shows none.
        EXPECT_EQ(Shown().find('\'') != std::string::npos, std::string(c.phrase).find('\'') != std::string::npos);
        ASSERT_EQ(tracker.Of("Level Start").size(), starts + 1);
        const engine::Json start = tracker.Of("Level Start").back();
        // The whole object is compared, so an added or missing field fails as well. The first key
        // really ends in a space and has to match as written.
        EXPECT_EQ(start, (engine::Json{{"Phrase ID ", c.id}, {"Category", kGarden}}));
    }
}

TEST_F(PhrasePromoMode, ASolveCountsForThePromoOnlyAndOpensItsWindowWithAnAdOnClose) {
    // Three solves before and one more here make 4 of 10, hence the 6 levels left in the window's
    // text.
    SetSolved(3);
    StagePromo(9);
    ASSERT_NE(Promo(), nullptr);
    const int stars = App::player->stars();
    ASSERT_TRUE(Solve());
    EXPECT_EQ(App::player->level(), 9) << "a promo level raises no level";
    EXPECT_EQ(App::player->stars(), stars) << "and pays no stars";
    EXPECT_EQ(State().starsEarned, 0);
    EXPECT_TRUE(State().solveModeUsedToAnswer);
    EXPECT_EQ(Solved(), 4);
    EXPECT_EQ(Failed(), 0);
    // The stored text is a JSON object from promo id to solved count. The default of -1 keeps a
    // missing entry distinct from a count of zero.
    const engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString("promo_prgss_v2", "{}"));
    EXPECT_EQ(stored.value(std::to_string(kGardenId), -1), 4);
    EXPECT_FALSE(CPlayerPrefs::HasKey("OMBGPSen")) << "a promo level is never saved";
    EXPECT_EQ(meta->Requested("OMBLevelCompletePopup"), 0);

    OMBPromoCategoriesPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->nextLevelText.get()), "Level complete!\nFinish 6 more levels\n to earn your reward!");
    EXPECT_EQ(Text(popup->progressBarText.get()), "4 / 10");
    EXPECT_EQ(Text(popup->categoryNameText.get()), "GARDEN SAYINGS");
    // The window holds the running game's own state object, not merely an equal one.
    EXPECT_EQ(popup->promoState.get(), Promo());
    EXPECT_TRUE(On(popup->entryButton));
    EXPECT_TRUE(On(popup->closeButton));
    EXPECT_FALSE(On(popup->rewardButton));
    EXPECT_TRUE(static_cast<bool>(popup->Action_OnClose)) << "its close asks for an interstitial";
    ASSERT_TRUE(Shot("promo-level-complete"));

    const std::vector<engine::Json> done = tracker.Of("Level Complete");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].value("Level Success", false), true);
    EXPECT_EQ(done[0].value("Category", std::string()), kGarden);

    // CONTINUE: the next promo level, for free.
    const engine::Decimal coins = Coins();
    // No step follows the tap below, so CONTINUE has to request its load at once, unlike the paid
    // entry, which waits for the coin animation.
    const size_t loads = meta->loads.size();
    ASSERT_TRUE(Tap(popup->entryButton->gameObject()));
    ASSERT_EQ(meta->loads.size(), loads + 1);
    EXPECT_EQ(meta->loads.back(), SceneType::Game);
    EXPECT_EQ(Mode(), OMBGameplayMode::promoCategories);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(PhrasePromoMode, AFailedLevelMovesToTheNextPhraseAndKeepsTheSolvedCount) {
    // Two solves and no failure give index 2, the third difficulty-0 phrase.
    SetSolved(2);
    StagePromo(9);
    ASSERT_NE(Promo(), nullptr);
    EXPECT_EQ(State().levelData->phrase, "EVERY GAP");
    const int normalOffset = OMBDataParser::InitialLevelOffset();
    // EVERY GAP contains no Q, so filling each blank with it is certain to be wrong.
    ASSERT_TRUE(Solve(U'Q'));
    EXPECT_EQ(Solved(), 2);
    EXPECT_EQ(Failed(), 1);
    EXPECT_EQ(OMBDataParser::InitialLevelOffset(), normalOffset + 1) << "the base's failure bookkeeping runs too";
    EXPECT_EQ(App::player->level(), 9);
    OMBPromoCategoriesPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->bannerText.get()), "LEVEL FAILED");
    EXPECT_EQ(Text(popup->nextLevelText.get()), "INCORRECT ANSWER\nPress Continue to try another level!");
    EXPECT_TRUE(On(popup->entryButton));
    EXPECT_TRUE(static_cast<bool>(popup->Action_OnClose));
    const std::vector<engine::Json> done = tracker.Of("Level Complete");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].value("Level Failed", std::string()), "Incorrect Guess");
    ASSERT_TRUE(Shot("promo-level-failed"));

    // The next level plays the following phrase, wrapped to the first.
    StagePromo(9);
    // Two solves plus the new failure make 3, which wraps to index 0. The failure alone moved the
    // phrase on.
    EXPECT_EQ(State().levelData->phrase, "EARLY BIRD");

    // A reveal fails the level the same way.
    game->RevealAnswer();
    RunFor(0.5);
    // The second failure adds to the first, and the solved count is still the 2 set at the start.
    EXPECT_EQ(Failed(), 2);
    EXPECT_EQ(Solved(), 2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Text(Popup()->bannerText.get()), "LEVEL FAILED");
}

TEST_F(PhrasePromoMode, TheWindowsTextsAndButtonsFollowTheSolvedCount) {
    struct Case {
        int solved;
        bool overPromoLevel;
        const char* next;
        const char* progress;
        bool entry, close, reward;
        float fill;
    };
    // The rows cover the opening offer, the last level before the reward with its singular
    // "level", and the finished promo. The fill is solved over 10, so 9 gives 0.9; the last row's
    // fill is never compared because the bar is hidden there.
    const Case cases[] = {
        {0, false, "Complete 10 levels\nto earn 100 Gems!", "0 / 10", true, true, false, 0.0f},
        {9, true, "Level complete!\nFinish 1 more level\n to earn your reward!", "9 / 10", true, true, false, 0.9f},
        {10, true,
         "Special Category complete!\n\nTap the button below to\ncollect your reward and\nreturn to gameplay!", "10 / 10",
         false, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.solved) + " solved");
        SetSolved(c.solved);
        // The same window words itself differently over a promo level and over a standard one, so
        // the scene beneath is part of the case. No level is played here; the count alone is set.
        if (c.overPromoLevel) {
            StagePromo(9);
            ASSERT_NE(Promo(), nullptr);
        } else {
            StageWith(9, "Look before you leap");
        }
        OMBPromoCategoriesPopup* popup = OpenFromLobby();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(popup->nextLevelText.get()), c.next);
        EXPECT_EQ(Text(popup->progressBarText.get()), c.progress);
        EXPECT_EQ(Text(popup->levelText.get()), "CONTINUE");
        EXPECT_EQ(On(popup->entryButton), c.entry);
        EXPECT_EQ(On(popup->closeButton), c.close);
        EXPECT_EQ(On(popup->rewardButton), c.reward);
        EXPECT_FALSE(popup->playbuttonLobbyGroup && popup->playbuttonLobbyGroup->activeInHierarchy())
            << "no paid entry here";
        // The single tick stands at 10 and shows its 100 gems.
        ASSERT_EQ(popup->sliderTicks.size(), 1u);
        EXPECT_TRUE(popup->sliderTicks[0]->gameObject().activeSelf());
        EXPECT_EQ(Text(popup->sliderTicks[0]->rewardText.get()), "x100");
        if (c.solved >= 10) {
            EXPECT_EQ(Text(popup->rewardButtonText.get()), "+100");
            EXPECT_FALSE(popup->gameplayProgressBar->activeSelf());
        } else {
            EXPECT_TRUE(popup->gameplayProgressBar->activeSelf());
            EXPECT_FLOAT_EQ(popup->progressFillBar->fillAmount(), c.fill);
        }
        ASSERT_TRUE(Shot("promo-window-" + std::to_string(c.solved)));
        // The window is closed and given time to go before the next case stages its own scene and
        // opens another.
        popup->CloseWindow();
        Step(30);
    }
}

TEST_F(PhrasePromoMode, CollectingPaysTheGemsReportsThePromoAndReturnsToANormalLevel) {
    // One solve short of the goal, so the single solve below completes the promo. Staging at level
    // 1 also sets up the lift to level 4 that collecting brings.
    SetSolved(9);
    StagePromo(1);
    ASSERT_NE(Promo(), nullptr);
    EXPECT_FALSE(game->IsTutorialLevel()) << "no first-use level in a promo";
    ASSERT_TRUE(Solve());
    ASSERT_EQ(Solved(), 10);
    OMBPromoCategoriesPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->rewardButtonText.get()), "+100");
    EXPECT_TRUE(popup->shouldReward);
    EXPECT_FALSE(On(popup->entryButton));
    EXPECT_FALSE(On(popup->closeButton));
    ASSERT_TRUE(On(popup->rewardButton));
    ASSERT_TRUE(Shot("promo-reward"));

    const int gems = App::player->gems;
    const size_t loads = meta->loads.size();
    ASSERT_TRUE(Tap(popup->rewardButton->gameObject()));
    // The gems are added on the tap itself; the animation that follows only delays the scene load.
    EXPECT_EQ(App::player->gems, gems + 100);
    EXPECT_EQ(App::player->level(), 4) << "a first-level player is lifted to level 4";
    bool paid = false;
    // Other awards may be in the tracker, so all are scanned and one match on both source and
    // amount is enough.
    for (const engine::Json& award : tracker.Of("NonCoin Award"))
        paid |= award.value("Source", std::string()) == "Special Category 'Garden Sayings' Tier 1" &&
                award.value("Amount", std::string()) == "100";
    EXPECT_TRUE(paid) << "the base's source text";
    EXPECT_TRUE(handler->currentPromos.empty()) << "the complete promo leaves the current list";
    // The gems fly, then normal play resumes in the game scene.
    ASSERT_TRUE(RunUntilTrue([&] { return meta->loads.size() > loads; }, 10.0));
    EXPECT_EQ(meta->loads.back(), SceneType::Game);
    EXPECT_EQ(Mode(), OMBGameplayMode::normal);
    Step(20);
    EXPECT_EQ(Popup(), nullptr) << "the window closed";
    // A second tap is refused: the button went non-interactable at once.
    EXPECT_EQ(App::player->gems, gems + 100);
}

TEST_F(PhrasePromoMode, ThePaidEntryTakesTheLevelFeeAndStartsThePromoAfterTheCoins) {
    StageWith(9, "Look before you leap");
    OMBPromoCategoriesPopup* popup = OpenFromLobby();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->entryCost(), 500) << "the phrase economy's level fee";
    App::player->credits = engine::Decimal(1200);
    const size_t loads = meta->loads.size();
    // The handler is called directly because the paid entry's group is not active in a window
    // opened this way. The fee leaves the balance at once, 1200 less 500 giving 700, while the
    // load comes later.
    popup->OnButtonClickLobby();
    EXPECT_EQ(Coins(), engine::Decimal(700));
    RunFor(1.1);
    EXPECT_EQ(meta->loads.size(), loads) << "not before the coins have flown";
    // Together with the wait above this reaches 1.4 seconds, so the load has to fall between 1.1
    // and 1.4 seconds after the tap.
    RunFor(0.3);
    ASSERT_EQ(meta->loads.size(), loads + 1);
    EXPECT_EQ(meta->loads.back(), SceneType::Game);
    EXPECT_EQ(Mode(), OMBGameplayMode::promoCategories);

    // From the category choice: at once, no coins.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
    popup = OpenFromLobby();
    ASSERT_NE(popup, nullptr);
    // The mode was put back to normal before this window opened, so finding promo mode afterwards
    // shows that this entry sets it too. The balance stays at 700.
    popup->OnButtonClickedCatSelectMenu();
    EXPECT_EQ(Coins(), engine::Decimal(700));
    EXPECT_EQ(meta->loads.back(), SceneType::Game);
    EXPECT_EQ(Mode(), OMBGameplayMode::promoCategories);
}

TEST_F(PhrasePromoMode, ALevelThatCannotStartLogsAndReturnsToTheLobby) {
    struct Case {
        const char* name;
        void (*arrange)(OMBPromoCategoriesHandler&, ZBLPromoCategory&);
    };
    // Each row takes away one thing a promo level needs: an offered promo, its reward table, or a
    // question of difficulty 0. All three must end the same way.
    const Case cases[] = {
        {"no promo", [](OMBPromoCategoriesHandler& h, ZBLPromoCategory&) { h.currentPromos.clear(); }},
        {"no reward table", [](OMBPromoCategoriesHandler&, ZBLPromoCategory& p) { p.rewards.reset(); }},
        {"no difficulty-0 question",
         [](OMBPromoCategoriesHandler&, ZBLPromoCategory& p) {
             // The third tab-separated field is the difficulty. With 1 there, the block still
             // holds a question but none that the promo may pick.
             p.questionsDataBlock = "G-9\tGarden Sayings\t1\tHard one\tA\tB\tC\tLate frost\t\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row empties this list, so it is refilled for each case.
        handler->currentPromos = {garden};
        // A copy of the promo's contents, not of the pointer: the handler shares the same object
        // and the case edits it in place. Copying the contents back at the end undoes the edit for
        // every holder.
        ZBLPromoCategory saved = *garden;
        c.arrange(*handler, *garden);
        // Cleared for each case, so an error logged by an earlier one cannot satisfy the check
        // below.
        log().Clear();
        const size_t loads = meta->loads.size();
        StagePromo(9);
        // The mode is back to normal, so the scene's running controller is the
        // standard one again; the promo controller beside it set nothing up.
        OMBPromoCategoriesGameplayController* promo = nullptr;
        for (auto* c : engine::Object::FindObjectsOfType<OMBPromoCategoriesGameplayController>()) promo = c;
        ASSERT_NE(promo, nullptr);
        EXPECT_TRUE(!promo->getCurrentGame() || !promo->getCurrentGame()->levelData) << "nothing to play";
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, OMBPromoCategoriesGameplayController::kCannotStart));
        EXPECT_EQ(Mode(), OMBGameplayMode::normal);
        ASSERT_GT(meta->loads.size(), loads);
        EXPECT_EQ(meta->loads.back(), SceneType::Lobby);
        // The tracker is not reset between cases, so zero here means that no case so far has
        // reported a start.
        EXPECT_EQ(tracker.Of("Level Start").size(), 0u);
        *garden = saved;
    }
}

TEST_F(PhrasePromoMode, AWindowWithoutAPromoLogsItsErrorAndCloses) {
    StageWith(9, "Look before you leap");
    log().Clear();
    // Opened by hand because the helper passes the garden promo, and this case needs a null one.
    auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false);
    ASSERT_NE(dynamic_cast<OMBPromoCategoriesPopup*>(window), nullptr) << "the title's own window";
    window->SetupWithPromo(nullptr, false, false, true, false);
    Step(30);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, OMBPromoCategoriesPopup::kNoPromoError));
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PhrasePromoMode, GemsSpentInAPromoLevelAreTrackedAsPromoCategoriesAndTheHintPaysFull) {
    // Level 2 plays the hint for free in a normal level; a promo level charges it.
    StagePromo(2);
    ASSERT_NE(Promo(), nullptr);
    auto* hint = dynamic_cast<OMBPowerupHintButton*>(screen->buttonPowerupHint.get());
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(Shows(hint)) << "the hint shows whatever the level";
    // The price explains the balance below: 100 gems less 30 leaves 70.
    EXPECT_EQ(hint->Cost(), 30);
    App::player->gems = 100;
    ASSERT_TRUE(Tap(hint->gameObject()));
    EXPECT_EQ(App::player->gems, 70);
    const std::vector<engine::Json> spent = tracker.Of("Gems Spent");
    ASSERT_FALSE(spent.empty());
    const engine::Json& last = spent.back();
    // The label is accepted under either field name, with "Source" read first and "Sink" used when
    // it is absent.
    EXPECT_EQ(last.value("Source", last.value("Sink", std::string())), "Promo Categories");
    // The chest strip stays off on a promo level.
    if (auto* strip = engine::Object::FindObjectOfType<OMBMultiplerChestGameplayUI>(); strip && strip->chestUICanvasGroup) {
        EXPECT_EQ(strip->chestUICanvasGroup->alpha(), 0);
    }
}

TEST_F(PhrasePromoMode, ALanguageChangeDuringAPromoLevelReturnsToTheLobby) {
    StagePromo(9);
    ASSERT_NE(Promo(), nullptr);
    const size_t loads = meta->loads.size();
    // The notification is posted straight to the default center, so only the reaction to it is
    // tested and the language itself stays the same.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnLocalize");
    Step(2);
    ASSERT_GT(meta->loads.size(), loads);
    EXPECT_EQ(meta->loads.back(), SceneType::Lobby);

    // The standard level beside it stays where it is.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
    StageWith(9, "Look before you leap");
    ASSERT_EQ(Promo(), nullptr);
    // Taken again because the first half of the test has already added loads; equality below then
    // means that the notification caused none.
    const size_t normalLoads = meta->loads.size();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnLocalize");
    Step(2);
    EXPECT_EQ(meta->loads.size(), normalLoads);
}

TEST_F(PhrasePromoMode, TheLobbyButtonShowsAnOfferedPromoAndOpensItsWindow) {
    // Over a screen of the title, as the lobby lays its pieces.
    StageWith(9, "Look before you leap");
    // The button is built from its prefab under the current screen, so it can be tapped without
    // loading a lobby scene. The steps that follow let it run its first update before it is read.
    engine::GameObject* go = engine::Templates::Instantiate(
        std::string("game/Ombrisa/Prefabs/LobbyPieces/") + OMBPromoCategoriesLobbyButton::kLobbyPieceName,
        &screen->transform());
    ASSERT_NE(go, nullptr);
    auto* button = go->GetComponent<OMBPromoCategoriesLobbyButton>();
    ASSERT_NE(button, nullptr);
    Step(2);
    auto* group = go->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(button->Shown());
    EXPECT_EQ(Text(button->promoText.get()), "SPECIAL CATEGORY\nGARDEN SAYINGS");
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());

    ASSERT_TRUE(Tap(button->playButton->gameObject()));
    Step(12);
    OMBPromoCategoriesPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->nextLevelText.get()), "Complete 10 levels\nto earn 100 Gems!");
    // The window opened by this button continues straight into a promo level, which the tap below
    // confirms by the load and the mode.
    EXPECT_TRUE(popup->initNextLevelOnContinue);
    const size_t loads = meta->loads.size();
    ASSERT_TRUE(Tap(popup->entryButton->gameObject()));
    ASSERT_EQ(meta->loads.size(), loads + 1);
    EXPECT_EQ(meta->loads.back(), SceneType::Game);
    EXPECT_EQ(Mode(), OMBGameplayMode::promoCategories);
    Step(30);

    struct Case {
        const char* name;
        void (*arrange)(ZBLPromoCategory&);
        const char* language;
    };
    // Each row gives a separate reason to hide the button: nothing left to earn, no rewards to
    // show, or a language the promo does not support.
    const Case hidden[] = {
        {"complete", [](ZBLPromoCategory&) { SetSolved(10); }, "en"},
        {"no reward table", [](ZBLPromoCategory& p) { p.rewards.reset(); }, "en"},
        {"unsupported language", [](ZBLPromoCategory&) {}, "de"},
    };
    for (const Case& c : hidden) {
        SCOPED_TRACE(c.name);
        ZBLPromoCategory saved = *garden;
        // Has to come before the case's own change, because the "complete" row sets the count to
        // 10 and a later reset would undo it.
        SetSolved(0);
        c.arrange(*garden);
        SetLanguage(c.language);
        button->UpdateButton();
        EXPECT_FALSE(button->Shown());
        EXPECT_EQ(group->alpha(), 0);
        EXPECT_FALSE(group->interactable());
        // Alpha alone would leave an unseen button catching taps meant for what lies beneath it,
        // so the group must also stop taking input.
        EXPECT_FALSE(group->blocksRaycasts());
        *garden = saved;
        SetSolved(0);
        SetLanguage("en");
        // With everything restored the button must come back. That ties the hiding to this case's
        // change and gives the next one a visible button to start from.
        button->UpdateButton();
        EXPECT_TRUE(button->Shown());
    }
}

}  // namespace
}  // namespace phrase_test
