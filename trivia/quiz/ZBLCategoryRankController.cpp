/*
 * Counts correct answers towards a sub-category's next rank, raises the rank at the goal and works
 * out how full the rank bar is. Goals and rewards come from the game's rank map, while the
 * progress object belongs to the caller and is changed in place. ProcessCategoryRank does not ask
 * CanRankUpCategory itself, so a caller has to check first. A rise only hands its reward to the
 * popup; the coins are credited by CollectReward.
 */
#include "trivia/quiz/ZBLCategoryRankController.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

namespace {

const std::map<int, ZBLCategoryRankInfo>& Ranks() { return App::GetGameSpecificEcon<ZBLEcon>()->ZBLCategoryRankEcon; }

// A rank absent from the map has goal 0, which counting meets at once and GetCategoryProcess
// reports as a full bar.
int GoalOf(int rank) {
    const auto& ranks = Ranks();
    auto it = ranks.find(rank);
    return it == ranks.end() ? 0 : it->second.goal;
}

}  // namespace

bool ZBLCategoryRankController::CanRankUpCategory(const std::string& subCategory) const {
    if (ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance(); qotd && qotd->IsPlaying()) return false;
    if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance(); promo && promo->IsActivePromo(subCategory))
        return false;
    return !DailyQuizShowManager::IsShowPlaying();
}

void ZBLCategoryRankController::ProcessCategoryRank(const std::string& subCategory, ZBLSubCategoryProgress& progress) {
    // The number of entries stands for the top rank, so the keys need to run 1, 2, 3 and on
    // without gaps.
    const int top = static_cast<int>(Ranks().size());
    if (progress.rank >= top) return;
    ++progress.rankProgress;
    // With a goal of 5 for rank 3, the fifth answer at rank 2 gives rank 3 and a count of 0.
    if (progress.rankProgress >= GoalOf(progress.rank + 1)) {
        const int before = progress.rank;
        ++progress.rank;
        progress.rankProgress = 0;
        const int nextGoal = progress.rank >= top ? 0 : GoalOf(progress.rank + 1);
        const auto& ranks = Ranks();
        auto info = ranks.find(progress.rank);
        const int reward = info == ranks.end() ? 0 : info->second.reward;
        if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLCategoryRankPopup>(true)) {
            ZBLUtils* icons = ZBLUtils::Instance();
            popup->Init(icons ? icons->GetCategoryIcon(subCategory) : nullptr, before, nextGoal, reward);
        }
    }
    if (ZBLDataParser* parser = ZBLDataParser::Instance(); parser && parser->playerPersistance)
        parser->playerPersistance->SaveProgress();
}

void ZBLCategoryRankController::CollectReward(int reward) {
    if (Player* player = App::Player())
        player->AddCredits(engine::Decimal(reward), "Category Rank Complete", "", nullptr, true);
}

float ZBLCategoryRankController::GetCategoryProcess(const ZBLSubCategoryProgress& progress) const {
    if (progress.rank >= static_cast<int>(Ranks().size())) return 1.0f;
    const int goal = GoalOf(progress.rank + 1);
    // The casts keep the fraction: 3 of 12 gives 0.25, where integer division would give 0.
    return goal > 0 ? static_cast<float>(progress.rankProgress) / static_cast<float>(goal) : 1.0f;
}
