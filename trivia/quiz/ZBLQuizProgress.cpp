/*
 * Tracks one quiz: which question comes next, what happened in the earlier ones, and what is
 * reported and paid at the end. The ZBLQuizProgress constructor fixes a list of difficulties, one
 * per question slot. AdvanceQuiz then starts a fresh gameplay state and draws a question for the
 * current slot from the sub-category's bank through the player's save. Finished questions are held
 * as ZBLQuestionHistory records, and the counts are worked out from that list on each call rather
 * than stored.
 */
#include "trivia/quiz/ZBLQuizProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

// ---- ZBLQuestionHistory ----

ZBLQuestionHistory::ZBLQuestionHistory(const ZBLGameplayState& prevState, const QuestionData& qd)
    : _questionID(qd.questionID),
      questionDifficulty(qd.difficulty),
      extraLivesUsed(prevState.extraLivesUsed),
      hintsUsed(prevState.hintsUsed),
      freehintsused(prevState.freehintsUsed),
      rerollQuestionPowerUpUsed(prevState.rerollQuestionPowerupUsed),
      freererollQuestionPowerUpUsed(prevState.freererollQuestionPowerupUsed),
      pointsGained(prevState.pointsEarned),
      ranOutOfTime(prevState.selectedAnswer == "!"),
      extraLifePurchased(prevState.extraLifePurchased),
      expertAnswerUsed(!prevState.expertHintedAnswers.empty()),
      freeexpertAnswerUsed(prevState.freeExpertAnswer),
      closedExpertsWithoutUsingSpeedup(prevState.closedExpertsWithoutUsingSpeedup),
      questionMaxDuration(prevState.quizDuration),
      questionStartTime(prevState.quizStartTime),
      questionEndTime(DateTimeCheat::UtcNow()) {}

// A time of zero or less, as when the clock was set back during the question, is replaced by the
// full time allowed. A start at 12:00:00 and an end at 12:00:07 give 7, while an end at 11:59:00
// gives the maximum.
double ZBLQuestionHistory::questionTimeTaken() const {
    const double taken = (questionEndTime - questionStartTime).TotalSeconds();
    return taken <= 0 ? questionMaxDuration : taken;
}

engine::Json ZBLQuestionHistory::GetTrackingData() const {
    engine::Json data = engine::Json::object();
    data["Question ID"] = _questionID;
    data["Difficulty"] = questionDifficulty;
    // No separate flag is sent for a right answer: having earned points is what counts as correct
    // here.
    data["Correct"] = pointsGained > 0;
    data["Hint Used"] = hintsUsed > 0;
    data["Free Hint Used"] = freehintsused > 0;
    data["Reroll Used"] = rerollQuestionPowerUpUsed;
    data["Free Reroll Used"] = freererollQuestionPowerUpUsed;
    data["Extra Life Used"] = extraLivesUsed > 0;
    data["Stars Earned"] = pointsGained;
    data["Extra Life Purchased"] = extraLifePurchased;
    // The expert keys are left out altogether when there is no experts controller, rather than
    // sent as false.
    if (ZBLExpertsController::Instance()) {
        data["Expert Answer Used"] = expertAnswerUsed;
        data["Free Expert Used"] = freeexpertAnswerUsed;
        data["Speedup Opt Out"] = closedExpertsWithoutUsingSpeedup;
    }
    return data;
}

std::string ZBLQuestionHistory::ToString() const {
    // Fixes the spelling as True and False, where fmt would print bools in lower case.
    auto flag = [](bool b) { return b ? "True" : "False"; };
    std::string text;
    text += fmt::format("Extra life used? {}\n", flag(extraLifeUsed()));
    text += fmt::format("hints used? {}\n", hintsUsed);
    text += fmt::format("free hints used ?{}\n", freehintsused);
    text += fmt::format("rerolls used? {}\n", flag(rerollQuestionPowerUpUsed));
    text += fmt::format("free rerolls used? {}\n", flag(freererollQuestionPowerUpUsed));
    text += fmt::format("points gained? {}\n", pointsGained);
    text += fmt::format("answered correctly? {}\n", flag(answeredCorrectly()));
    text += fmt::format("q max duration? {}\n", questionMaxDuration);
    text += fmt::format("q start time? {}\n", questionStartTime.ToString());
    text += fmt::format("q end time? {}\n", questionEndTime.ToString());
    text += fmt::format("q time taken? {}\n", questionTimeTaken());
    if (ZBLExpertsController::Instance()) {
        text += fmt::format("Expert Answer Used? {}\n", flag(expertAnswerUsed));
        text += fmt::format("Free Expert Used? {}\n", flag(freeexpertAnswerUsed));
    }
    text += fmt::format("Speedup Opt Out{}", flag(closedExpertsWithoutUsingSpeedup));
    return text;
}

// ---- ZBLQuizProgress ----

ZBLQuizProgress::ZBLQuizProgress() : currentGameplayState(std::make_shared<ZBLGameplayState>()) {
    currentGameplayState->quizDuration = ZBLDataParser::Econ().quizDuration;
}

// The bank may be null. The quiz then has no category name from it, and GetNextQuestion later ends
// without a question.
ZBLQuizProgress::ZBLQuizProgress(std::shared_ptr<ZBLSubCategoryData> quizCategoryData) : ZBLQuizProgress() {
    myData = std::move(quizCategoryData);
    if (myData) quizCategory = myData->subCategory;
    ZBLDataParser* parser = ZBLDataParser::Instance();
    // Without a parser, the length and chest keep the values their declarations give them, and the
    // difficulty orders come straight from the economy.
    if (parser) {
        quizLength = parser->GetQuizLength();
        myChest = parser->GetChestType();
    }
    correctAnswerRequirement = quizLength;
    currentGameplayState = std::make_shared<ZBLGameplayState>();
    quizLevel = ZBLDataParser::PlayerLevel();
    starMultiplierIndex = ZBLMainController::currentMultiplier();

    const ZBLEcon::DifficultyOrders& orders =
        parser ? parser->getQuizDifficultyOrders() : ZBLDataParser::Econ().quizDifficultyOrders;
    // Orders are looked up by quiz length, and lengths above 7 share the entry for 7, so a quiz of
    // 10 uses that one. When no entry is found the slot list stays empty, which GetNextQuestion
    // treats as no question.
    if (auto it = orders.find(std::min(quizLength, 7)); it != orders.end()) myArrayIndex = it->second;
    else engine::Log::Error(fmt::format("No difficulty order for a quiz of {0} questions", quizLength));

    // A raised star multiplier makes a normal quiz slightly harder by turning one random slot of
    // difficulty 0 into 1. With slots 0, 0, 1, 2 the candidates are positions 0 and 1, and drawing
    // position 1 gives 0, 1, 1, 2. Other entry types keep their order, as does a list without a 0.
    if (starMultiplierIndex > 0 && ZBLMainController::entryType == ZBLMainControllerEntry::normal) {
        std::vector<std::size_t> easy;
        for (std::size_t i = 0; i < myArrayIndex.size(); ++i)
            if (myArrayIndex[i] == 0) easy.push_back(i);
        if (!easy.empty())
            myArrayIndex[easy[static_cast<std::size_t>(engine::Random::Shared().Next(static_cast<int>(easy.size())))]] = 1;
    }
}

void ZBLQuizProgress::AdvanceQuiz(bool extraLifeQuestion) {
    // The new state replaces the shared pointer instead of clearing the object, so anyone still
    // holding the old state keeps its values. Build the history record from the old state before
    // calling this.
    currentGameplayState = std::make_shared<ZBLGameplayState>();
    GetNextQuestion(extraLifeQuestion);
}

void ZBLQuizProgress::GetNextQuestion(bool extraLifeQuestion) {
    // An extra-life question stays on the same slot, so it has the same planned difficulty as the
    // one it replaces. The index moves even if no question is found below.
    if (!extraLifeQuestion) ++quizProgressIndex;
    if (myArrayIndex.empty() || !myData) {
        engine::Log::Error("No question slots or bank for " + quizCategory);
        currentQuestionData.reset();
        return;
    }
    // Past the end, the last slot repeats: with 5 slots, index 5 becomes 4. The cast to int
    // matters, since a negative index compared with an unsigned size would count as huge.
    if (quizProgressIndex >= static_cast<int>(myArrayIndex.size()))
        quizProgressIndex = static_cast<int>(myArrayIndex.size()) - 1;
    const std::size_t slot = static_cast<std::size_t>(std::max(quizProgressIndex, 0));
    // Players under the level limit get difficulty 0 in every slot, whatever the order says.
    int difficulty =
        ZBLDataParser::PlayerLevel() < ZBLDataParser::Econ().veryEasyLevelLimit ? 0 : myArrayIndex[slot];
    const bool verbose = CompanyDevices::Instance() && CompanyDevices::Instance()->CompanyDevice();
    // Steps down to the nearest difficulty the bank has: if slot difficulty 3 is wanted and only 0
    // and 1 exist, it ends at 1. It stops at 0 without checking that 0 exists, so the draw below
    // can still come back empty.
    while (!myData->questionData.count(difficulty) && difficulty > 0) {
        if (verbose)
            engine::Log::Info(fmt::format("No {1} difficulty Q's for {0}. Attempting to get lower difficulty!",
                                          quizCategory, difficulty));
        --difficulty;
    }
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ZBLPlayerPersistenceManager* save = parser ? parser->playerPersistance.get() : nullptr;
    if (!save) {
        engine::Log::Error("No trivia save to pick a question of " + quizCategory);
        currentQuestionData.reset();
        return;
    }
    auto question = save->GetQuestion(*myData, quizCategory, difficulty, justCompletedDifficulty);
    if (!question) {
        // An empty draw resets this sub-category in the save and tries once more. There is no
        // third try, so a bank with nothing to offer cannot loop here.
        save->ResetSubCat(quizCategory, false);
        question = save->GetQuestion(*myData, quizCategory, difficulty, justCompletedDifficulty);
    }
    // This is null when both draws failed, as on the early exits above, so callers must check it
    // before use.
    currentQuestionData = question ? std::make_shared<QuestionData>(std::move(*question)) : nullptr;
}

// ---- derived counts ----

namespace {
template <class Pred>
int CountIf(const std::vector<ZBLQuestionHistory>& h, Pred pred) {
    return static_cast<int>(std::count_if(h.begin(), h.end(), pred));
}
}  // namespace

// Counts right answers reached without an extra life. Given three records with points 2, 0 and 1,
// the last one having used a life, this returns 1 and incorrecctAnswers also returns 1, so the two
// need not add up to the number of questions.
int ZBLQuizProgress::countedAnswers() const {
    return CountIf(previousQuestions, [](const auto& q) { return q.pointsGained > 0 && q.extraLivesUsed <= 0; });
}

std::shared_ptr<std::vector<ZBLQuestionHistory>> ZBLQuizProgress::countedAnswerData() const {
    // Null means nothing has been answered yet. An empty list means that each question so far used
    // an extra life.
    if (previousQuestions.empty()) return nullptr;
    auto list = std::make_shared<std::vector<ZBLQuestionHistory>>();
    // Wrong answers stay in this list, unlike in countedAnswers, because only the extra-life test
    // applies.
    for (const auto& q : previousQuestions)
        if (q.extraLivesUsed <= 0) list->push_back(q);
    return list;
}

// Works from points alone, so a question without points counts as wrong even if an extra life was
// used on it.
int ZBLQuizProgress::incorrecctAnswers() const {
    return CountIf(previousQuestions, [](const auto& q) { return q.pointsGained <= 0; });
}

int ZBLQuizProgress::totalPointsGained() const {
    int sum = 0;
    for (const auto& q : previousQuestions) sum += q.pointsGained;
    return sum;
}

int ZBLQuizProgress::hintsUsedThisQuiz() const {
    int sum = 0;
    for (const auto& q : previousQuestions) sum += q.hintsUsed;
    return sum;
}

// Free hints are stored as a number per question, so they are summed and tested, while free
// rerolls are flags and are counted.
bool ZBLQuizProgress::freeHintWasUsedThisQuiz() const {
    int sum = 0;
    for (const auto& q : previousQuestions) sum += q.freehintsused;
    return sum > 0;
}

int ZBLQuizProgress::rerollsUsedThisQuiz() const {
    return CountIf(previousQuestions, [](const auto& q) { return q.rerollQuestionPowerUpUsed; });
}

bool ZBLQuizProgress::freeRerollWasUsedThisQuiz() const {
    return CountIf(previousQuestions, [](const auto& q) { return q.freererollQuestionPowerUpUsed; }) > 0;
}

int ZBLQuizProgress::extraLivesUsedThisQuiz() const {
    int sum = 0;
    for (const auto& q : previousQuestions) sum += q.extraLivesUsed;
    return sum;
}

// Gives the number of questions with expert help, whereas the free variant below only tells
// whether there was one.
int ZBLQuizProgress::expertHintWasUsed() const {
    return CountIf(previousQuestions, [](const auto& q) { return q.expertAnswerUsed; });
}

bool ZBLQuizProgress::freeexpertHintWasUsed() const {
    return CountIf(previousQuestions, [](const auto& q) { return q.freeexpertAnswerUsed; }) > 0;
}

int ZBLQuizProgress::speedUpOptOutsThisQuiz() const {
    return CountIf(previousQuestions, [](const auto& q) { return q.closedExpertsWithoutUsingSpeedup; });
}

// ---- rewards and tracking ----

int ZBLQuizProgress::GetQuizBaseReward() const {
    ZBLEcon& econ = ZBLDataParser::Econ();
    // A behaviour with the V2 level complete screen pays a fixed amount, and none of the entry
    // cost rules below apply.
    GameBehavior* behavior = App::getBehavior();
    if (behavior && behavior->metaGameBehavior && behavior->metaGameBehavior->IsV2LevelComplete())
        return econ.levelCompleteV2QuizReward;
    const int cost = econ.variableLevelCompleteRewardEnabled ? econ.dynamicQuizEntryCost() : econ.defaultQuizEntryCost();
    // The product is rounded down, so 37.5 pays 37, and anything from 0 up to just under 1 becomes
    // 0 and reaches the fallback.
    int reward = static_cast<int>(std::floor(static_cast<double>(econ.quizRewardConstant) * cost));
    if (reward == 0) {
        engine::Log::Error(fmt::format(
            "Quiz Base Reward is being calcuated as zero. Defaulting to 50 as a failsafe. Check your knobs! Dynamic "
            "Entry Cost is enabled {0} and cost is {1}, Quiz Reward Constant is {2}",
            econ.variableLevelCompleteRewardEnabled ? "True" : "False", econ.dynamicQuizEntryCost(),
            econ.quizRewardConstant));
        // Only an exact zero is replaced. The error is logged as well, so a bad setting shows up
        // while the player still gets a reward.
        reward = 50;
    }
    return reward;
}

void ZBLQuizProgress::InjectTrackingInfo(const std::string& key, const engine::Json& value) {
    // The object is created on first use, so a quiz without extra data has a null pointer rather
    // than an empty object.
    if (!injectedTrackingInfo) injectedTrackingInfo = std::make_shared<engine::Json>(engine::Json::object());
    // The first value for a key wins. A second one is logged and dropped, so callers cannot use
    // this to update a value.
    if (injectedTrackingInfo->contains(key)) {
        engine::Log::Error("Attempting to inject duplicate key of " + key + " to level compelte tracking");
        return;
    }
    (*injectedTrackingInfo)[key] = value;
}

// Returns a copy, so a caller can add to it or change it without touching the quiz's own data. The
// result is null when nothing was injected.
std::shared_ptr<engine::Json> ZBLQuizProgress::GetAdditionalTrackingInfo() const {
    return injectedTrackingInfo ? std::make_shared<engine::Json>(*injectedTrackingInfo) : nullptr;
}
