// The card-game level-complete window, as a title without the second screen
// ends its quizzes: the chest opens and deals the cards, the picked card's
// multiplier is paid once through the controller and counted, reopening pays
// nothing; the chapter rules, the mission reward, the failure layout, the
// entry cost and the ways out.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UUI_EventsController.h"
#include "engine/input/TestInput.h"
#include "engine/object/Object.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/framework/KVFeatureMenu.h"
#include "store/currency/GemsParticles.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/TournamentInfo.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "social/competition/TournamentsManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/support/LeaveStore.h"
#include "tests/trivia/MissionsSetup.h"
#include "tests/trivia/levelcomplete/LevelCompleteFixture.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "trivia/progression/ZBLLevelComplete.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLOutOfQuestionsPopup.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "ui/audio/KVAudioController.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"

namespace levelcomplete_test {
namespace {

using trivia_test::Mission;

// The window with every particle request written down.
class RecordingCardGame : public ZBLLevelComplete {
public:
    // Static because the template's builder creates the window and no test can hand it a pointer.
    // It aims at the running fixture's vector; while it is null, requests are forwarded without
    // being recorded.
    static inline std::vector<int>* asks = nullptr;

protected:
    // Records the count before forwarding, so a request for 0 particles is still noted and the
    // real flight still runs its course.
    void Fly(CurrencyParticles* effect, engine::GameObject* origin, engine::Transform* destination, int count,
             bool animate) override {
        if (asks) asks->push_back(count);
        ZBLLevelComplete::Fly(effect, origin, destination, count, animate);
    }
};

// Counts the window's "OnStarsUpdated" posts (the star particles post it too).
class StarsUpdatedCounter : public engine::Behaviour {
public:
    // The cast yields null for any sender that is not a level-complete window, so posts from the
    // particles leave the count alone.
    void Heard(const Notification& n) {
        if (dynamic_cast<const ZBLLevelComplete*>(n.sender.get())) ++count;
    }
    int count = 0;
};

// A null reference counts as inactive, so EXPECT_FALSE(Active(x)) also passes when x was never
// set. EXPECT_TRUE proves both that it exists and that it is visible through all its parents.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
template <class T>
bool Active(const engine::Ref<T>& c) {
    return c && c->gameObject().activeInHierarchy();
}
// Reads the number on screen, which may lag behind the player's real balance while coins fly. A
// missing view or text gives -1, which none of the expected balances equals.
long long Shown(const engine::Ref<CurrencyStatView>& view) {
    return view && view->text ? view->text->CurrentTextValue().ToLong() : -1;
}
// The same reading for a counting text: its value at this moment, with -1 for a missing text.
long long Counted(const engine::Ref<TweenCoinsText>& text) { return text ? text->CurrentTextValue().ToLong() : -1; }

::testing::AssertionResult Tap(const engine::GameObject& go) {
    engine::Vector2 centre;
    if (!engine::testing::ScreenCenter(go, centre)) return ::testing::AssertionFailure() << "no rect for " << go.name();
    engine::testing::TapResult tap = engine::testing::TapAt(centre);
    // Succeeds only when the click lands on this very object. A button covered by another object
    // therefore fails, and the message names what was hit instead.
    if (tap.clicked.get() == &go) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << go.name() << ": hit " << tap.hitPath << ", clicked " << tap.clickedPath;
}
template <class T>
::testing::AssertionResult Tap(const engine::Ref<T>& c) {
    if (!c) return ::testing::AssertionFailure() << "missing";
    return Tap(c->gameObject());
}

// Runs the window on the base fixture's player, who starts with 1000 coins, 400 stars and level 5,
// so a plain win ends at level 6. Most tests go through End, which returns the open window, then
// Deal or PickAndSettle, then tap a way out.
class CardGameTest : public LevelCompleteTest {
protected:
    void SetUp() override {
        LevelCompleteTest::SetUp();
        meta->v2LevelComplete = false;
        RecordingCardGame::asks = &asks;
        // Builds the normal layout around the recording subclass. Whoever opens the window through
        // this template path, the controller included, gets the recorder without knowing it.
        engine::Templates::Register(ZBLLevelComplete::kTemplatePath, [](engine::GameObject& root) {
            ZBLLevelComplete::BuildLayout(root, root.AddComponent<RecordingCardGame>());
        });
        // Gives the two sounds whose plays are counted a silent clip of 0.1 s each. Without an
        // audio controller the step is skipped.
        if (KVAudioController* audio = KVAudioController::Instance())
            for (const char* id : {"ZBLChestOpen", "ZBLQuizCompleteCollect"})
                audio->definition->gameSpecificClips.push_back({id, {engine::AudioClip::Silent(id, 0.1f)}});
        // This marker is static and outlives a test. Left at 6 by one test, it would make the next
        // test's window at level 6 skip its animation and show the final state.
        ZBLLevelComplete::lastLevelCompleteAnimShownAt = -1;
    }
    // The vector dies with the fixture, so the static pointer is cleared first; a window still
    // alive during the base teardown then records nothing.
    void TearDown() override {
        RecordingCardGame::asks = nullptr;
        LevelCompleteTest::TearDown();
    }

    // The open window, once its object is active.
    static ZBLLevelComplete* Current() {
        // A closing window can exist beside its successor for a while, so objects marked for
        // destruction or inactive are passed over.
        for (ZBLLevelComplete* w : engine::Object::FindObjectsOfType<ZBLLevelComplete>())
            if (w->gameObject().activeInHierarchy() && !w->gameObject().markedForDestroy()) return w;
        return nullptr;
    }
    // Gives the window up to 60 steps to appear, then one more step after it is found. The
    // function returns a reference and has nothing to return on failure, so it throws, which ends
    // the test.
    ZBLLevelComplete& Await() {
        for (int i = 0; i < 60; ++i) {
            if (ZBLLevelComplete* w = Current()) {
                Step(1);
                return *w;
            }
            Step(1);
        }
        ADD_FAILURE() << "no card-game window";
        throw std::runtime_error("no card-game window");
    }
    // The quiz ends as the controller ends it, which opens the window.
    ZBLLevelComplete& End(bool won, const std::vector<int>& points) {
        // The points are those gained per question. A lost quiz has its last question's gain set
        // to 0, so {30, 30, 30} becomes 30, 30, 0; this needs at least one entry.
        auto quiz = Quiz(points);
        if (!won) quiz->previousQuestions.back().pointsGained = 0;
        // Must come before the window opens: it settles the quiz's result, and for a loss it also
        // pays the stars, which the failure layout then counts up to.
        controller->ProcessQuizComplete(won);
        if (won) {
            controller->ConcludeQuestionComplete();
        } else {
            // A lost quiz's window, as the controller opens it once no life is left.
            MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLevelComplete>(false);
        }
        return Await();
    }
    // Taps the chest and waits until the cards are dealt.
    void Deal(ZBLLevelComplete& w) {
        // ASSERT macros need a void function, which is why the helper returns nothing. The 1.2 s
        // cover the shake, the opening and the flight of three cards.
        ASSERT_TRUE(Tap(w.pregameOpenButton));
        RunFor(1.2);
        ASSERT_FALSE(w.gameButtons.empty());
    }
    void Settle(ZBLLevelComplete& w, double limit = 20) {
        // Advances in steps of 0.1 s up to the limit and stops as soon as the window settles, so a
        // test does not depend on the exact length of the animation.
        for (double t = 0; t < limit && !w.settled(); t += 0.1) RunFor(0.1);
        ASSERT_TRUE(w.settled());
    }
    // Deals, picks the card of multiplier `m` (or the first) and settles.
    int PickAndSettle(ZBLLevelComplete& w, int m = 0) {
        // The deal is random, so the card is searched for by its multiplier and the multiplier
        // actually picked is returned. With m at 0 the first card matches.
        Deal(w);
        auto it = std::find_if(w.gameButtons.begin(), w.gameButtons.end(),
                               [m](const auto& card) { return m == 0 || card.second == m; });
        // A function returning int cannot use ASSERT, so a missing card is reported here and the
        // helper returns 0, which is no real multiplier.
        EXPECT_NE(it, w.gameButtons.end());
        if (it == w.gameButtons.end()) return 0;
        const int picked = it->second;
        EXPECT_TRUE(Tap(it->first));
        Settle(w);
        return picked;
    }
    ZBLMissionsManager& Missions(int progress, int goal = 25) {
        engine::GameObject* go = engine::GameObject::Create("ZBLMissionsManager");
        // The component is added while the object is inactive and is activated afterwards, so it
        // does not come alive in the middle of its creation. The missions are set last, over
        // whatever activation prepared.
        go->SetActive(false);
        ZBLMissionsManager& m = go->AddComponent<ZBLMissionsManager>();
        go->SetActive(true);
        // The last two arguments of a mission are its gem and coin rewards: the first pays 2 gems
        // or 25 coins. Index 0 makes it the current one, with `progress` counted against `goal`,
        // so 25 of 25 is ready to collect.
        trivia_test::SetMission(m, {Mission(GoalType::ANSWER_QUESTION, goal, 2, 25), Mission(GoalType::COMPLETE_LEVEL, 3, 3, 30)},
                                0, progress, true);
        m.PrevProgress = progress;
        return m;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
    // Looks at the parent's own switch rather than the whole hierarchy, since the cost text is
    // hidden together with the object that holds it. A text without a parent counts as hidden.
    static bool ParentShown(const engine::Ref<engine::Text>& t) {
        return t && t->transform().parent() && t->transform().parent()->gameObject().activeSelf();
    }

    // Particle counts in order of request. After a pick the coin request comes first and the star
    // request second.
    std::vector<int> asks;
};

// ---- the card game ----

TEST_F(CardGameTest, TheChestShakesOpensAndDealsTheCardsOneByOne) {
    CPlayerPrefs::SetInt("curMulti", 3);  // the tier picked since the quiz began
    Econ().variableEntryUnlock = 1;
    // End is not used here because the multiplier index has to be set between creating the quiz
    // and processing its result.
    auto quiz = Quiz({10, 20, 25});
    quiz->starMultiplierIndex = 1;  // the tier the quiz was entered at: x2
    controller->ProcessQuizComplete(true);
    controller->ConcludeQuestionComplete();
    ZBLLevelComplete& w = Await();

    EXPECT_EQ(Coins(), 1000) << "nothing is paid before a card is picked";
    EXPECT_EQ(Stars(), 400);
    EXPECT_TRUE(Active(w.chestGroup));
    EXPECT_TRUE(Active(w.closedChestImage));
    EXPECT_FALSE(Active(w.openChestImage));
    EXPECT_EQ(w.closedChestImage->spriteName(), w.WoodChestIcon);
    EXPECT_EQ(Counted(w.pregameCointext), quiz->GetQuizBaseReward());
    // 10 + 20 + 25 = 55 stars, doubled to 110. Preference 3 and index 1 differ on purpose, so
    // reading the wrong one would show another number.
    EXPECT_EQ(Counted(w.pregameStarText), 2 * 55) << "the stored index's tier, not the preference's";
    EXPECT_FALSE(Active(w.homeButton));
    EXPECT_FLOAT_EQ(w.topBarBackground->alpha(), 0);
    Shot("card_game_chest");

    // The resting position is read before the tap, because the shake is proved by comparing
    // against it.
    const engine::Vector2 chestHome = w.closedChestImage->GetComponent<engine::RectTransform>()->anchoredPosition();
    ASSERT_TRUE(Tap(w.pregameOpenButton));
    EXPECT_FALSE(w.pregameOpenButton->interactable());
    // The waits add up from the tap: shaking at 0.25 s, grown at 0.45 s, open at 0.55 s, one or
    // two cards at 0.67 s and all three by 1.27 s.
    RunFor(0.25);
    EXPECT_FALSE(Active(w.preminigameTapContinueObject));
    EXPECT_NE(w.closedChestImage->GetComponent<engine::RectTransform>()->anchoredPosition(), chestHome)
        << "the chest shakes";
    RunFor(0.2);
    EXPECT_GT(w.closedChestImage->transform().localScale().x, 1.05f) << "and grows";
    RunFor(0.1);
    EXPECT_FALSE(Active(w.closedChestImage));
    EXPECT_TRUE(Active(w.openChestImage));
    EXPECT_EQ(w.openChestImage->spriteName(), w.WoodChestOpen);
    EXPECT_EQ(trivia_scene::Played("ZBLChestOpen"), 1);
    EXPECT_LE(w.gameButtons.size(), 1u) << "the cards fly one by one";
    RunFor(0.12);
    EXPECT_GE(w.gameButtons.size(), 1u);
    EXPECT_LT(w.gameButtons.size(), 3u);
    RunFor(0.6);
    ASSERT_EQ(w.gameButtons.size(), 3u);
    int doubles = 0;
    for (const auto& [card, m] : w.gameButtons) {
        ASSERT_TRUE(card);
        EXPECT_EQ(card->gameObject().name(), "Card " + std::to_string(m));
        // The sprite list is indexed by multiplier minus one, so the x2 card takes entry 1. Adding
        // a multiplier to the deal therefore needs a sprite at its place in the list.
        EXPECT_EQ(card->specificSprite, w.cardSpecificSprites[static_cast<size_t>(m - 1)]);
        EXPECT_EQ(card->myImage->spriteName(), card->defaultSprite) << "dealt face down";
        if (m == 2) ++doubles;
        EXPECT_TRUE(card->myButton()->interactable());
    }
    EXPECT_EQ(doubles, 1) << "the default list deals one double";
    EXPECT_TRUE(Active(w.minigameOpenText));
    EXPECT_EQ(TextOf(w.minigameOpenText), "PICK A CARD!");
    Shot("card_game_cards");
}

TEST_F(CardGameTest, TwoQuickTapsPayThePickedMultiplierOnceThroughTheController) {
    ZBLLevelComplete& w = End(true, {30, 30, 30});
    const int base = controller->currentGame->GetQuizBaseReward();
    Deal(w);
    ASSERT_EQ(w.gameButtons.size(), 3u);
    // These names refer to the elements inside gameButtons, not to copies, so they hold only as
    // long as the window leaves that list alone.
    auto& [first, m] = w.gameButtons[0];
    auto& second = w.gameButtons[1].first;
    // Calling OnClick directly skips the input system, where a disabled button would already
    // swallow the second tap. Both calls arrive in the same frame, so the click handling itself
    // has to refuse the second.
    first->OnClick();
    second->OnClick();
    for (const auto& card : w.gameButtons) EXPECT_FALSE(card.first->myButton()->interactable());
    // The payment is made within the click, not when the particles land. With a x2 card the 90
    // points become 180 stars and the balance reads 580.
    EXPECT_EQ(Coins(), 1000 + base * m);
    EXPECT_EQ(Stars(), 400 + 90 * m);
    EXPECT_TRUE(controller->currentGame->hasCollectedChest);
    EXPECT_EQ(controller->currentGame->selectedMulitplier, m);
    EXPECT_EQ(controller->currentGame->finalCoinReward, base * m);
    RunFor(1.3);
    // The real balance has already risen; only the display is held back. Showing the new amount
    // now would leave the landing coins nothing to count.
    EXPECT_EQ(Shown(w.coinStatView), 1000) << "the balance before the reward, until the coins land";
    for (const auto& card : w.gameButtons) EXPECT_TRUE(card.first->revealed()) << "every card turned";
    Shot("card_game_revealed");
    Settle(w);
    EXPECT_TRUE(first->revealed());
    EXPECT_TRUE(first->chosenOutline->gameObject().activeSelf());
    EXPECT_FALSE(second->chosenOutline->gameObject().activeSelf());
    // Checked again after the animation, because a second payment could also come from its end.
    EXPECT_EQ(Coins(), 1000 + base * m) << "paid once";
    EXPECT_EQ(Stars(), 400 + 90 * m);
    EXPECT_EQ(Shown(w.coinStatView), Coins());
    EXPECT_EQ(Counted(w.postMinigameStarCount), Stars());
}

TEST_F(CardGameTest, RewardsBelowTenAskTheFlyInForNoParticles) {
    struct Case {
        std::vector<int> points;
        int coinReward;
        int starParticles;
    };
    // The coin reward is the economy's; a low one shows the rounding.
    for (const Case& c : {Case{{2, 3}, 8, 0}, Case{{30, 30, 30}, 250, 9}}) {
        SCOPED_TRACE(c.coinReward);
        App::player->SetLevel(5);
        Econ().variableLevelCompleteRewardEnabled = false;
        // Chosen so that constant times entry cost gives 8.5 for a wanted reward of 8. The extra
        // half keeps float error from pushing the product below the whole number; the check on the
        // base reward confirms the result.
        Econ().quizRewardConstant =
            (static_cast<float>(c.coinReward) + 0.5f) / static_cast<float>(Econ().defaultQuizEntryCost());
        asks.clear();
        const long long coins = Coins();
        const int stars = Stars();
        ZBLLevelComplete& w = End(true, c.points);
        ASSERT_EQ(controller->currentGame->GetQuizBaseReward(), c.coinReward);
        // The x1 card keeps the sums plain, so the requests can be worked out from the base
        // amounts alone.
        const int m = PickAndSettle(w, 1);
        ASSERT_EQ(m, 1);
        // Checked before indexing, since a fly-in that never asked would leave the list too short
        // to read.
        ASSERT_GE(asks.size(), 2u);
        // One particle stands for ten, by integer division: 8 coins give 0 and 250 give 25; 5
        // stars give 0 and 90 give 9. The balance still gets the full amount.
        EXPECT_EQ(asks[0], c.coinReward / 10);
        EXPECT_EQ(asks[1], c.starParticles);
        EXPECT_EQ(Coins(), coins + c.coinReward) << "paid in full";
        int base = 0;
        for (int p : c.points) base += p;
        EXPECT_EQ(Stars(), stars + base);
        EXPECT_EQ(Counted(w.pregameCointext), c.coinReward);
        w.CloseWindow();
        Step(20);
        // Both rounds start at level 5 and end at 6. Without this reset the second window would
        // take level 6 as already shown and ask for no particles.
        ZBLLevelComplete::lastLevelCompleteAnimShownAt = -1;
    }
}

TEST_F(CardGameTest, AReopenedWindowShowsThePostRewardLayoutAtOnceAndPaysNothing) {
    ZBLLevelComplete& w = End(true, {30, 30, 30});
    const int m = PickAndSettle(w);
    const long long coins = Coins();
    const int stars = Stars();
    // Holds the level whose animation has been shown. A window opened again at level 6 matches it
    // and goes straight to the final layout.
    EXPECT_EQ(ZBLLevelComplete::lastLevelCompleteAnimShownAt, 6);
    EXPECT_TRUE(Active(w.postMinigameNextButton));
    EXPECT_TRUE(Active(w.homeButton));
    // Five levels of the chapter lie behind level 6: (6 - 1) % 10 = 5.
    EXPECT_EQ(TextOf(w.postMinigameChapterProgressText), "5 / 10");
    RunFor(0.5);
    Shot("card_game_post_reward");

    // Home opens the menu; closing it without going home reopens the window.
    engine::Ref<ZBLLevelComplete> first(&w);
    ASSERT_TRUE(Tap(w.homeButton));
    Step(20);
    // The reference turns false once the window is destroyed. From here on `w` points at nothing
    // and must not be used.
    EXPECT_FALSE(first);
    KVFeatureMenu* menu = Window<KVFeatureMenu>();
    ASSERT_NE(menu, nullptr);
    menu->OnClickClose();
    ZBLLevelComplete& again = Await();
    Step(3);
    EXPECT_TRUE(again.settled()) << "the final state at once";
    EXPECT_FALSE(Active(again.chestGroup));
    EXPECT_TRUE(again.gameButtons.empty()) << "no second deal";
    EXPECT_TRUE(Active(again.postMinigameNextButton));
    EXPECT_TRUE(again.postMinigameNextButton->interactable());
    EXPECT_EQ(Counted(again.postMinigameStarCount), stars);
    // Long enough for a whole animation to play, so a late payment or a second flight would show
    // up in the checks below.
    RunFor(5);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Stars(), stars);
    EXPECT_EQ(trivia_scene::Played("ZBLQuizCompleteCollect"), 1) << "played by the first showing only";
    // The two requests are the coins and stars of the first showing; a replay would add to them.
    EXPECT_TRUE(asks.size() == 2u) << "nothing flew again (m " << m << ")";
}

// The player's tournament rank, whichever name the record gives it.
template <class Info>
void SetRank(Info& info, int rank) {
    // The branch is chosen at compile time. This has to be a template, because only there may the
    // branch not taken name a field that the type lacks.
    if constexpr (requires { info.myRank; })
        info.myRank = rank;
    else
        info.rank = rank;
}

TEST_F(CardGameTest, PortraitAndTournamentProgressFillAndTheRankCountsUpAfterThePick) {
    PortraitEvent(250);
    auto& tournaments = engine::GameObject::Create("Tournaments")->AddComponent<TournamentsManager>();
    tournaments.currentTournamentInfo = std::make_shared<TournamentInfo>();
    SetRank(*tournaments.currentTournamentInfo, 12);
    TournamentsManager::IsEnabled = true;
    Step(1);
    ZBLLevelComplete& w = End(true, {100, 100, 50});
    Deal(w);
    ASSERT_TRUE(Tap(w.gameButtons.front().first));
    // The window must note the rank before paying, as the new stars can change it and the button
    // counts up from the old one.
    EXPECT_EQ(w.playerRankBeforeMultiplier, 12) << "the rank before the payment";
    SetRank(*tournaments.currentTournamentInfo, 7);  // the quiz's stars lifted the player
    bool sawPortrait = false, sawOldRank = false;
    // The bar and the old rank show at some point on the way, so each is looked for every 0.1 s
    // and remembered once seen.
    for (double t = 0; t < 30 && !w.settled(); t += 0.1) {
        RunFor(0.1);
        sawPortrait = sawPortrait || Active(w.portraitProgressBar);
        sawOldRank = sawOldRank || (Active(w.tournamenetButton) && TextOf(w.tournamenetButton->text_tournament_place) == "12th");
    }
    ASSERT_TRUE(w.settled());
    EXPECT_TRUE(sawPortrait);
    EXPECT_TRUE(sawOldRank) << "the button showed the rank before the pick first";
    RunFor(3);
    EXPECT_EQ(TextOf(w.tournamenetButton->text_tournament_place), "7th");
    EXPECT_TRUE(Active(w.portraitProgressBar));
    EXPECT_TRUE(Active(w.tournamenetButton));
    Shot("card_game_portrait_tournament");
}

// ---- chapters ----

TEST_F(CardGameTest, ChapterRewardsComeAtTheFirstLevelOfEachChapterOnce) {
    // A reward is due at levels 11 and 21 unless the stored level equals the current one; -1 means
    // none collected. The count is (level - 1) % 10, so 22 gives 1. At a chapter's first level the
    // won layout shows 10 while the reward is due and 0 afterwards, but the failure layout stays
    // at 10. Level 1 has no chapter behind it and gives 0.
    const struct {
        int level;
        int lcck;
        bool available;
        int postCount;
        int failureCount;
    } cases[] = {
        {1, -1, false, 0, 0},  {2, -1, false, 1, 1},   {10, -1, false, 9, 9},
        {11, -1, true, 10, 10}, {11, 11, false, 0, 10}, {21, 11, true, 10, 10}, {22, 11, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        CPlayerPrefs::SetInt(ZBLLevelComplete::lastChapterCollectedKey, c.lcck);
        EXPECT_EQ(ZBLLevelComplete::ChapterRewardAvailable(), c.available);
        EXPECT_EQ(ZBLLevelComplete::PostRewardChapterCount(), c.postCount);
        EXPECT_EQ(ZBLLevelComplete::FailureChapterCount(), c.failureCount);
    }
    // Missions and chapter rewards exclude each other.
    App::player->SetLevel(11);
    // Restores the state that was due in the table above, so the running mission is the only
    // reason left for a refusal.
    CPlayerPrefs::SetInt(ZBLLevelComplete::lastChapterCollectedKey, -1);
    Missions(0);
    EXPECT_FALSE(ZBLLevelComplete::ChapterRewardAvailable());
}

TEST_F(CardGameTest, TheChapterRewardIsCollectedOnceAndTheReopenedWindowStartsTheNewChapter) {
    // Winning at level 10 leads to 11, the first level of the second chapter, where the reward
    // falls due.
    App::player->SetLevel(10);
    ZBLLevelComplete& w = End(true, {30, 30, 30});
    ASSERT_EQ(App::player->level(), 11);
    PickAndSettle(w);
    EXPECT_EQ(TextOf(w.postMinigameChapterProgressText), "10 / 10");
    EXPECT_EQ(TextOf(w.postMinigameNextGameText), "COLLECT REWARD");
    EXPECT_FALSE(ParentShown(w.postMinigameTryAgainCost));
    EXPECT_FALSE(Active(w.homeButton)) << "the reward comes first";
    RunFor(0.5);
    Shot("card_game_chapter_reward");
    const long long coins = Coins();
    engine::Ref<ZBLLevelComplete> first(&w);
    ASSERT_TRUE(Tap(w.postMinigameNextButton));
    // The key is stored with the tap rather than when the gift is closed, so the reward cannot be
    // collected a second time through a window opened in between.
    EXPECT_EQ(CPlayerPrefs::GetInt(ZBLLevelComplete::lastChapterCollectedKey, -1), 11) << "written as the popup opens";
    EXPECT_EQ(Coins(), coins) << "no quiz entry was charged";
    Step(20);
    EXPECT_FALSE(first);
    ZBLGiftRewardPopup* gift = Window<ZBLGiftRewardPopup>();
    ASSERT_NE(gift, nullptr) << "the chapter gift's popup";
    EXPECT_EQ(gift->currentRewardSource, GiftRewardSource::ChapterReward);
    EXPECT_FALSE(gift->currentRewards.empty());
    EXPECT_EQ(Current(), nullptr) << "the window waits for the gift";
    RunFor(0.5);
    Shot("card_game_chapter_gift");
    // The gift may be followed by further windows, so whatever is in front is closed until the
    // level-complete window returns or 30 s pass.
    for (double t = 0; t < 30 && !Current(); t += 0.1) {
        if (MXRWindow* shown = monolith::Current(); shown && !dynamic_cast<ZBLLevelComplete*>(shown)) shown->CloseWindow();
        RunFor(0.1);
    }
    ZBLLevelComplete& again = Await();
    Step(3);
    EXPECT_TRUE(again.settled()) << "without animation";
    // The level is still 11, but the stored key now equals it, so the count falls from 10 to 0.
    EXPECT_EQ(TextOf(again.postMinigameChapterProgressText), "0 / 10");
    EXPECT_EQ(TextOf(again.postMinigameNextGameText), "NEXT LEVEL");
    EXPECT_FALSE(ZBLLevelComplete::ChapterRewardAvailable());
    EXPECT_TRUE(Active(again.homeButton));
}

TEST_F(CardGameTest, AChapterRewardLeftUncollectedIsTakenByTheTryAgainTapAfterALoss) {
    // A loss leaves the level at 11, so the reward is still waiting when the failure layout opens.
    App::player->SetLevel(11);
    ZBLLevelComplete& w = End(false, {30, 30, 30});
    ASSERT_TRUE(ZBLLevelComplete::ChapterRewardAvailable());
    Settle(w);
    EXPECT_EQ(TextOf(w.failureLevelProgressText), "10 / 10");
    const long long coins = Coins();
    // While a reward is due, the same button collects it instead of starting a quiz, hence the
    // unchanged coins.
    ASSERT_TRUE(Tap(w.tryAgainButton));
    EXPECT_EQ(CPlayerPrefs::GetInt(ZBLLevelComplete::lastChapterCollectedKey, -1), 11);
    EXPECT_EQ(Coins(), coins);
    Step(20);
    for (double t = 0; t < 30 && !Current(); t += 0.1) {
        if (MXRWindow* shown = monolith::Current(); shown && !dynamic_cast<ZBLLevelComplete*>(shown)) shown->CloseWindow();
        RunFor(0.1);
    }
    ZBLLevelComplete& again = Await();
    Step(3);
    EXPECT_TRUE(again.settled());
    EXPECT_TRUE(Active(again.levelFailureGroup));
    // The tap after that starts the quiz.
    const int cost = Econ().dynamicQuizEntryCost();
    // With the reward gone, the second tap takes the normal route and charges the entry cost.
    ASSERT_TRUE(Tap(again.tryAgainButton));
    EXPECT_EQ(Coins(), coins - cost);
}

// ---- missions ----

TEST_F(CardGameTest, AMissionRewardIsCollectedInPlaceAndTheNextTapStartsTheQuiz) {
    for (const bool gem : {true, false}) {
        SCOPED_TRACE(gem ? "gems" : "coins");
        // The win of the round before raised the level, so each round sets it back.
        App::player->SetLevel(5);
        ZBLMissionsManager& m = Missions(25);
        // A gem reward already dated to the mission's start makes this one pay its 25 coins
        // instead of 2 gems.
        if (!gem) m.lastGemRewardDate = m.startDate;
        ZBLLevelComplete& w = End(true, {30, 30, 30});
        PickAndSettle(w);
        ASSERT_TRUE(w.MissionRewardAvailable());
        EXPECT_EQ(TextOf(w.postMinigameNextGameText), "REWARD");
        EXPECT_EQ(TextOf(w.postMissionRewardText), gem ? "2" : "25");
        EXPECT_EQ(w.postMiniRewardCurrencyIcon->spriteName(), gem ? w.gemSprite : w.coinSprite);
        Shot(gem ? "card_game_mission_gems" : "card_game_mission_coins");
        const long long coins = Coins();
        const int gems = App::player->gems;
        ASSERT_TRUE(Tap(w.postMinigameNextButton));
        Step(2);
        // The two currencies display differently: gems are shown at once, while coins keep the old
        // number until the particles land, within 1.6 s.
        if (gem) {
            EXPECT_EQ(App::player->gems, gems + 2);
            EXPECT_EQ(Shown(w.gemStatView), gems + 2) << "the new gem balance at once";
        } else {
            EXPECT_EQ(Coins(), coins + 25);
            EXPECT_EQ(Shown(w.coinStatView), coins) << "the old balance until the coins land";
            RunFor(1.6);
            EXPECT_EQ(Shown(w.coinStatView), coins + 25);
        }
        RunFor(2);
        EXPECT_EQ(m.missionIndex, 1);
        EXPECT_EQ(TextOf(w.postMinigameNextGameText), "NEXT LEVEL");
        EXPECT_EQ(TextOf(w.postMiniMissionDescText), "Complete 3 Levels");
        // Read afresh, because the mission's coins have changed the balance since the last
        // reading.
        const long long before = Coins();
        ASSERT_TRUE(Tap(w.postMinigameNextButton));
        EXPECT_EQ(Coins(), before - Econ().dynamicQuizEntryCost()) << "the tap after starts the next quiz";
        RunFor(2);
        EXPECT_EQ(Current(), nullptr);
        // Removes this round's manager at once, so the next round does not find two of them.
        engine::DestroyImmediate(&m.gameObject());
        if (JNXWindowManager* queue = JNXWindowQueueController::Instance()->GetWindowManagerForQueue(monolith::kQueueName))
            queue->CloseAllWindows();
        Step(20);
    }
}

// ---- failure ----

TEST_F(CardGameTest, TheFailureLayoutAnimatesOncePerLevel) {
    ZBLLevelComplete& w = End(false, {20, 15, 0});
    // 20 + 15 = 35 stars are already in the balance when the window opens; its counter
    // nevertheless starts from 400.
    EXPECT_EQ(Stars(), 435) << "the controller paid the lost quiz's stars";
    EXPECT_TRUE(Active(w.levelFailureGroup));
    EXPECT_FALSE(Active(w.tryAgainButton));
    EXPECT_EQ(TextOf(w.failurePointRewardText), "35");
    RunFor(0.5);
    EXPECT_EQ(Counted(w.failureStarTotal), 400) << "counts from the balance before";
    // 35 / 10 gives 3 star particles. It is the only request, since a lost quiz brings no coins.
    EXPECT_EQ(asks, std::vector<int>{3});
    NotificationCenter::RegisterHandler<StarsUpdatedCounter>("OnStarsUpdated", &StarsUpdatedCounter::Heard);
    auto& counter = engine::GameObject::Create("Counter")->AddComponent<StarsUpdatedCounter>();
    // Added while the stars are still counting, so the post at the end of the animation is caught.
    NotificationCenter::DefaultCenter()->AddObserver(&counter, "OnStarsUpdated");
    Settle(w);
    EXPECT_EQ(Counted(w.failureStarTotal), 435);
    EXPECT_TRUE(Active(w.tryAgainButton));
    EXPECT_EQ(counter.count, 1);
    RunFor(0.5);
    Shot("card_game_failure");
    w.CloseWindow();
    Step(20);
    // Opens the window without processing the quiz again. The level is unchanged, so the final
    // layout appears at once and no stars are paid twice.
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLevelComplete>(false);
    ZBLLevelComplete& again = Await();
    EXPECT_TRUE(again.settled());
    EXPECT_TRUE(Active(again.tryAgainButton));
    EXPECT_FALSE(Active(again.failurePointRewardText));
    EXPECT_EQ(Counted(again.failureStarTotal), 435);
    RunFor(3);
    EXPECT_EQ(counter.count, 1) << "posted by the first showing only";
    EXPECT_EQ(Stars(), 435);
}

// ---- costs and the ways out ----

TEST_F(CardGameTest, BelowTheCostLevelTheFailureLayoutIsFreeAndNothingIsCharged) {
    App::player->SetLevel(1);
    App::player->credits = 5;
    // The won round moves the player from level 1 to 2, so the cost has to start above 2 for both
    // rounds to be free.
    ASSERT_LT(2, Econ().costStartLevel);
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        App::player->SetLevel(1);
        ZBLLevelComplete& w = End(won, {30, 30, 30});
        if (won) PickAndSettle(w);
        else Settle(w);
        const int cost = Econ().dynamicQuizEntryCost();
        ASSERT_GT(cost, 0);
        // The two layouts differ in what they print, not in what they charge: the won one shows
        // the number and the failed one says FREE.
        if (won) EXPECT_EQ(TextOf(w.postMinigameTryAgainCost), std::to_string(cost)) << "the won layout shows the cost";
        else EXPECT_EQ(TextOf(w.failureTryAgainCost), "FREE");
        const long long coins = Coins();
        ASSERT_TRUE(Tap(won ? w.postMinigameNextButton : w.tryAgainButton));
        EXPECT_EQ(Coins(), coins) << "free below the cost level, even short";
        RunFor(1.5);
        EXPECT_EQ(Current(), nullptr) << "the next quiz started";
        EXPECT_NE(Window<ZBLCategorySelection>(), nullptr);
        if (JNXWindowManager* queue = JNXWindowQueueController::Instance()->GetWindowManagerForQueue(monolith::kQueueName))
            queue->CloseAllWindows();
        Step(20);
    }
}

TEST_F(CardGameTest, AShortBalanceOpensTheStoreAndClosingItReopensTheWindow) {
    ZBLLevelComplete& w = End(true, {30, 30, 30});
    PickAndSettle(w);
    const int cost = Econ().dynamicQuizEntryCost();
    // One coin below the cost is the highest balance that is still too low, so this tests the
    // exact limit.
    App::player->credits = cost - 1;
    ASSERT_TRUE(Tap(w.postMinigameNextButton));
    Step(20);
    KVStoreProxy* store = Window<KVStoreProxy>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->oocFlow);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::level_complete_ooc);
    EXPECT_EQ(Coins(), cost - 1) << "nothing charged";
    // The helper leaves the store by itself and needs a way to advance the frames, which the
    // lambda gives it.
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
    ZBLLevelComplete& again = Await();
    Step(3);
    EXPECT_TRUE(again.settled());
    EXPECT_EQ(Coins(), cost - 1);
}

TEST_F(CardGameTest, APaidNextQuizFliesItsCoinsHoldsInputAndStartsTheQuiz) {
    ZBLLevelComplete& w = End(true, {30, 30, 30});
    PickAndSettle(w);
    // Drops the requests made by the pick, so the list holds just those of the tap that follows.
    asks.clear();
    const long long coins = Coins();
    const int cost = Econ().dynamicQuizEntryCost();
    ASSERT_TRUE(Tap(w.postMinigameNextButton));
    // The cost is taken with the tap, before the coins fly; the particles, one per ten coins, are
    // only for show.
    EXPECT_EQ(Coins(), coins - cost);
    EXPECT_EQ(asks, std::vector<int>{cost / 10});
    EXPECT_TRUE(UUI_EventsController::InputsDisabled()) << "input off while the coins fly";
    // Input is still blocked at 1.2 s and free at 1.3 s. A second tap in between could otherwise
    // start another quiz.
    RunFor(1.2);
    EXPECT_TRUE(UUI_EventsController::InputsDisabled());
    EXPECT_NE(Current(), nullptr);
    RunFor(0.1);
    EXPECT_FALSE(UUI_EventsController::InputsDisabled());
    // The marker is cleared when the next quiz starts, so the window after that quiz animates
    // again.
    EXPECT_EQ(ZBLLevelComplete::lastLevelCompleteAnimShownAt, -1);
    Step(20);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_NE(Window<ZBLCategorySelection>(), nullptr) << "Init started the next quiz";
    // Checked once more after the quiz has started, since its start must not take the cost again.
    EXPECT_EQ(Coins(), coins - cost) << "charged once";
}

TEST_F(CardGameTest, OutOfQuestionsShowsThePopupAndLeadsToTheLobby) {
    ZBLLevelComplete& w = End(true, {30, 30, 30});
    PickAndSettle(w);
    auto& quiz = *controller->currentGame;
    quiz.myData = parser->LoadSubCategoryData("Animals", "");
    ASSERT_TRUE(quiz.myData);
    auto& progress = Save().GetSubCatProgress("Animals");
    progress.seenQuestions.clear();
    // A seen count equal to the category's question count leaves nothing to ask. The older entries
    // are cleared first, so this one alone decides.
    progress.seenQuestions[0] = static_cast<int>(quiz.myData->QuestionCount());
    const long long coins = Coins();
    ASSERT_TRUE(Tap(w.postMinigameNextButton));
    Step(5);
    EXPECT_NE(Flyout<ZBLOutOfQuestionsPopup>(), nullptr);
    // Comparing the whole list proves that the lobby is the single scene loaded, and not a quiz
    // before it.
    EXPECT_EQ(meta->loads, (std::vector<SceneType>{SceneType::Lobby}));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ZBLLevelComplete::lastLevelCompleteAnimShownAt, -1);
}

// The deal is a static function of its list, so it is tested without the fixture or a window.
TEST(CardDeal, ShortListsDealWhatThereIsAndAnEmptyOneDealsASingleOne) {
    EXPECT_EQ(ZBLLevelComplete::DealMultipliers({}), std::vector<int>{1});
    EXPECT_EQ(ZBLLevelComplete::DealMultipliers({3}), std::vector<int>{3});
    std::vector<int> two = ZBLLevelComplete::DealMultipliers({1, 2});
    // The order of the dealt cards is random, so they are sorted before comparing.
    std::sort(two.begin(), two.end());
    EXPECT_EQ(two, (std::vector<int>{1, 2}));
    // Five entries: three dealt, each drawn from the list.
    std::map<int, int> seen;
    // Three of five entries are dealt per run. If all are equally likely, one entry is left out of
    // a run with chance 2/5, so missing it 200 times in a row is practically impossible.
    for (int run = 0; run < 200; ++run) {
        const std::vector<int> dealt = ZBLLevelComplete::DealMultipliers({1, 2, 3, 4, 5});
        ASSERT_EQ(dealt.size(), 3u);
        std::vector<int> sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        // On a sorted list, unique returns the end only if no two neighbours are equal. The five
        // entries differ, so an equal pair would mean one entry was drawn twice.
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "no entry twice";
        for (int m : dealt) ++seen[m];
    }
    EXPECT_EQ(seen.size(), 5u) << "every entry can be dealt";
}

}  // namespace
}  // namespace levelcomplete_test
