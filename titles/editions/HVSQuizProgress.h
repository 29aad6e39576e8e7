#pragma once
// One quiz of the religious edition: which difficulty the next question has,
// the debug hook that plays one chosen question, and the move to a newly
// rolled sub-category once the current one runs dry.
#include "trivia/quiz/ZBLQuizProgress.h"

class HVSQuizProgress : public ZBLQuizProgress {
public:
    using ZBLQuizProgress::ZBLQuizProgress;

    // The files the debug hook looks through, in order.
    static const std::vector<std::string>& QuestionIndexHackCategories();

    void GetNextQuestion(bool extraLifeQuestion) override;

private:
    // True when the debug hook found and set the chosen question.
    bool TryQuestionIndexHack();
};
