/*
 * Chooses the question a quiz plays next. GetNextQuestion moves along the quiz's list of
 * difficulties, lets the debug hook take over when the save asks for it, and otherwise draws from
 * the current bank through the save. When that yields nothing, the sub-category is reset and
 * another is rolled through the edition's controller. The outcome is left in currentQuestionData,
 * which is null when no question was found.
 */
#include "titles/editions/HVSQuizProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/app/CompanyDevices.h"
#include "engine/base/Log.h"
#include "titles/editions/HVSMainController.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has. The unsigned char casts keep tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::vector<std::string>& HVSQuizProgress::QuestionIndexHackCategories() {
    static const std::vector<std::string> names = {"FTUXQs", "HalvestaQs", "QOTD_AllQuestions"};
    return names;
}

// Searches the listed files in order and takes the first question whose ID matches, whatever its
// difficulty. A miss leaves the quiz and the flag in the save as they were, so the next call
// searches again.
bool HVSQuizProgress::TryQuestionIndexHack() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!parser || !save) return false;
    for (const std::string& sub : QuestionIndexHackCategories()) {
        std::shared_ptr<ZBLSubCategoryData> data = parser->LoadSubCategoryData(sub, "");
        if (!data) continue;
        for (const auto& [difficulty, list] : data->questionData) {
            for (size_t index = 0; index < list.size(); ++index) {
                if (!SameIgnoringCase(list[index].questionID, save->QuestionIDHack)) continue;
                engine::Log::Error(fmt::format("HVSPlayerPersistenceManager>GetQuestion(): {0} is at index {1} in category {2}",
                                               save->QuestionIDHack, index, sub));
                save->GetSubCatProgress(sub).seenQuestions[list[index].difficulty] = static_cast<int>(index);
                // Cleared on a hit, so one request plays one chosen question.
                save->UseQuestionIndexHack = false;
                currentQuestionData = std::make_shared<QuestionData>(list[index]);
                // Bank and category change together, so later questions come from the file that
                // held the match.
                myData = data;
                quizCategory = sub;
                return true;
            }
        }
    }
    engine::Log::Error(
        "HVSPlayerPersistenceManager>GetQuestion(): Use Question Index Hack Failed. Returning to normal Progress.");
    return false;
}

void HVSQuizProgress::GetNextQuestion(bool extraLifeQuestion) {
    // An extra-life question stays on the current slot of the difficulty list.
    if (!extraLifeQuestion) ++quizProgressIndex;
    // Past the end the last slot repeats: with 5 entries, index 5 becomes 4.
    if (!myArrayIndex.empty() && quizProgressIndex >= static_cast<int>(myArrayIndex.size()))
        quizProgressIndex = static_cast<int>(myArrayIndex.size()) - 1;
    const size_t slot = static_cast<size_t>(std::max(quizProgressIndex, 0));
    int difficulty = 0;
    // Players below veryEasyLevelLimit stay at difficulty 0, as does a quiz whose list is empty.
    if (ZBLDataParser::PlayerLevel() >= ZBLDataParser::Econ().veryEasyLevelLimit && slot < myArrayIndex.size())
        difficulty = myArrayIndex[slot];

    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    // Runs ahead of the bank check because the hook brings its own bank.
    if (save && save->UseQuestionIndexHack && TryQuestionIndexHack()) return;
    if (!save || !myData) {
        engine::Log::Error("No trivia save or bank to pick a question of " + quizCategory);
        currentQuestionData.reset();
        return;
    }

    const bool verbose = CompanyDevices::Instance() && CompanyDevices::Instance()->CompanyDevice();
    // Steps down to the nearest lower difficulty the bank holds: asked for 3 with only 0 and 1
    // present, it settles on 1. It goes no lower than 0.
    while (!myData->questionData.count(difficulty) && difficulty > 0) {
        if (verbose)
            engine::Log::Error(fmt::format("No {1} difficulty Q's for {0}. Attempting to get lower difficulty!",
                                           quizCategory, difficulty));
        --difficulty;
    }
    auto question = save->GetQuestion(*myData, quizCategory, difficulty, justCompletedDifficulty);
    if (!question) {
        // This sub-category is used up: it is finished, and the quiz goes on in a new one.
        save->ResetSubCat(quizCategory, true);
        ZBLDataParser* parser = ZBLDataParser::Instance();
        if (parser) parser->ForceUpdateSubCategories = true;
        // The cast gives null when another kind of controller is running; no replacement is rolled
        // then and the question stays empty.
        auto* controller = dynamic_cast<HVSMainController*>(ZBLMainController::Instance());
        if (controller && parser) {
            controller->GetNewCategories(std::nullopt);
            const ZBLCategorySelectionInfo next = controller->PickACat(std::nullopt);
            std::shared_ptr<ZBLSubCategoryData> data =
                next.categoryName.empty() ? nullptr : parser->LoadSubCategoryData(next.categoryName, "");
            // The old bank is kept until a replacement has loaded, so myData and quizCategory stay
            // a pair.
            if (data) {
                myData = std::move(data);
                quizCategory = next.categoryName;
                question = save->GetQuestion(*myData, quizCategory, difficulty, justCompletedDifficulty);
            }
        }
    }
    currentQuestionData = question ? std::make_shared<QuestionData>(std::move(*question)) : nullptr;
}
