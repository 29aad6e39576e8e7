#pragma once
// One question of the daily quiz show.
#include <string>
#include <vector>

class DailyQuizQuestionData {
public:
    int quizId = 0;
    // The episode it belongs to.
    int gameNum = 0;
    // 1 or 2 for the boards, 3 for the final question.
    int round = 0;
    std::string category;
    // Its number inside its category, 1 to 3.
    int questionNum = 0;
    std::string question;
    std::vector<std::string> wrongAnswers;
    std::string correctAnswer;
    // Its place in its round's list, 0 to 8.
    int indexInList = 0;
    // The coins at stake; 0 for the final question.
    int rewardCost = 0;
};
