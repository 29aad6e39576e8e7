// A returning main-title player at level 8 with 50 coins and the three
// default experts boots into the lobby, whose popup queue opens the daily
// bonus. A box opens the gift popup; its box pays the coins of the tier for
// 50 coins once, the coin bag's coins fly into the coin view and the drawn
// expert cards reveal one after another. After the last, the two video
// offers and NO THANKS show; NO THANKS closes the popup. The coins are
// tracked as the daily bonus's, every drawn card is saved and on the
// stand-in, and the daily bonus counts as collected. Headless against the
// stand-in back-end; the steps are photographed under e2e-shots/gifts/.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVDailyBonusPopup.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLExpertDailyBonus.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "trivia/progression/ZBLGiftRewardUI.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace e2e {
namespace {

class GiftRoad : public DeviceTest {
protected:
    GiftRoad() { road = "gifts"; }

    int DailyBonusCredits() const {
        int n = 0;
        for (const engine::Json& e : tracker.Data("Free Coins"))
            if (e.value("Source", std::string()) == "Daily Bonus Reward") ++n;
        return n;
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) { return c && c->gameObject().activeInHierarchy(); }
    // The cards the reveal shows, by expert name.
    static std::map<std::string, int> ShownCards(ZBLGiftRewardUI& reveal) {
        std::map<std::string, int> names;
        for (const auto& object : reveal.revealedRewardObjects)
            if (object && object->activeInHierarchy())
                if (auto* card = object->GetComponent<ZBLExpertDisplay>()) ++names[card->expertName->text()];
        return names;
    }
};

TEST_F(GiftRoad, DailyBonusGiftRevealsCoinsAndCards) {
    PreparedPlayer player;
    player.level = 8;
    player.coins = 50;
    player.device = "an-e2e-gift-road";
    player.dailyBonusOutOfTheWay = false;
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    ASSERT_TRUE(Boot());

    // The lobby's queue opens the title's daily bonus window in its regular state.
    ZBLExpertDailyBonus* bonus = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            bonus = Open<ZBLExpertDailyBonus>();
            return bonus && bonus->Box(1) && Tappable(bonus->Box(1)->gameObject());
        },
        20.0))
        << "no trivia daily bonus window; labels: " << VisibleLabels();
    KVDailyBonusManager* daily = KVDailyBonusManager::Instance();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->bonusUIstate(), DailyBonusUIState::DEFAULT);
    ZBLExpertsController* experts = ZBLExpertsController::Instance();
    ASSERT_NE(experts, nullptr) << "the lobby holds the experts";
    EXPECT_EQ(experts->getProgress().size(), 3u) << "the three default experts";
    std::map<std::string, int> cardsBefore;
    for (ZBLExpertProgressData* record : experts->getProgress().records())
        cardsBefore[record->name] = record->cardsOwned;
    ASSERT_TRUE(Shot("01-daily-bonus"));

    // A box opens the gift popup, closed, with its item count.
    ASSERT_TRUE(TapCentreOf(bonus->Box(1)->gameObject()));
    ZBLGiftRewardPopup* gift = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            gift = Open<ZBLGiftRewardPopup>();
            return gift && gift->closedGiftBox && Tappable(gift->closedGiftBox->gameObject());
        },
        10.0))
        << VisibleLabels();
    EXPECT_EQ(Open<KVDailyBonusPopup>(), nullptr) << "the daily bonus window made way";
    const std::vector<GiftReward> items = gift->currentRewards;
    ASSERT_GE(items.size(), 2u) << "a coin item and at least one card";
    EXPECT_EQ(items.front().Type, GiftRewardType::COINS);
    EXPECT_EQ(TextOf(gift->tapToOpen), "TAP TO OPEN (" + std::to_string(items.size()) + ")");
    EXPECT_EQ(Coins(), 50) << "nothing is paid before the box opens";
    ASSERT_TRUE(Shot("02-closed-gift"));

    // The box pays the coins once, at once; the reveal starts with the bag.
    engine::Ref<ZBLGiftRewardPopup> giftRef(gift);
    ZBLGiftRewardUI* reveal = gift->RevealUI();
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(TapCentreOf(gift->closedGiftBox->gameObject()));
    const long long paid = Coins() - 50;
    EXPECT_TRUE(paid == 70 || paid == 80 || paid == 90) << paid;
    int itemCoins = -1;
    ASSERT_TRUE(gift->coinRewardAmount.TryToInt(itemCoins));
    EXPECT_EQ(paid, itemCoins) << "the coin item is what was paid";
    EXPECT_EQ(DailyBonusCredits(), 1);
    EXPECT_TRUE(CPlayerPrefs::HasKey(KVDailyBonusManager::kLastCollectPref)) << "the collect is stored at once";
    EXPECT_FALSE(KVDailyBonusManager::isReadyToCollect());
    EXPECT_TRUE(reveal->waitingForCollectAnim) << "the bag's coins are flying";
    EXPECT_EQ(TextOf(reveal->tapToOpen),
              "REWARDS LEFT (" + std::to_string(items.size() - 1) + ")");
    RunWithIo(0.8);
    ASSERT_TRUE(Shot("03-coins-fly", false));

    // The cards follow one by one; "REWARDS LEFT" counts down while items remain.
    const int cards = static_cast<int>(items.size()) - 1;
    for (int shown = 1; shown <= cards; ++shown) {
        ASSERT_TRUE(RunUntil([&] { return static_cast<int>(reveal->revealedRewardObjects.size()) == 1 + shown; }, 10.0))
            << "card " << shown;
        if (shown < cards) {
            EXPECT_EQ(TextOf(reveal->tapToOpen), "REWARDS LEFT (" + std::to_string(cards - shown) + ")");
        }
    }
    EXPECT_FALSE(Shown(gift->noThanksButton)) << "the buttons wait for the last item";

    // After the last: NO THANKS and both offers.
    ASSERT_TRUE(RunUntil([&] { return Shown(gift->noThanksButton); }, 10.0)) << VisibleLabels();
    EXPECT_EQ(TextOf(gift->noThanksButtonText), "NO THANKS");
    EXPECT_TRUE(Shown(gift->extraExpertButton));
    EXPECT_TRUE(Shown(gift->doubleCoinButton));
    EXPECT_FALSE(gift->closedGiftBox->interactable());
    std::map<std::string, int> drawn;
    for (const GiftReward& item : items)
        if (const ZBLExpert* expert = ZBLGiftRewardManager::ExpertOf(item)) ++drawn[expert->expertName];
    std::map<std::string, int> drawnLabels;
    for (const auto& [name, count] : drawn) drawnLabels[experts->getExpertBaseData(name)->GetLocalizedName()] = count;
    EXPECT_EQ(ShownCards(*reveal), drawnLabels) << "every card of the gift is on screen, one per card";
    ASSERT_TRUE(Shot("04-revealed"));

    // NO THANKS closes the popup; nothing more is paid.
    ASSERT_TRUE(TapLabelled("NO THANKS"));
    ASSERT_TRUE(RunUntil([&] { return !giftRef || !giftRef->gameObject().activeInHierarchy(); }, 5.0));
    EXPECT_EQ(Coins(), 50 + paid);
    EXPECT_EQ(DailyBonusCredits(), 1);
    EXPECT_EQ(tracker.Count(KVDailyBonusManager::kEventName), 1) << "the daily bonus recorded the collect";
    EXPECT_FALSE(daily->justCollectedReward) << "closing lets the daily bonus go on";

    // Every drawn card is saved and on the stand-in.
    const engine::Json saved = engine::ParseJson(CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey));
    RunUntil([&] { return !experts->HasRequestsUnderWay(); }, 10.0);
    const engine::Json stored = Control("GET", "/test/players/" + playerId + "/experts")["experts"];
    for (const auto& [name, count] : drawn) {
        ZBLExpertProgressData* record = experts->GetProgressData(name);
        ASSERT_NE(record, nullptr) << name;
        // A new expert's first card unlocks it; the others count.
        const bool owned = cardsBefore.count(name) != 0;
        EXPECT_EQ(record->cardsOwned, owned ? cardsBefore[name] + count : count - 1) << name;
        EXPECT_TRUE(record->unlocked) << name;
        ASSERT_TRUE(saved.contains(name)) << name;
        const engine::Json savedRecord = engine::ParseJson(saved[name].get<std::string>());
        EXPECT_EQ(savedRecord.value("co", -1), record->cardsOwned) << name;
        ASSERT_TRUE(stored.contains(name)) << name << " " << engine::Dump(stored);
        EXPECT_EQ(stored[name].value("co", -1), record->cardsOwned) << name;
    }
    ASSERT_TRUE(CloseNewMissionPopup());

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 4u);
}

}  // namespace
}  // namespace e2e
