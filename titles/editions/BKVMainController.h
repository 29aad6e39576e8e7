#pragma once
// The sports edition's quiz controller: a quiz starts on the sport choice
// window, the start-up popups run on every normal entry, answers are reported
// only while the economy tracks them, and a quiz ends on the pick-a-card
// level-complete screen.
#include <optional>
#include <string>
#include <vector>

#include "trivia/quiz/ZBLMainController.h"

class BKVMainController : public ZBLMainController {
public:
    // The window types the edition opens.
    static constexpr const char* kLevelCompleteWindow = "ZBLLevelComplete";

    // ---- overrides, in slot order ----
    void Init(const std::optional<std::vector<std::string>>& currentlySelectedCategores, bool fromReroll,
              bool tryPopups) override;
    void OnAnswerClicked(const std::string& selectedAnswer) override;
    void ConcludeQuestionComplete() override;

private:
    std::vector<ZBLCategorySelectionInfo> OfferedEntries() const;
};
