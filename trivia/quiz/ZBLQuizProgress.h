#pragma once
// The running quiz's progress as the shared rules read it: whether its chest
// was collected and how it ended. The quiz core fills the rest.
class ZBLQuizProgress {
public:
    bool hasCollectedChest = false;
    bool quizCompleted = false;
    // The counted answers reached the quiz length.
    bool successfullyCompletedQuiz = false;
};
