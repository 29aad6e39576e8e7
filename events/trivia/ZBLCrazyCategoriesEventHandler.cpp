#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"

#include "engine/random/Random.h"

void ZBLCrazyCategoriesEventHandler::RollBonusCategory(const std::vector<std::string>& offer) {
    ZBLCrazyCategoriesEventHandler* handler = Instance;
    if (!handler || offer.empty()) return;
    const int pick = engine::Random::Shared().Next(static_cast<int>(offer.size()));
    handler->bonusCategory = offer[static_cast<size_t>(pick)];
}
