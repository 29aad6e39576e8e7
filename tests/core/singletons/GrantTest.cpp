// The purchase grant of the handler base, against the player's wallet operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Singletons.h"
#include "core/persistence/Player.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "engine/json/Json.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/core/singletons/GameFixture.h"

namespace {

using engine::Decimal;

// Points at the running test's calls and is null between tests. The recorders below write through
// it unchecked, so they may be called only between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

// Writes each wallet call to the journal and then forwards it to Player, so a test can check the
// order of the calls as well as the resulting balances.
class RecordingPlayer : public Player {
public:
    void AddCredits(const Decimal& amount, const std::string& source, const std::string& subSource,
                    const engine::Json* externalParams, bool doTrack) override {
        // A plain grant reads "credits 1200 [PurchasesHandler] [] tracked": empty brackets stand
        // for an empty subSource, and " params" appears only when externalParams is not null.
        journal->push_back("credits " + amount.ToString() + " [" + source + "] [" + subSource + "]" +
                           (externalParams ? " params" : "") + (doTrack ? " tracked" : ""));
        Player::AddCredits(amount, source, subSource, externalParams, doTrack);
    }
    void AddGems(int amount, const std::string& source, const std::string& subsource) override {
        journal->push_back("gems " + std::to_string(amount) + " [" + source + "] [" + subsource + "]");
        Player::AddGems(amount, source, subsource);
    }
    // Takes the new total, not the amount granted: 7 golden currency on top of 10 stars is
    // recorded as "stars 17".
    void SetStars(int value) override {
        journal->push_back("stars " + std::to_string(value));
        Player::SetStars(value);
    }
    void SetRemovedAds(bool value) override {
        journal->push_back(std::string("removed ads ") + (value ? "on" : "off"));
        Player::SetRemovedAds(value);
    }
};

// Only records and does not forward, so no event logic runs in these tests.
class RecordingEvents : public KavelinEventsController {
public:
    void OnAppleAwarded(int amount) override { journal->push_back("apples " + std::to_string(amount)); }
};

class EventsTitle : public MetaGameBehavior {
public:
    bool supportsEvents() const override { return true; }
};

// One purchase with the two conditions for telling the events, and the exact journal it must
// leave, order included.
struct GrantCase {
    const char* label;
    PurchaseModel purchase;
    bool titleSupportsEvents;
    bool controllerExists;
    std::vector<std::string> expected;
};

// Adds all five reward types even when the amount is zero, so the zero cases test the grant's own
// skipping and not a missing entry.
PurchaseModel Purchase(std::string id, Decimal credits, Decimal golden, Decimal gems, Decimal petsFood = 0,
                       Decimal spins = 0) {
    PurchaseModel p;
    p.id = std::move(id);
    p.AddReward("credits", credits);
    p.AddReward("golden_currency", golden);
    p.AddReward("gems", gems);
    p.AddReward("pets_food", petsFood);
    p.AddReward("spins", spins);
    return p;
}

// The TEST_F tests below share this fixture without a parameter, so GetParam must stay out of
// SetUp and TearDown.
class GrantTest : public singletons_test::GameTest, public ::testing::WithParamInterface<GrantCase> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        journal = &calls;
        auto player = std::make_shared<RecordingPlayer>();
        // Set directly on the field, because SetStars would leave an entry in the journal before
        // the test begins.
        player->_stars = 10;
        App::player = player;
    }
    void TearDown() override {
        App::player.reset();
        journal = nullptr;
        GameTest::TearDown();
    }
    std::vector<std::string> calls;
};

TEST_P(GrantTest, GrantsEachPositiveAmountInOrder) {
    const GrantCase& c = GetParam();
    if (c.titleSupportsEvents) App::getBehavior()->metaGameBehavior = std::make_shared<EventsTitle>();
    // The controller is only created in the scene and not handed over, so the grant has to find it
    // by itself.
    if (c.controllerExists) engine::GameObject::Create("Events")->AddComponent<RecordingEvents>();

    DefaultHandler<>::RewardPlayerPurchase(c.purchase);
    EXPECT_EQ(calls, c.expected);
}

// Fixes the order credits, stars, gems, apples, removed ads. The apples follow the gems although
// they stem from the golden currency, and they need both an events title and a controller.
// "remove" inside the id is what switches the ads off, as in "bundle_remove".
INSTANTIATE_TEST_SUITE_P(
    Purchases, GrantTest,
    ::testing::Values(
        GrantCase{"CoinsAndGems",
                  Purchase("coins_pack_2", 1200, 0, 15),
                  false,
                  false,
                  {"credits 1200 [PurchasesHandler] [] tracked", "gems 15 [] []"}},
        GrantCase{"RemoveInTheIdAlsoRemovesAds",
                  Purchase("coins_remove_ads", 500, 0, 0),
                  false,
                  false,
                  {"credits 500 [PurchasesHandler] [] tracked", "removed ads on"}},
        GrantCase{"PetsFoodAloneGrantsNothing", Purchase("pets", 0, 0, 0, 30), true, true, {}},
        GrantCase{"SpinsAloneGrantsNothing", Purchase("spins", 0, 0, 0, 0, 3), true, true, {}},
        GrantCase{"ZeroAndNegativeAmountsAreSkipped", Purchase("odd", -5, 0, -2), true, true, {}},
        GrantCase{"GoldenCurrencyTellsTheEventsOfAnEventsTitle",
                  Purchase("apples", 0, 7, 0),
                  true,
                  true,
                  {"stars 17", "apples 7"}},
        GrantCase{"GoldenCurrencyWithoutEventSupport", Purchase("apples", 0, 7, 0), false, true, {"stars 17"}},
        GrantCase{"GoldenCurrencyWithoutController", Purchase("apples", 0, 7, 0), true, false, {"stars 17"}},
        GrantCase{"EverythingInOrder",
                  Purchase("bundle_remove", 100, 2, 3),
                  true,
                  true,
                  {"credits 100 [PurchasesHandler] [] tracked", "stars 12", "gems 3 [] []", "apples 2",
                   "removed ads on"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GrantTest, WalletBalancesChange) {
    DefaultHandler<>::RewardPlayerPurchase(Purchase("coins", 250, 5, 4));
    Player* player = DefaultHandler<>::Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->credits, Decimal(250));
    // The 10 stars from SetUp plus 5 golden currency.
    EXPECT_EQ(player->stars(), 15);
    EXPECT_EQ(player->gems, 4);
    EXPECT_FALSE(player->RemovedAds());
}

TEST_F(GrantTest, RewardPlayerByType) {
    struct Row {
        const char* type;
        Decimal amount;
        const char* source;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"credits", 40, "Daily", {"credits 40 [Daily] [] tracked"}},
        {"golden_currency", Decimal::Parse("2.5"), "", {"stars 12"}},  // 12.5 rounds half to even
        {"golden_currency", Decimal::Parse("3.5"), "", {"stars 14"}},  // 13.5 rounds half to even
        {"gems", Decimal::Parse("6.4"), "Chest", {"gems 6 [Chest] []"}},
        {"pets_food", 9, "", {}},
        {"dice_rolls", 9, "", {}},
        {"unknown", 9, "", {}},
    };
    for (const Row& row : rows) {
        calls.clear();
        // Golden currency adds to the current stars, so each row needs the same start. Without the
        // reset, the 3.5 row would begin at 12 and end at 16 instead of 14.
        App::player->_stars = 10;
        DefaultHandler<>::RewardPlayer(row.type, row.amount, row.source);
        EXPECT_EQ(calls, row.expected) << row.type << " " << row.amount.ToString();
    }
}

TEST_F(GrantTest, AmountBeyondAWholeNumberIsRefused) {
    // AddGems takes an int, whose 32-bit maximum is 2,147,483,647. The amount must be refused with
    // an error before that call, not wrapped into some other number.
    DefaultHandler<>::RewardPlayer("gems", Decimal::Parse("99999999999"), "");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "does not fit a whole number"));
}

TEST_F(GrantTest, PackageLookupsForwardToTheCatalogue) {
    // A lookup that finds nothing gives null and an empty package totals zero, so callers have to
    // check the pointer but can use the amount directly.
    EXPECT_EQ(DefaultHandler<>::GetPackage("coins_pack_1"), nullptr);
    EXPECT_EQ(DefaultHandler<>::GetTotalAmountByPackage(engine::Json::object(), "credits"), Decimal(0));
}

}  // namespace
