/*
 * Builds the gift of a source and later pays it out. GetRewards first puts in the coin item for
 * the source, then asks the experts controller for cards and wraps each as an item; CollectRewards
 * later sums the coins and credits them. Balance, tiers and chapter table are read anew on each
 * call, so amounts depend on the player's credits at that moment. An item's expert travels in a
 * token inside collectionItem, which is how ExpertOf finds it again after the gift list has been
 * copied.
 */
#include "trivia/progression/ZBLGiftRewardManager.h"

#include <set>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engagement/GLFGiftRewardManager.h"
#include "engagement/KVDailyBonusManager.h"
#include "engine/random/Random.h"
#include "engine/text/Decimal.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/GiftRewardDraw.h"
#include "trivia/progression/ZBLDailyBonusRewardContainer.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/quiz/ZBLEcon.h"

namespace {

// The card draws of a gift are not tracked per card; the roll tracks its count.
constexpr const char* kNotTracked = "Not Tracked";

// Zero without a player, so the draws then work as for an empty balance.
engine::Decimal Coins() {
    const Player* player = App::Player();
    return player ? player->credits : engine::Decimal();
}

// Carries an item's own record through the plain copies a gift list makes:
// the item's collection entry is this token. Live tokens are listed, so a
// collection entry of another kind is never taken for one.
class RecordToken : public GiftCollection {
public:
    explicit RecordToken(std::shared_ptr<const ZBLDailyBonusRewardContainer> held) : record(std::move(held)) {
        Live().insert(this);
    }
    // A freed address may be reused by another collection; left in the list, it would pass for a
    // token.
    ~RecordToken() { Live().erase(this); }
    RecordToken(const RecordToken&) = delete;
    RecordToken& operator=(const RecordToken&) = delete;

    // Function-local, so the set exists before the first token is inserted.
    static std::set<const GiftCollection*>& Live() {
        static std::set<const GiftCollection*> live;
        return live;
    }

    const std::shared_ptr<const ZBLDailyBonusRewardContainer> record;
};

// The plain item keeps only the GiftReward part and would lose expertRewards; the token holds the
// full record for as long as a copy of the item shares it. The copy has to come before the move,
// which leaves `record` empty.
GiftReward Item(GiftRewardType type, const engine::Decimal& amount, const ZBLExpert* expert) {
    auto record = std::make_shared<ZBLDailyBonusRewardContainer>();
    record->Type = type;
    record->Amount = amount;
    record->expertRewards = expert;
    GiftReward item = *record;
    item.collectionItem = std::make_shared<RecordToken>(std::move(record));
    return item;
}

}  // namespace

GiftReward ZBLGiftRewardManager::CoinItem(int amount) {
    return Item(GiftRewardType::COINS, engine::Decimal(amount), nullptr);
}

GiftReward ZBLGiftRewardManager::CardItem(const ZBLExpert* expert) {
    return Item(GiftRewardType::COLLECTABLE_CARD, engine::Decimal(1), expert);
}

const ZBLExpert* ZBLGiftRewardManager::ExpertOf(const GiftReward& reward) {
    const GiftCollection* token = reward.collectionItem.get();
    // The lookup compares addresses without reading the object. Only a listed token may go through
    // the cast below.
    if (!token || !RecordToken::Live().count(token)) return nullptr;
    const auto& record = static_cast<const RecordToken*>(token)->record;
    return record ? record->expertRewards : nullptr;
}

std::vector<GiftReward> ZBLGiftRewardManager::GetRewards(GiftRewardSource source, bool& expertLeveledUp,
                                                         std::vector<const ZBLExpert*>& leveledExperts,
                                                         int cardsGranted) {
    std::vector<GiftReward> gift;
    // Cleared before the switch, so the early returns leave no result of an earlier call.
    expertLeveledUp = false;
    leveledExperts = {};
    switch (source) {
        case GiftRewardSource::DailyBonusRegular:
        case GiftRewardSource::DailyBonusPickAnother: gift.push_back(CoinItem(GetCoinReward())); break;
        case GiftRewardSource::ChapterReward: gift.push_back(CoinItem(GetChapterRewards())); break;
        case GiftRewardSource::DailyBonusFTUX: {
            // The first-use gift never holds cards.
            const GameEcon* econ = App::getGameEcon();
            gift.push_back(CoinItem(econ ? econ->dbFtuxCr : 0));
            return gift;
        }
        // Other sources get no coin item but still go on to the card draw.
        default: break;
    }
    ZBLExpertsController* experts = ZBLExpertsController::Instance();
    if (!experts) return gift;
    for (const ZBLExpert* expert :
         experts->DetermineExpertCards(source, expertLeveledUp, leveledExperts, cardsGranted, kNotTracked))
        gift.push_back(CardItem(expert));
    return gift;
}

int ZBLGiftRewardManager::GetCoinReward() {
    auto* econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    if (!econ) return 0;
    // No drawn amount counts as 0, and GetRewards still adds a coin item of 0.
    return GiftRewardDraw::CoinsForBalance(econ->DailyBonusTiersV2(), Coins(), engine::Random::Shared()).value_or(0);
}

int ZBLGiftRewardManager::GetChapterRewards() {
    auto* econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    const auto table = econ ? econ->ChapterRewardData() : nullptr;
    // Also taken without an economy; GetCoinReward then gives 0.
    if (!table) return GetCoinReward();
    return GiftRewardDraw::ChapterRewardCoins(*table, Coins(), engine::Random::Shared());
}

void ZBLGiftRewardManager::CollectRewards(const std::vector<GiftReward>& rewards, GiftRewardSource source) {
    // Summed first so that the player gets one credit: items of 100 and 50 make a single
    // AddCredits of 150.
    engine::Decimal coins;
    bool anyCoins = false;
    for (const GiftReward& reward : rewards)
        if (reward.Type == GiftRewardType::COINS) {
            coins = coins + reward.Amount;
            anyCoins = true;
        }
    // Cards need nothing more: the draw added them.
    if (anyCoins)
        if (Player* player = App::Player()) player->AddCredits(coins, GetRewardSourceTracking(source), "", nullptr, true);
    switch (source) {
        case GiftRewardSource::DailyBonusRegular:
        case GiftRewardSource::DailyBonusPickAnother:
        case GiftRewardSource::DailyBonusFTUX:
            if (KVDailyBonusManager* daily = KVDailyBonusManager::Instance()) daily->HandleCollected();
            break;
        default: break;
    }
}

std::string ZBLGiftRewardManager::GetRewardSourceTracking(GiftRewardSource source) {
    // The same texts as the shared gifts.
    return GLFGiftRewardManager::GetRewardSourceTracking(source);
}
