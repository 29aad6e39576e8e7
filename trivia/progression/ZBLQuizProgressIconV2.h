#pragma once
// The animated progress icon: the highlight slides in from below to the next
// question and out above from the one just answered, and a right answer fills
// its check overlay while stars fly to the window's counter.
#include "engine/routine/Routine.h"
#include "trivia/progression/ZBLQuizProgressIcon.h"

class ZBLQuizProgressIconV2 : public ZBLQuizProgressIcon {
public:
    void SetupIcon(const ZBLQuestionHistory* history, bool firstQuestion, bool highlightMe, bool animate,
                   bool quizCompleted, ZBLQuestionComplete* qc) override;

    // The window that set the icon up.
    engine::Ref<ZBLQuestionComplete> questionComplete;

    engine::Routine MoveHighlight();
    engine::Routine DoCorrectAnimation(bool quizCompleted);

    static constexpr float kHighlightTravel = 150;
};
