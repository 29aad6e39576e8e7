#pragma once
// The religious edition's trivia save: the main title's, with its own rule
// for taking the next unseen question of a wanted difficulty.
#include "trivia/progression/ZBLPlayerPersistenceManager.h"

class HVSPlayerPersistenceManager : public ZBLPlayerPersistenceManager {
public:
    using ZBLPlayerPersistenceManager::ZBLPlayerPersistenceManager;

    // The next unseen question at the wanted difficulty, else (while a list
    // one step up exists) one step higher; none when those are used up. The
    // out flag tells that this question used up its difficulty.
    std::optional<QuestionData> GetQuestion(const ZBLSubCategoryData& data, const std::string& subCategory,
                                            int desiredDifficulty, bool& completedThisDifficulty) override;
};
