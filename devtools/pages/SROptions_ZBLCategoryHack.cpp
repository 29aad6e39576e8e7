/*
 * Builds a debug page that shows how much of the running quiz's current difficulty has been seen,
 * and lets a tester push that count up to the end, force the sub-category offered in a slot, or
 * set a campaign text. The readout and the exhaust step look the quiz and the save up afresh on
 * each call, so the page holds no pointer to either. Slot picks go through SelectSlot, which keeps
 * the number on the page and writes the matching name into the parser's shared list. Refreshes are
 * sent under the member name a row was added with, so the two strings must stay equal.
 */
#include "devtools/pages/SROptions_ZBLCategoryHack.h"

#include <algorithm>

#include "devtools/pages/TitlePageRows.h"
#include "devtools/panel/DebugPages.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

namespace {

const char* const kSlotMembers[3] = {"General", "Sports", "Entertainment"};

// The running quiz with a question on screen, or null.
ZBLQuizProgress* RunningQuiz() {
    ZBLMainController* controller = ZBLMainController::Instance();
    ZBLQuizProgress* quiz = controller ? controller->currentGame.get() : nullptr;
    // A quiz without a current question counts as none, which lets callers read
    // currentQuestionData without a check of their own.
    return quiz && quiz->currentQuestionData ? quiz : nullptr;
}

// A difficulty that the quiz's data lacks counts as 0 questions; find looks it up without adding
// an empty entry.
int QuestionsAtDifficulty(const ZBLQuizProgress& quiz, int difficulty) {
    if (!quiz.myData) return 0;
    const auto it = quiz.myData->questionData.find(difficulty);
    return it == quiz.myData->questionData.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace

SROptions_ZBLCategoryHack::SROptions_ZBLCategoryHack() {
    if (ZBLDataParser* parser = ZBLDataParser::Instance())
        if (auto available = parser->getAvailableSubCategories()) availableSubCategories = *available;

    AddBackRow("Resets", BackTarget::TitlePage);
    // Its text builder comes with the UIs page; without one the window stays as it is.
    title_pages::AddTextWindow(*this, "CheckAvailableCategories", "Check Available Categories", "Info", -12,
                               "All Available Categories", nullptr);
    AddValue("CurrentCategoryDifficulty", "Current Category:Difficulty", "Info", -10,
             [] { return CurrentCategoryDifficulty(); });
    AddAction("NearlyExhaustCategoryDifficulty", "Nearly Exhaust Category:Difficulty", "Info", -10, [] {
        NearlyExhaustCategoryDifficulty();
        // The static step sends no refresh itself, so the row does it for the progress readout
        // above.
        NotifyPropertyChanged("CurrentCategoryDifficulty");
    });
    for (int slot = 0; slot < 3; ++slot)
        AddNumber(kSlotMembers[slot], kSlotNames[slot], "Selection", -10, [this, slot] { return Selected(slot); },
                  [this, slot](int n) { SelectSlot(slot, n); });
    AddText("FakeAdjustCampaign", "Fake Adjust Campaign", "Adjust", 301,
            [] { return ZBLDataParser::hackedAdjustCampaign; },
            [](const std::string& campaign) { ZBLDataParser::hackedAdjustCampaign = campaign; });
}

int& SROptions_ZBLCategoryHack::Selected(int slot) {
    if (slot == 1) return sportsCategorySelected;
    if (slot == 2) return entertainmentCategorySelected;
    return generalCategorySelected;
}

void SROptions_ZBLCategoryHack::SelectSlot(int slot, int n) {
    if (slot < 0 || slot > 2) return;
    // The number is stored before it is checked, so the row shows what was entered even when
    // nothing is forced. With three names listed, 3 forces names[2], while 4 is shown but leaves
    // the earlier forced name in place.
    Selected(slot) = n;
    NotifyPropertyChanged(kSlotMembers[slot]);
    std::vector<std::string>& forced = ZBLDataParser::HackCategories();
    if (n == -1) {
        forced[static_cast<std::size_t>(slot)].clear();
        return;
    }
    if (n < 1) return;
    const std::vector<std::string>* names = ZBLSubCategoryDictionary::Find(availableSubCategories, kSlotNames[slot]);
    if (!names || n > static_cast<int>(names->size())) return;
    forced[static_cast<std::size_t>(slot)] = (*names)[static_cast<std::size_t>(n - 1)];
}

std::string SROptions_ZBLCategoryHack::CurrentCategoryDifficulty() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller) return "no current quiz";
    ZBLQuizProgress* quiz = RunningQuiz();
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!quiz || !save) return "no current progress";
    const int difficulty = quiz->currentQuestionData->difficulty;
    const int seen = save->GetSubCatProgress(quiz->quizCategory).SeenQuestionsPerDifficulty(difficulty);
    return quiz->quizCategory + ":" + std::to_string(difficulty) + " " + std::to_string(seen) + "/" +
           std::to_string(QuestionsAtDifficulty(*quiz, difficulty)) + " Completed";
}

void SROptions_ZBLCategoryHack::NearlyExhaustCategoryDifficulty() {
    ZBLQuizProgress* quiz = RunningQuiz();
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!quiz || !save) return;
    const int difficulty = quiz->currentQuestionData->difficulty;
    // Overwrites the count, so it can also go down: of 40 questions the result is 38, even if 39
    // were seen. With two questions or fewer, max keeps it at 0 instead of a negative number.
    save->GetSubCatProgress(quiz->quizCategory).seenQuestions[difficulty] =
        std::max(0, QuestionsAtDifficulty(*quiz, difficulty) - 2);
    save->SaveProgress();
}
