/*
 * Pays stars in one pass: the base amount gains a percentage bonus, goes onto the player's
 * balance, is announced to listeners and is then tracked. Listeners sit in one static event, so a
 * subscription lasts until its token is removed or ResetStatics clears them all.
 */
#include "trivia/quiz/ZBLStarsManager.h"

#include <memory>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "store/purchases/KVBonusRewardsHandler.h"

// Built on first use, so a subscription made during static initialisation still finds a
// constructed event.
engine::Event<int>& ZBLStarsManager::OnStarAwarded() {
    static engine::Event<int> event;
    return event;
}

int ZBLStarsManager::SubscribeStarAwarded(std::function<void(int)> listener) {
    return OnStarAwarded().Add(std::move(listener));
}

bool ZBLStarsManager::UnsubscribeStarAwarded(int token) { return OnStarAwarded().Remove(token); }

int ZBLStarsManager::StarAwardedSubscribers() { return OnStarAwarded().count(); }

void ZBLStarsManager::ResetStatics() { OnStarAwarded().Clear(); }

int ZBLStarsManager::AwardStar(int earnedAmount, const std::string& source, const std::string& subSource,
                               const engine::Json* additionalParam) {
    // Works on a copy, so the caller's properties stay unchanged; null or a non-object starts from
    // an empty object.
    engine::Json props = additionalParam && additionalParam->is_object() ? *additionalParam : engine::Json::object();
    props["Base Award"] = earnedAmount;
    int amount = earnedAmount;
    if (KVBonusRewardsHandler* bonusHandler = KVBonusRewardsHandler::Instance()) {
        // Integer ceiling of percent * amount / 100, exact for either sign.
        const long long product =
            static_cast<long long>(bonusHandler->GetCurrentRewards().bonusGoldenCurrencyEarnedPercent) * earnedAmount;
        // Division truncates toward zero, so only a positive remainder needs the extra one: 15
        // percent of 7 gives 105, then 1, then 2, and 9 stars are paid.
        long long bonus = product / 100;
        if (product % 100 != 0 && product > 0) ++bonus;
        if (bonus != 0) {
            props["Bonus Level Bonus"] = static_cast<int>(bonus);
            amount += static_cast<int>(bonus);
        }
    }
    // The balance is written before the event, so a listener that reads it sees the new total.
    if (Player* player = App::Player()) player->SetStars(player->stars() + amount);
    if (OnStarAwarded().count() > 0) OnStarAwarded().Invoke(amount);
    if (!source.empty() && App::Player())
        App::Player()->TrackNonCoinReward(source, subSource, "Stars", std::to_string(amount), &props);
    return amount;
}
