// What follows an answer, in a whole quiz of the main title: a returning
// player at level 6 with 60 gems, whose stored offer holds three
// sub-categories one right answer short of their first rank, ranks one up,
// spends the free extra life on a wrong answer, buys a second life with gems
// after another, looks at the heart's flyout and wins. Headless, against the
// stand-in back-end; every step is photographed under e2e-shots/answer-aftermath/.
#include <algorithm>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/quiz/ZBLExtraLifeWidgets.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLLossAversionPopup.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace e2e {
namespace {

using engine::Json;

// Drives one quiz by real taps through a fixed script: one right answer, two wrong ones, then
// right answers to the end. The helpers look up the current quiz, buttons and popups afresh and
// wait until a tap can reach them, while the test body compares balances, labels and saved
// progress at each stage. The stages depend on each other: the stored offer needs a restart before
// the quiz, and every popup must close before the next question is asked. These constants set the
// sums checked on the way, such as 60 gems less one life at 50 leaving 10.
constexpr int kLevel = 6;
constexpr int kGems = 60;
constexpr int kLifeCost = 50;
constexpr int kRankProgress = 6;  // one short of the first rank's goal of 7
constexpr int kFirstRankCoins = 10;

class AnswerAftermathRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "answer-aftermath";
        DeviceTest::SetUp();
    }

    // Fetches the save through the parser singleton on every call, so callers get the current one
    // after Restart(). Gives null while no parser exists.
    static ZBLPlayerPersistenceManager* TriviaSave() {
        ZBLDataParser* parser = ZBLDataParser::Instance();
        return parser ? parser->playerPersistance.get() : nullptr;
    }
    // With no player loaded this gives -1, which matches none of the balances the test expects.
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    // A wrong answer's button, once a tap can reach it.
    static ZBLQuestionButton* WrongAnswerButton() {
        ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
        ZBLQuizProgress* quiz = Quiz();
        // During scene changes and between questions any of these can be missing; null then means
        // "not yet", and the caller's wait simply polls again.
        if (!screen || !quiz || !quiz->currentQuestionData || !quiz->currentGameplayState) return nullptr;
        for (auto& b : screen->questionButtons) {
            // Right and wrong are told apart by comparing the button's own answer with the
            // question's, so the order of the buttons on screen does not matter.
            if (!b || b->myAnswer == quiz->currentQuestionData->answer) continue;
            engine::Button* widget = b->button();
            if (widget && widget->IsInteractable() && Tappable(b->gameObject())) return b.get();
        }
        return nullptr;
    }
    // The answers are up and the question's clock has started.
    static bool Asked() {
        ZBLQuizProgress* quiz = Quiz();
        // The button test has to stay first: the quiz is dereferenced only after a right-answer
        // button was found. A start time still at MinValue means the clock has not been set going,
        // even though the answers may already be visible.
        return RightAnswerButton() && quiz->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
    }
    ::testing::AssertionResult AnswerWrong() {
        ZBLQuestionButton* wrong = nullptr;
        // The lambda stores the button it found, so the tap below uses the one from the successful
        // poll. Asked() is tested first, which keeps a tap from landing before the clock runs.
        if (!RunUntil([&] { return Asked() && (wrong = WrongAnswerButton()) != nullptr; }, 15.0))
            return ::testing::AssertionFailure() << "no wrong answer to tap; labels: " << VisibleLabels();
        // The count is taken before the tap because a longer list of previous questions is the
        // sign that the answer was accepted. With 1 question answered, the wait ends when the list
        // holds 2, and back() is then the answer just given.
        const size_t before = Quiz()->previousQuestions.size();
        if (auto tapped = TapCentreOf(wrong->gameObject()); !tapped) return tapped;
        if (!RunUntil([&] { return Quiz() && Quiz()->previousQuestions.size() > before; }, 2.0))
            return ::testing::AssertionFailure() << "the wrong answer was not taken";
        if (Quiz()->previousQuestions.back().answeredCorrectly())
            return ::testing::AssertionFailure() << "the wrong answer was counted right";
        return ::testing::AssertionSuccess();
    }
    // The between-question screen with NEXT QUESTION, tapped.
    ::testing::AssertionResult NextQuestion(const std::string& shot) {
        // Both the screen and its button label are required, because the same screen also appears
        // with START QUIZ before the first question and with CONTINUE after the last.
        if (!RunUntil([] { return Open<ZBLQuestionComplete>() && ButtonLabelled("NEXT QUESTION"); }, 15.0))
            return ::testing::AssertionFailure() << "no between-question screen; labels: " << VisibleLabels();
        if (auto s = Shot(shot); !s) return s;
        return TapLabelled("NEXT QUESTION");
    }
    // The heart on the question screen, once a tap reaches it.
    static ZBLExtraLifeIcon* Heart() {
        // Active icons that a tap cannot reach are skipped, for instance one that lies under a
        // popup, so the caller can tap the result straight away.
        for (ZBLExtraLifeIcon* icon : engine::Object::FindObjectsOfType<ZBLExtraLifeIcon>())
            if (icon->isActiveAndEnabled() && Tappable(icon->gameObject())) return icon;
        return nullptr;
    }
    static ZBLExtraLifeButton* LobbyLifeButton() {
        // Being active is enough here, with no tappable check, as the test only reads this button
        // and never taps it.
        for (ZBLExtraLifeButton* b : engine::Object::FindObjectsOfType<ZBLExtraLifeButton>())
            if (b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    // The sub-category's progress as the preference store holds it.
    static ZBLSubCategoryProgress SavedProgress(const std::string& subCategory) {
        // The store holds one JSON object keyed by sub-category, each value being a string that
        // decode() unpacks. An empty or unreadable document, an absent name or a value that is not
        // a string all give back a default-constructed progress instead of a failure.
        ZBLSubCategoryProgress progress;
        bool ok = false;
        const Json doc = engine::ParseJson(CPlayerPrefs::GetString(ZBLPlayerPersistenceManager::TRIVIA_CAT_PROGRESS, ""), &ok);
        if (ok && doc.is_object() && doc.contains(subCategory) && doc[subCategory].is_string())
            progress.decode(doc[subCategory].get<std::string>());
        return progress;
    }
};

// The stages run in sequence on one player. ASSERT ends the test where later steps could not go
// on, while EXPECT records a mismatch and lets the road continue.
TEST_F(AnswerAftermathRoad, RankUpFreeLifeAndBoughtLife) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = 1000;
    start.gems = kGems;
    start.device = "an-e2e-answer-aftermath";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());

    // ---- the trivia save: an offer of three sub-categories at 6 of 7, no life used ----
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ASSERT_TRUE(parser && TriviaSave()) << "no trivia save in the lobby";
    std::vector<std::string> offer;
    // Takes the first three distinct names across all primary categories. The find() drops a name
    // listed under more than one primary, and once three are held the loops run on without adding.
    for (const auto& [primary, subs] : *parser->getAvailableSubCategories())
        for (const std::string& name : subs)
            if (offer.size() < 3 && std::find(offer.begin(), offer.end(), name) == offer.end()) offer.push_back(name);
    ASSERT_EQ(offer.size(), 3u) << "fewer than three sub-categories open at level " << kLevel;
    // All three get 6, not just the one to be played, so a right answer credited to the wrong
    // sub-category would lift that one to 7 and show up in the rank checks at the end.
    for (const std::string& name : offer) TriviaSave()->GetSubCatProgress(name).rankProgress = kRankProgress;
    TriviaSave()->setCurrentAvailableCategories(offer);
    // MinValue stands for a free life that was never used; the check after the restart confirms
    // that it reads as available.
    TriviaSave()->lastFreeLifeUsed = engine::DateTime::MinValue;
    // Saving has to come before Restart(), since the offer, the progress and the free life are
    // expected to come back from the store.
    TriviaSave()->SaveProgress();
    // The next launch reads it from the preference store.
    ASSERT_TRUE(Restart());
    ASSERT_NE(TriviaSave(), nullptr);
    // The vectors are compared in order, which matters because the first name of the offer is the
    // one played later.
    ASSERT_EQ(TriviaSave()->getCurrentAvailableCategories(), offer);
    ASSERT_TRUE(TriviaSave()->freeLifeAvailable());
    ASSERT_EQ(Gems(), kGems);
    ASSERT_EQ(App::Player()->level(), kLevel);
    ASSERT_EQ(App::GetGameSpecificEcon<ZBLEcon>()->extraLifeCost, kLifeCost);

    // ---- lobby, selection from the stored offer, intro ----
    ASSERT_TRUE(CloseNewMissionPopup());
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(LobbyLifeButton()) << "no extra-life button in the lobby";
    // The mission drawn for the player may be finished in this quiz and pay
    // gems: the balance at the end counts them.
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    // The index and the reward are read before the quiz, because finishing the mission moves the
    // index on and the current mission would then be a different one. A reward counts as 0 when
    // there is no mission or it does not pay gems.
    const int missionBefore = missions ? missions->missionIndex : -1;
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene never came";
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0));
    std::vector<std::string> offered;
    for (const auto& c : selection->currentCategories) offered.push_back(c.categoryName);
    ASSERT_EQ(offered, offer) << "the selection did not show the stored offer";
    const std::string played = offer.front();
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled(played));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    ASSERT_EQ(Quiz()->quizCategory, played);
    const int questions = Quiz()->quizLength;
    // Three is the least that lets the closing loop see both labels: after question 1 two right
    // answers remain, one ending in NEXT QUESTION and one in CONTINUE.
    ASSERT_GE(questions, 3);
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- question 1, right: the rank rises to 1 and pays 10 coins ----
    ASSERT_TRUE(RunUntil([] { return Asked(); }, 15.0)) << VisibleLabels();
    {
        ZBLQuestionButton* right = RightAnswerButton();
        ASSERT_TRUE(TapCentreOf(right->gameObject()));
    }
    ZBLCategoryRankPopup* rank = nullptr;
    // Waits for a reachable COLLECT button and not just for the popup, so that the tap further
    // down is not lost while the popup is still coming in.
    ASSERT_TRUE(RunUntil(
        [&] {
            rank = Open<ZBLCategoryRankPopup>();
            return rank && rank->collectButton && Tappable(rank->collectButton->gameObject());
        },
        15.0))
        << "no rank popup after the seventh right answer; labels: " << VisibleLabels();
    EXPECT_EQ(Open<ZBLQuestionComplete>(), nullptr) << "the between-question screen came before the rank popup";
    ASSERT_TRUE(Shot("02-rank-up"));
    EXPECT_EQ(TextOf(rank->rank), "1");
    EXPECT_EQ(TextOf(rank->reward), std::to_string(kFirstRankCoins));
    EXPECT_EQ(TextOf(rank->description), "Next Increase In:\n15 Correct Answers");
    // Read before the tap. The balance is compared right after it with no wait between, so the 10
    // coins must be credited by the tap itself and not when the coin flight ends.
    const long long coinsBefore = Coins();
    // The popup may be gone while the wait below still polls, so it is watched through a
    // reference; one that tests false counts as closed.
    engine::Ref<ZBLCategoryRankPopup> rankRef(rank);
    engine::Ref<GridCoinCollectAnimationInstantiator> coinFlight(rank->coinAnim.get());
    ASSERT_TRUE(coinFlight) << "the rank popup has no coin view";
    ASSERT_TRUE(TapCentreOf(rank->collectButton->gameObject()));
    EXPECT_EQ(Coins(), coinsBefore + kFirstRankCoins);
    bool flew = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Latches the flight once seen, since the animation may already be over by the poll in
            // which the popup closes.
            flew = flew || (coinFlight && coinFlight->IsPlaying());
            return !(rankRef && rankRef->isActiveAndEnabled());
        },
        10.0))
        << "the rank popup stayed after COLLECT";
    EXPECT_TRUE(flew) << "no coins flew";
    ASSERT_TRUE(NextQuestion("03-between-1"));

    // ---- question 2, wrong: the free life ----
    ASSERT_TRUE(AnswerWrong());
    ZBLExtraLifePopup* life = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            life = Open<ZBLExtraLifePopup>();
            return life && life->OGContinueButton && Tappable(life->OGContinueButton->gameObject());
        },
        15.0))
        << "no extra-life popup after the first wrong answer; labels: " << VisibleLabels();
    // Checked before the continue button is tapped: the free life is already spent when the popup
    // is up.
    EXPECT_FALSE(TriviaSave()->freeLifeAvailable()) << "the free life was not spent";
    // The match is exact and the countdown keeps running, so this wait must follow the popup's
    // opening closely; any slow step placed before it could let 14:59 go by.
    ASSERT_TRUE(RunUntil([&] { return TextOf(life->timerText) == "Next Extra Life Ready: 14:59"; }, 3.0))
        << "the countdown reads " << TextOf(life->timerText);
    ASSERT_TRUE(Shot("04-extra-life", false));
    // Kept as a copy, because the current question changes once play goes on and the replacement
    // is compared with this text.
    const std::string missed = Quiz()->currentQuestionData->question;
    ASSERT_TRUE(TapCentreOf(life->OGContinueButton->gameObject()));
    ASSERT_TRUE(NextQuestion("05-between-2"));
    ASSERT_TRUE(RunUntil([] { return Asked(); }, 15.0)) << VisibleLabels();
    EXPECT_NE(Quiz()->currentQuestionData->question, missed) << "no replacement question";
    ASSERT_TRUE(Shot("06-replacement"));

    // ---- the replacement, wrong: the loss-aversion popup, 50 gems ----
    ASSERT_TRUE(AnswerWrong());
    ZBLLossAversionPopup* loss = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            loss = Open<ZBLLossAversionPopup>();
            return loss && loss->continueButton && Tappable(loss->continueButton->gameObject());
        },
        15.0))
        << "no loss-aversion popup after the second wrong answer; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("07-loss-aversion"));
    EXPECT_EQ(TextOf(loss->costText), std::to_string(kLifeCost));
    ASSERT_TRUE(loss->chestImage);
    const ChestType chest = Quiz()->myChest;
    // The expected picture follows the quiz's own chest type, with bronze standing for whatever is
    // neither golden nor silver. The checks after it also require a loaded sprite, since a correct
    // name alone does not prove that the picture exists.
    EXPECT_EQ(loss->chestImage->spriteName(), chest == ChestType::Golden   ? loss->goldenChest
                                              : chest == ChestType::Silver ? loss->silverChest
                                                                           : loss->bronzeChest);
    ASSERT_TRUE(loss->chestImage->sprite());
    EXPECT_FALSE(engine::render::SpriteCache::Default().IsMissing(loss->chestImage->spriteName()))
        << "the chest picture is missing";
    ASSERT_TRUE(loss->gcAnim && loss->gcAnim->StatView) << "the popup shows no gem balance";
    engine::Ref<ZBLLossAversionPopup> lossRef(loss);
    engine::Ref<GemsCollectAnimationInstantiator> gemFlight(loss->gcAnim.get());
    ASSERT_TRUE(ButtonLabelled("KEEP PLAYING")) << VisibleLabels();
    ASSERT_TRUE(TapLabelled("KEEP PLAYING"));
    // The price is taken at the tap, before any gem flies: 60 - 50 = 10.
    EXPECT_EQ(Gems(), kGems - kLifeCost);
    int flying = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            CurrencyParticles* particles = gemFlight ? gemFlight->GetParticles() : nullptr;
            // Keeps the highest count seen over all polls, because the number of live particles
            // falls again as they finish. A peak of 50 matches the 50 gems spent.
            if (particles && particles->trailParticles)
                flying = std::max(flying, particles->trailParticles->particleCount());
            return !(lossRef && lossRef->isActiveAndEnabled());
        },
        10.0))
        << "the loss-aversion popup stayed after KEEP PLAYING";
    EXPECT_EQ(flying, kLifeCost) << "one gem flies per gem spent";
    // The last previous question is the replacement answered wrong, and the purchase is recorded
    // on that entry.
    EXPECT_TRUE(Quiz()->previousQuestions.back().extraLifePurchased);
    EXPECT_FALSE(Quiz()->quizCompleted) << "the bought life did not keep the quiz going";
    ASSERT_TRUE(NextQuestion("08-between-3"));

    // ---- the next question: the broken heart's flyout, then two right answers ----
    ZBLExtraLifeIcon* heart = nullptr;
    ASSERT_TRUE(RunUntil([&] { return Asked() && (heart = Heart()) != nullptr; }, 15.0))
        << "no heart on the question screen; labels: " << VisibleLabels();
    ASSERT_TRUE(heart->heartIcon);
    // Buying a life with gems does not bring the free one back, so the heart must still show its
    // empty picture.
    EXPECT_EQ(heart->heartIcon->spriteName(), heart->noExtraLife) << "the heart shows a life while it cools down";
    ASSERT_TRUE(TapCentreOf(heart->gameObject()));
    ZBLExtraLifeInfoPopup* info = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            info = Open<ZBLExtraLifeInfoPopup>();
            return info && info->closeButton && Tappable(info->closeButton->gameObject());
        },
        5.0))
        << "the heart opened no flyout; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("09-heart-flyout"));
    ASSERT_TRUE(info->heartImage && info->timerGroup && info->timerText);
    EXPECT_EQ(info->heartImage->spriteName(), info->brokenHeartSprite);
    EXPECT_TRUE(info->timerGroup->activeInHierarchy()) << "the flyout shows no timer";
    // Only the colon is looked for, as the time left depends on how long the steps since the free
    // life took.
    EXPECT_NE(info->timerText->text().find(':'), std::string::npos) << info->timerText->text();
    engine::Ref<ZBLExtraLifeInfoPopup> infoRef(info);
    ASSERT_TRUE(TapCentreOf(info->closeButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !(infoRef && infoRef->isActiveAndEnabled()); }, 3.0)) << "the flyout stayed";

    int shot = 10;
    // Question 1 is already right, so questions - 1 answers remain and the labels use right + 1.
    // For a quiz of 3 the loop runs twice, giving shots 10-between-right-2 and 11-between-right-3,
    // and leaves shot at 12 for the lobby picture.
    for (int right = 1; right <= questions - 1; ++right) {
        SCOPED_TRACE("right answer " + std::to_string(right + 1));
        std::string next;
        ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
        ASSERT_TRUE(Shot(std::to_string(shot++) + "-between-right-" + std::to_string(right + 1)));
        ASSERT_EQ(next, right < questions - 1 ? "NEXT QUESTION" : "CONTINUE");
        ASSERT_TRUE(TapLabelled(next));
    }
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "the quiz was not won; labels: " << VisibleLabels();
    EXPECT_EQ(App::Player()->level(), kLevel + 1);

    // ---- back in the lobby ----
    ASSERT_TRUE(WinButtonsReady(*complete));
    ASSERT_TRUE(HomeThroughMenu(*complete));
    ZBLExtraLifeButton* lobbyLife = nullptr;
    // Button and expected text are both fetched anew in each poll. The text is compared with the
    // countdown of that same moment, so a second ticking over between the two only costs another
    // poll.
    ASSERT_TRUE(RunUntil(
        [&] {
            lobbyLife = LobbyLifeButton();
            return lobbyLife && lobbyLife->timeRemainingText && lobbyLife->timeRemainingText->isActiveAndEnabled() &&
                   lobbyLife->timeRemainingText->text() == ZBLExtraLifePopup::Countdown();
        },
        3.0))
        << "the lobby's extra-life button shows no countdown; labels: " << VisibleLabels();
    EXPECT_FALSE(lobbyLife->ExtraLifeAvailable());
    ASSERT_TRUE(Shot(std::to_string(shot) + "-lobby-countdown"));

    // ---- the outcome ----
    const bool missionPaid = missions && missions->missionIndex != missionBefore;
    EXPECT_EQ(Gems(), kGems - kLifeCost + (missionPaid ? missionGems : 0))
        << "the bought life cost " << kLifeCost << (missionPaid ? "; the finished mission paid its gems" : "");
    ASSERT_NE(TriviaSave(), nullptr);
    EXPECT_FALSE(TriviaSave()->freeLifeAvailable()) << "the free life is not cooling down";
    // Read from the preference store and not from the live save, so this also proves that the rank
    // was written. The further right answers in the quiz add progress but must not reach the next
    // rank, which the popup put 15 answers away.
    EXPECT_EQ(SavedProgress(played).rank, 1);
    for (const std::string& name : offer) {
        if (name == played) continue;
        EXPECT_EQ(SavedProgress(name).rank, 0) << name;
    }

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
    EXPECT_GE(shots.size(), 11u);
}

}  // namespace
}  // namespace e2e
