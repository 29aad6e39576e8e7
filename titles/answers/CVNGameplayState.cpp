/*
 * Keeps the rules and the score of a level played in rounds. CVNPhaseState holds one round: the
 * typed word, the answers found, the misses and the hints. CVNGameplayState shares ownership of
 * the current round with its list of past ones, passes typing and submissions on to it, and gives
 * empty, false or zero results when there is none. A finished round must be recorded before the
 * next is set up, because SetNewPhase drops the current one and counts the past ones to choose the
 * multiplier.
 */
#include "titles/answers/CVNGameplayState.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "engine/random/Random.h"
#include "engine/text/Unicode.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNEcon.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string TrimEnd(std::string s) {
    while (!s.empty() && IsWhite(s.back())) s.pop_back();
    return s;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

const CVNEcon& CVNPhaseState::Econ() { return *App::GetGameSpecificEcon<CVNEcon>(); }

// ---- the guess ----

void CVNPhaseState::AppendLetterToCurrentWord(char c) {
    if (currentWordForSubmission.size() >= kMaxWordLength) return;
    if (c == ' ') {
        // Leading and doubled spaces are refused. One trailing space can remain, and
        // ProcessWordSubmit trims it.
        if (currentWordForSubmission.empty() || currentWordForSubmission.back() == ' ') return;
    } else if (!IsAsciiLetter(c)) {
        // A lone byte of a longer character would leave broken text behind.
        return;
    }
    currentWordForSubmission.push_back(c);
}

void CVNPhaseState::BackSpaceCharacter() {
    if (!currentWordForSubmission.empty()) currentWordForSubmission.pop_back();
}

std::pair<bool, std::string> CVNPhaseState::IsAnswerValid() const {
    if (std::optional<std::string> spelling = levelData.CorrectGuess(currentWordForSubmission))
        return {true, *spelling};
    return {false, std::string()};
}

// Shows the matched spelling once the typed text fits an answer. The typed text itself stays
// unchanged, so backspace works on what was entered.
std::string CVNPhaseState::GetCurrentWordForSubmission() const {
    if (currentWordForSubmission.empty()) return std::string();
    auto [found, spelling] = IsAnswerValid();
    return found ? spelling : currentWordForSubmission;
}

// ---- submissions ----

bool CVNPhaseState::ProcessWordSubmit(const std::string& submitted) {
    submittedSynonym = false;
    const std::string word = TrimEnd(submitted);
    playerSubmittedAnswersRawData.push_back(word);
    const std::string upper = engine::ToUpperInvariant(word);

    // Two passes: the simple test runs over all hidden answers first, so a simple match further
    // down the list beats a match by the second test higher up.
    CVNAnswer* hit = nullptr;
    for (CVNAnswer& answer : levelData.answers)
        if (!IsDiscovered(answer) && answer.GetAcceptableAnswerSimple(upper)) {
            hit = &answer;
            break;
        }
    if (!hit)
        for (CVNAnswer& answer : levelData.answers)
            if (!IsDiscovered(answer) && answer.GetAcceptableAnswerByCheckSubmit(upper)) {
                hit = &answer;
                break;
            }
    currentWordForSubmission.clear();
    if (hit) {
        lastSubmittedAnswer = hit;
        hit->submittedAnswer = hit->GetAcceptableAnswerByCheckSubmit(upper).value_or(upper);
        // This stores the address of an element of levelData.answers, so that container must not
        // be resized or replaced during the round.
        discoveredAnswers.push_back(hit);
        return true;
    }
    // Repeating a found answer returns false but is no miss; submittedSynonym lets the caller tell
    // the two apart.
    for (const CVNAnswer* found : discoveredAnswers)
        if (found->GetAcceptableAnswerSimple(upper)) {
            submittedSynonym = true;
            lastSubmittedAnswer = found;
            return false;
        }
    ++incorrectGuesses;
    return false;
}

bool CVNPhaseState::ProcessHint() {
    const std::vector<const CVNAnswer*> hidden = HiddenAnswers();
    if (hidden.empty()) return false;
    const CVNAnswer* pick = hidden[static_cast<size_t>(engine::Random::Shared().Next(static_cast<int>(hidden.size())))];
    // A hint goes through the normal submission, so it also clears the typed word and joins the
    // raw submission list.
    ProcessWordSubmit(pick->GetDefaultAnswer());
    ++hintsUsed;
    return true;
}

// ---- reading the round ----

bool CVNPhaseState::IsDiscovered(const CVNAnswer& answer) const {
    // Compares addresses, not text, so a copy of an answer never counts as discovered.
    return std::find(discoveredAnswers.begin(), discoveredAnswers.end(), &answer) != discoveredAnswers.end();
}

std::vector<const CVNAnswer*> CVNPhaseState::HiddenAnswers() const {
    std::vector<const CVNAnswer*> hidden;
    for (const CVNAnswer& answer : levelData.answers)
        if (!IsDiscovered(answer)) hidden.push_back(&answer);
    return hidden;
}

std::vector<const CVNAnswer*> CVNPhaseState::FoundAnswers() const {
    return {discoveredAnswers.begin(), discoveredAnswers.end()};
}

bool CVNPhaseState::MaxIncorrectGuesses() const { return incorrectGuesses >= Econ().incorrectGuessesAllowed; }

bool CVNPhaseState::PhaseComplete() const { return MaxIncorrectGuesses() || AllAnswersCorrect(); }

// A round without answers counts as complete, since 0 >= 0.
bool CVNPhaseState::AllAnswersCorrect() const { return discoveredAnswers.size() >= levelData.answers.size(); }

bool CVNPhaseState::SuccessfullyCompletedLevel() const { return !discoveredAnswers.empty(); }

int CVNPhaseState::GetPhaseTotalPoints() const {
    // With the rule enabled, too many misses wipe the round's points. Otherwise answers worth 30
    // and 20 with a multiplier of 2 give 100.
    if (MaxIncorrectGuesses() && Econ().threeXsNoPointsEnabled) return 0;
    int points = 0;
    for (const CVNAnswer* answer : discoveredAnswers) points += answer->myPointValue;
    return points * pointMulitplier;
}

int CVNPhaseState::GetAdjustedAnswerPoints(const CVNAnswer& answer) const {
    return answer.myPointValue * pointMulitplier;
}

// ---- the level ----

bool CVNGameplayState::IsRecorded(const CVNPhaseState& phase) const {
    for (const auto& past : pastPhases)
        if (past.get() == &phase) return true;
    return false;
}

void CVNGameplayState::RecordCurrentPhase() {
    // Calling this twice adds the round once. The round stays current afterwards.
    if (currentPhase && !IsRecorded(*currentPhase)) pastPhases.push_back(currentPhase);
}

bool CVNGameplayState::SetNewPhase() {
    // Cleared first, so a failed setup leaves no current round instead of the old one.
    currentPhase.reset();
    auto phase = std::make_shared<CVNPhaseState>();
    const CVNEcon& econ = *App::GetGameSpecificEcon<CVNEcon>();
    // With three rounds, the multiplier applies when two are already recorded: 2 + 1 == 3.
    if (econ.numberOfPhases == static_cast<int>(pastPhases.size()) + 1) phase->pointMulitplier = econ.lastPhaseMultiplier;
    CVNDataParser* parser = CVNDataParser::Instance();
    if (!parser || !parser->SetupLevel(*phase)) return false;
    currentPhase = std::move(phase);
    return true;
}

bool CVNGameplayState::IsLastPhase() const {
    return static_cast<int>(pastPhases.size()) >= App::GetGameSpecificEcon<CVNEcon>()->numberOfPhases - 1;
}

int CVNGameplayState::GetTotalHintUsed() const {
    int hints = 0;
    // The current round's hints count only once it has been recorded.
    for (const auto& past : pastPhases) hints += past->hintsUsed;
    return hints;
}

int CVNGameplayState::GetQuizBaseStarReward() const {
    int points = 0;
    for (const auto& past : pastPhases) points += past->GetPhaseTotalPoints();
    // A recorded round can still be the current one, so this check keeps its points from being
    // added twice.
    if (currentPhase && !IsRecorded(*currentPhase)) points += currentPhase->GetPhaseTotalPoints();
    return points;
}

int CVNGameplayState::GetQuizBaseReward() const {
    const CVNEcon& econ = *App::GetGameSpecificEcon<CVNEcon>();
    // Fractions are rounded down: a constant of 0.5 and a cost of 25 give 12.
    return static_cast<int>(std::floor(econ.quizRewardConstant * static_cast<float>(econ.questionEntryCost)));
}

void CVNGameplayState::AppendLetterToCurrentWord(char c) {
    if (currentPhase) currentPhase->AppendLetterToCurrentWord(c);
}

void CVNGameplayState::BackSpaceCharacter() {
    if (currentPhase) currentPhase->BackSpaceCharacter();
}

std::string CVNGameplayState::GetCurrentWordForSubmission() const {
    return currentPhase ? currentPhase->GetCurrentWordForSubmission() : std::string();
}

bool CVNGameplayState::ProcessWordSubmit(const std::string& word) {
    return currentPhase && currentPhase->ProcessWordSubmit(word);
}

bool CVNGameplayState::PhaseComplete() const { return currentPhase && currentPhase->PhaseComplete(); }

bool CVNGameplayState::MaxIncorrectGuesses() const { return currentPhase && currentPhase->MaxIncorrectGuesses(); }

int CVNGameplayState::GetPhaseTotalPoints() const { return currentPhase ? currentPhase->GetPhaseTotalPoints() : 0; }
