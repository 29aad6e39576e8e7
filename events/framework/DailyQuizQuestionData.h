#pragma once
// One question of the daily quiz show.
#include <string>
#include <vector>

class DailyQuizQuestionData {
public:
    int quizId = 0;
    std::string category;
    std::string question;
    std::vector<std::string> wrongAnswers;
    std::string correctAnswer;
    // The coins at stake.
    int rewardCost = 0;
    int round_ = 0;
    int indexInList = 0;
};
