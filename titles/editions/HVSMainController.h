#pragma once
// The religious edition's quiz controller: one sub-category is rolled and
// played at once (no category choice), the art follows a chapter counter,
// answers are tracked only when the economy says so, an extra-life retry
// counts in neither lifetime total, and promo-category quizzes end through
// the promo handler without raising the level.
#include <optional>
#include <string>
#include <vector>

#include "trivia/quiz/ZBLMainController.h"

class HVSMainController : public ZBLMainController {
public:
    static constexpr const char* kChapterIndexKey = "HVS_swapper_index";
    static constexpr const char* kLastCategoryKey = "lstCatPlayed";
    // The window types the edition opens between questions and at a quiz's end.
    static constexpr const char* kQuestionCompleteWindow = "ZBLQuestionComplete";
    static constexpr const char* kLevelCompleteWindow = "ZBLLevelComplete";

    // The chapter counter (plain preference, default 0).
    static int currentChapterIndex();
    static void setCurrentChapterIndex(int value);
    // "chapter_01" ... "chapter_10", by the index modulo 10.
    static std::string ChapterStyleName(int chapterIndex);
    // A promo-category quiz with the promo handler present.
    static bool PlayingSpecialCategories();

    // ---- overrides, in slot order ----
    void Init(const std::optional<std::vector<std::string>>& currentlySelectedCategores, bool fromReroll,
              bool tryPopups) override;
    std::shared_ptr<ZBLQuizProgress> CreatZBLQuizProgress(std::shared_ptr<ZBLSubCategoryData> quizCategoryData) override;
    void OnAnswerClicked(const std::string& selectedAnswer) override;
    engine::Routine displayAnswerResult(bool correct) override;
    bool CanAddlevel() override;
    void ConcludeQuestionComplete() override;

    // One of the offered sub-categories, at random; an empty name (after the
    // "SORRY" popup) when nothing can be offered.
    ZBLCategorySelectionInfo PickACat(const std::optional<std::vector<std::string>>& currentlySelectedCategores);
    // Starts the quiz of `cat` as a normal entry.
    void PlayCategory(const ZBLCategorySelectionInfo& cat);

private:
    std::vector<ZBLCategorySelectionInfo> OfferedEntries() const;
};
