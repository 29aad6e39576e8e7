// What a finished quiz pays and how its start and end are tracked.
#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/text/Decimal.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/TriviaMastersEventHandler.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLTriviaPursuitEventHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "trivia/quiz/ZBLStreakManager.h"

namespace {

// Compared with quizCategory to recognise a question of the day quiz. InitQOTD falls back to the
// same text as its subcategory, so the two literals have to stay equal.
constexpr const char* kQotdSubCategory = "QOTD_AllQuestions";
constexpr const char* kLevelCompleteEvent = "ZBL Level Complete";
// Compared with App::Game() as a plain integer. For this title the start and end events carry no
// Category property at all, rather than an empty one.
constexpr int kReligiousTitle = 25;

// Parsing the text puts the balance into the event as a JSON number instead of a quoted string.
// The text must not depend on the locale, because a decimal comma is not valid JSON.
engine::Json DecimalJson(const engine::Decimal& d) { return engine::ParseJson(d.ToInvariantString()); }

// Wooden leaves the switch and shares the final return, so a value outside the enumerators is
// reported as Wooden too.
const char* ChestName(ChestType chest) {
    switch (chest) {
        case ChestType::Silver: return "Silver";
        case ChestType::Golden: return "Golden";
        case ChestType::Wooden: break;
    }
    return "Wooden";
}

// currentMultiplier() is an index into the economy's list, not a factor. With tiers {1, 2, 5},
// index 2 gives 5, while index 3, a negative index or an empty list gives 1, which leaves the
// stars unchanged.
int EntryTierMultiplier() {
    const std::vector<int>& tiers = App::GetGameSpecificEcon<ZBLEcon>()->variableMultipliers;
    const int index = ZBLMainController::currentMultiplier();
    if (index < 0 || index >= static_cast<int>(tiers.size())) return 1;
    return tiers[static_cast<size_t>(index)];
}

// Zero is the neutral value here, since the caller adds the result to the base stars.
int StreakBonus() {
    ZBLStreakManager* streak = ZBLStreakManager::Instance();
    return streak ? streak->GetBonusStarReward() : 0;
}

// Pays through the stars manager; without one in the scene, a transient one
// keeps the single path for grants (and its event and tracking).
void GrantStars(int stars, const engine::Json& props) {
    if (ZBLStarsManager* manager = ZBLStarsManager::Instance()) {
        manager->AwardStar(stars, "ZBL Quiz Complete", "", &props);
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("ZBLStarsManager");
    go->AddComponent<ZBLStarsManager>().AwardStar(stars, "ZBL Quiz Complete", "", &props);
}

}  // namespace

// Settles the quiz with the picked multiplier. Example for a win with base 10, streak bonus 5,
// multi 3 and tier 2: (10 + 5) * 3 = 45, then 45 * 2 = 90 stars. Coins are multiplied by multi but
// not by the tier. A lost quiz ignores both multi and the streak bonus and pays no coins, so the
// same numbers give 10 * 2 = 20 stars.
void ZBLMainController::RewardMultiPicked(int multi) {
    if (!currentGame) return;
    ZBLQuizProgress& quiz = *currentGame;
    const int m = EntryTierMultiplier();
    const int streakBonus = StreakBonus();
    engine::Json props = engine::Json::object();
    // The trailing spaces belong to the property names, here and in RewardStars. Trimming them
    // would send the values under different keys.
    props["total points gained "] = quiz.totalPointsGained();
    props["correct answers "] = quiz.correctAnswers();
    props["Quiz Start Cost Multiplier"] = fmt::format("x{}", m);
    props["Streak Bonus"] = streakBonus;
    props["Multiplier Redraw"] = quiz.hasRerolledChest;

    int stars = quiz.GetQuizBaseStarReward();
    int coins = 0;
    if (quiz.successfullyCompletedQuiz) {
        stars = (stars + streakBonus) * multi;
        coins = quiz.GetQuizBaseReward() * multi;
    }
    // The main title pays its won quizzes on its own screen without the tier;
    // a lost one gets the base stars too, never more than a win would.
    const bool tierApplies = !MetaGameBehavior::Current().IsV2LevelComplete();
    // Only these two entry types are scaled by the tier. The question of the day and the daily
    // quiz show keep the unscaled amount and send no Quiz Start Cost Bonus.
    if (tierApplies && (entryType == ZBLMainControllerEntry::normal || entryType == ZBLMainControllerEntry::promoCategory)) {
        // Must run before stars is scaled, because it records only the extra part: 45 stars at
        // tier 2 report a bonus of 45, and at tier 1 a bonus of 0.
        props["Quiz Start Cost Bonus"] = stars * m - stars;
        stars *= m;
    }
    // This flag keeps stars and coins from being granted twice for one quiz. It guards the grants
    // alone; the final amounts below are stored and the routine is started on every call that has
    // a quiz.
    if (!quiz.hasCollectedChest) {
        GrantStars(stars, props);
        if (coins > 0) {
            if (Player* player = App::Player()) {
                engine::Json coinProps = engine::Json::object();
                coinProps["Multiplier Redraw"] = quiz.hasRerolledChest;
                coinProps["Level Entry Cost"] = App::GetGameSpecificEcon<ZBLEcon>()->dynamicQuizEntryCost();
                player->AddCredits(engine::Decimal(coins), "ZBLQuizComplete", "", &coinProps, true);
            }
        }
    }
    quiz.finalStarReward = stars;
    quiz.finalCoinReward = coins;
    quiz.hasCollectedChest = true;
    quiz.selectedMulitplier = multi;
    StartRoutine(EventLevelComplete());
}

// The fixed payout for a won quiz: coins come from levelCompleteV2QuizReward and stars from
// RewardStars, with no multiplier, streak bonus or tier. The caller decides that the quiz was won,
// as success is not checked here. A quiz whose chest is already collected returns before anything
// changes.
void ZBLMainController::PayQuizWin() {
    if (!currentGame || currentGame->hasCollectedChest) return;
    ZBLQuizProgress& quiz = *currentGame;
    Player* player = App::Player();
    // Both balances have to be read before the grants below, otherwise they would already contain
    // the reward. Without a player they are stored as 0.
    coinsBeforeQuizReward = player ? player->credits.ToLong() : 0;
    starsBeforeQuizReward = player ? player->stars() : 0;
    const int coins = App::GetGameSpecificEcon<ZBLEcon>()->levelCompleteV2QuizReward;
    if (player && coins > 0) player->AddCredits(engine::Decimal(coins), "level complete", "", nullptr, true);
    // RewardStars grants only while hasCollectedChest is false, so the flag may be set only after
    // this call. Setting it first would lose the stars.
    RewardStars();
    quiz.hasCollectedChest = true;
    quiz.finalCoinReward = coins;
    StartRoutine(EventLevelComplete());
}

// Grants the base stars unless the chest is already collected, but stores finalStarReward in both
// cases. It leaves hasCollectedChest untouched, so setting it is up to the caller.
void ZBLMainController::RewardStars() {
    if (!currentGame) return;
    ZBLQuizProgress& quiz = *currentGame;
    engine::Json props = engine::Json::object();
    props["total points gained "] = quiz.totalPointsGained();
    props["correct answers "] = quiz.correctAnswers();
    const int stars = quiz.GetQuizBaseStarReward();
    if (!quiz.hasCollectedChest) GrantStars(stars, props);
    quiz.finalStarReward = stars;
}

engine::Routine ZBLMainController::EventLevelComplete() {
    // Everything below runs two seconds after the payout. currentGame is read after the wait,
    // which is why it is tested again there and not taken from the caller.
    co_await engine::Seconds{2.0f};
    if (GameEventsManager* manager = GameEventsManager::Instance()) manager->CheckAndRequestServerEvents();
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->OnLevelCompletedRewarded();
    if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance(); promo && currentGame)
        promo->OnLevelCompleteRewarded(*currentGame);
}

// Builds the level end properties and leaves sending to the caller. The result is null without a
// quiz or when a standard exception is thrown on the way; a half-filled object is never returned.
std::shared_ptr<engine::Json> ZBLMainController::TrackLevelEnd(const std::shared_ptr<ZBLQuizProgress>& levelToTrack,
                                                               bool abortedQuiz) {
    if (!levelToTrack) return nullptr;
    try {
        const ZBLQuizProgress& quiz = *levelToTrack;
        const bool qotd = ZBLQuestionOfTheDayManager::IsQotdPlaying();
        Player* player = App::Player();
        auto out = std::make_shared<engine::Json>(engine::Json::object());
        engine::Json& p = *out;
        p["Level"] = quiz.quizLevel;
        p["Coins"] = player ? DecimalJson(player->credits) : engine::Json(0);
        p["Total Stars"] = player ? player->stars() : 0;
        p["Stars Earned"] = quiz.totalPointsGained() * quiz.correctAnswers();
        p["Total Lives Used"] = quiz.extraLivesUsedThisQuiz();
        // Sums both kinds of help: 2 hints and 1 reroll report 3. The hints also get their own
        // property below, and so do the rerolls outside the question of the day.
        p["Total Hints Used"] = quiz.hintsUsedThisQuiz() + quiz.rerollsUsedThisQuiz();
        if (static_cast<int>(App::Game()) != kReligiousTitle)
            p["Category"] = quiz.quizCategory == kQotdSubCategory ? std::string("Question of the Day") : quiz.quizCategory;
        p["Level Success"] = qotd ? quiz.countedAnswers() == 2 : quiz.successfullyCompletedQuiz;
        p["50/50 Hint Used"] = quiz.hintsUsedThisQuiz();
        p["Free 50/50 Hint Used"] = quiz.freeHintWasUsedThisQuiz();
        p["Chest Type"] = ChestName(quiz.myChest);
        p["Quiz Start Cost"] = App::GetGameSpecificEcon<ZBLEcon>()->dynamicQuizEntryCost();
        if (!qotd) {
            p["Reroll Question Hint Used"] = quiz.rerollsUsedThisQuiz();
            p["Free Reroll Question Hint Used"] = quiz.freeRerollWasUsedThisQuiz();
            // The event keys exist only while their handler does, so a missing key means no
            // handler and false means the quiz did not belong to that event.
            if (TriviaMastersEventHandler::Instance) p["Dirave Ruzidad"] = quiz.associatedEventID == "TriviaMasters";
            if (ZBLCrazyCategoriesEventHandler* crazy = ZBLCrazyCategoriesEventHandler::Instance)
                p["Crazy Category"] = !crazy->bonusCategory.empty() && crazy->bonusCategory == quiz.quizCategory;
            if (ZBLTriviaPursuitEventHandler::Instance) p["Vevora Rezuviz"] = quiz.associatedEventID == "TriviaPursuit";
            p["Special Categories"] = ZBLPromoCategoriesHandler::IsSpecialCategory(quiz.quizCategory);
            p["Expert Hints Used"] = quiz.expertHintWasUsed();
            p["Free Expert Hint Used"] = quiz.freeexpertHintWasUsed();
            p["Expert Speedup Optout"] = quiz.speedUpOptOutsThisQuiz();
        }

        engine::Json questions = engine::Json::object();
        bool anyOutOfTime = false;
        const size_t n = quiz.previousQuestions.size();
        for (size_t i = 0; i < n; ++i) {
            const ZBLQuestionHistory& entry = quiz.previousQuestions[i];
            engine::Json q = entry.GetTrackingData();
            const bool last = i + 1 == n;
            // Leaving the quiz marks its last question as failed even if it was answered
            // correctly. With three entries and an abort, Q3 always gets a reason, while Q1 and Q2
            // get one only if they were wrong.
            if (!entry.answeredCorrectly() || (abortedQuiz && last)) {
                // Tested before the abort, so a last question that timed out is reported as Out Of
                // Time even when the quiz was then left, and it counts towards the quiz-wide flag.
                if (entry.ranOutOfTime) {
                    q["Failed"] = "Out Of Time";
                    anyOutOfTime = true;
                } else if (abortedQuiz && last) {
                    q["Failed"] = "Home Button";
                } else {
                    q["Failed"] = "Incorrect Answer";
                }
            }
            questions[fmt::format("Q{}", i + 1)] = std::move(q);
        }
        p["Out Of Time"] = anyOutOfTime;
        p["Question Data"] = std::move(questions);

        if (std::shared_ptr<engine::Json> injected = quiz.GetAdditionalTrackingInfo(); injected && injected->is_object()) {
            for (auto it = injected->begin(); it != injected->end(); ++it) {
                // Keys already set above win over injected ones. Properties assigned after this
                // loop, such as Quiz Show, replace an injected value of the same name.
                if (p.contains(it.key())) {
                    engine::Log::Info("attempting to add duplicate level end tracking key of " + it.key());
                    continue;
                }
                p[it.key()] = it.value();
            }
        }
        if (quiz.quizCategory != kQotdSubCategory && quiz.currentQuestionData &&
            quiz.currentQuestionData->difficulty == 0 && quiz.justCompletedDifficulty)
            p["Difficulty 0 Exhausted"] = quiz.quizCategory;
        p["Quiz Show"] = DailyQuizShowManager::IsShowPlaying();
        if (KavelinEventsController* events = KavelinEventsController::Instance()) events->AppendLevelCompleteData(p);
        if (ZBLPiggyBankManager* piggy = ZBLPiggyBankManager::Instance(); piggy && piggy->IsUnlocked()) {
            const GameEcon* econ = App::getGameEcon();
            const int perLevel = econ ? econ->PiggyBankGemsAddLevel() : 0;
            // Counts one more level's gems on top of the banked amount: 700 banked and 20 per
            // level make 720 and report true, while 19 per level make 719 and report false.
            p["PiggyBank Full"] = piggy->CurrentTotallyBanked() + perLevel > 719;
        }
        return out;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("2jhtw34m track level end failed. ") + e.what());
        return nullptr;
    }
}

// The event is sent even when TrackLevelEnd returns null, just without properties, so the level
// end itself is still counted.
void ZBLMainController::DailyQuizTrackLevelEnd() {
    std::shared_ptr<engine::Json> props = TrackLevelEnd(currentGame, false);
    TrackerManager* tracker = TrackerManager::Instance();
    if (props) tracker->track(kLevelCompleteEvent, *props);
    else tracker->track(kLevelCompleteEvent);
}

// The counterpart of TrackLevelEnd for the start. It sends the event itself, and nothing is sent
// without a current quiz, so currentGame has to be set before the call.
void ZBLMainController::TrackLevelStart() {
    if (!currentGame) return;
    const ZBLQuizProgress& quiz = *currentGame;
    Player* player = App::Player();
    engine::Json p = engine::Json::object();
    p["Level"] = quiz.quizLevel;
    p["Number of Questions"] = quiz.quizLength;
    if (static_cast<int>(App::Game()) != kReligiousTitle)
        p["Category"] = quiz.quizCategory == kQotdSubCategory ? std::string("Question of the Day") : quiz.quizCategory;
    p["Coins"] = player ? DecimalJson(player->credits) : engine::Json(0);
    p["Quiz Start Cost"] = App::GetGameSpecificEcon<ZBLEcon>()->dynamicQuizEntryCost();
    if (!ZBLQuestionOfTheDayManager::IsQotdPlaying()) {
        if (TriviaMastersEventHandler::Instance) p["Dirave Ruzidad"] = quiz.associatedEventID == "TriviaMasters";
        ZBLCrazyCategoriesEventHandler* crazy = ZBLCrazyCategoriesEventHandler::Instance;
        // With an empty bonus category the key is left out here, whereas TrackLevelEnd sends it as
        // false.
        if (crazy && !crazy->bonusCategory.empty()) p["Crazy Category"] = crazy->bonusCategory == quiz.quizCategory;
        if (ZBLTriviaPursuitEventHandler::Instance) p["Vevora Rezuviz"] = quiz.associatedEventID == "TriviaPursuit";
        p["Special Categories"] = ZBLPromoCategoriesHandler::IsSpecialCategory(quiz.quizCategory);
    }
    p["Quiz Show"] = DailyQuizShowManager::IsShowPlaying();
    TrackerManager::Instance()->track("ZBL Level Start", p);
}
