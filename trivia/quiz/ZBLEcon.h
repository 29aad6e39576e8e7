#pragma once
// The main quiz titles' economy (17 and 24; the religious and sports editions
// derive from it). Least form: the values the shared framework reads; the quiz
// issue adds the quiz settings and their knobs.
#include "engine/text/Decimal.h"
#include "framework/economy/GameEcon.h"

class ZBLEcon : public GameEcon {
public:
    // The player level at which the more-categories popup shows once.
    int moreCategoriesShowLevel = 2;
    // Balances of a new player.
    engine::Decimal startingCoins = 500;
    int startingGems = 500;
    // Base coin entry cost of a quiz.
    int _quizEntryCost = 100;

    // The entry cost of the next quiz in coins; never below 100.
    virtual int dynamicQuizEntryCost();

    void ReadFromKnobs() override;
};
