#include "trivia/quiz/ZBLEcon.h"

#include <algorithm>

int ZBLEcon::dynamicQuizEntryCost() { return std::max(_quizEntryCost, 100); }

// The quiz's own keys come with the quiz issue.
void ZBLEcon::ReadFromKnobs() { GameEcon::ReadFromKnobs(); }
