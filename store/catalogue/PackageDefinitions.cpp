/*
 * Holds the default package table and the lookup that turns a class name into a function building
 * that catalogue. The base constructor runs to its end before a derived one starts, so a title
 * begins with the full defaults and then overwrites the lists it has its own rows for. Each
 * package is a shared JSON object that PackagesManager later edits in place, so one catalogue
 * object carries the scaled coins and store prices of the whole run.
 */
#include "store/catalogue/PackageDefinitions.h"

#include "store/catalogue/BKVPackageDefinitions.h"
#include "store/catalogue/CVNPackageDefinitions.h"
#include "store/catalogue/HVSPackageDefinitions.h"
#include "store/catalogue/OMBPackageDefinitions.h"
#include "store/catalogue/PackageTable.h"
#include "store/catalogue/ZBLPackageDefinitions.h"

using package_table::F;
using package_table::Pack;

// Spin and bundle lists are not filled here, so they stay empty unless a derived class fills them.
PackageDefinitions::PackageDefinitions() {
    // Amounts are before scaling: the 24 of id_credits1 is read as 240, 120 or 24 with a
    // multiplier of 10, 5 or 1. The four remove-ads rows come first, so lookups by index count
    // them too. Rows are not sorted by price, as id_credits7 at 29.99 follows id_credits6 at
    // 49.99.
    standardCreditsScheme = {
        Pack("id_removeAds1", 2.99f, {{"credits", 40}}),     Pack("id_removeAds2", 9.99f, {{"credits", 160}}),
        Pack("id_removeAds3", 5.99f, {{"credits", 85}}),     Pack("id_removeAds4", 7.99f, {{"credits", 120}}),
        Pack("id_credits1", 0.99f, {{"credits", 24}}),       Pack("id_credits199", 1.99f, {{"credits", 48}}),
        Pack("id_credits2", 2.99f, {{"credits", 72}}),       Pack("id_credits3", 4.99f, {{"credits", 133}}),
        Pack("id_credits4", 9.99f, {{"credits", 290}}),      Pack("id_credits5", 19.99f, {{"credits", 630}}),
        Pack("id_credits6", 49.99f, {{"credits", 1700}}),    Pack("id_credits7", 29.99f, {{"credits", 940}}),
        Pack("id_credits8", 74.99f, {{"credits", 2600}}),    Pack("id_credits9", 99.99f, {{"credits", 3600}}),
        Pack("id_credits10", 199.99f, {{"credits", 8000}}),
    };
    gemsPackages = {
        Pack("id_gems1", 4.99f, {{"gems", 7}}),
        Pack("id_gems2", 9.99f, {{"gems", 16}}),
        Pack("id_gems3", 19.99f, {{"gems", 34}}),
        Pack("id_gems4", 49.99f, {{"gems", 112}}),
    };
    // Ids start at 5 while positions start at 0, so index 0 gives id_pets_food5.
    petsFoodPackages = {
        Pack("id_pets_food5", 1.99f, {{"pets_food", 3}}),
        Pack("id_pets_food6", 4.99f, {{"pets_food", 8}}),
        Pack("id_pets_food7", 9.99f, {{"pets_food", 18}}),
    };
    diceRollPackages = {
        Pack("id_dice_roll1", 1.99f, {{"dice_rolls", 7}}),
        Pack("id_dice_roll2", 4.99f, {{"dice_rolls", 20}}),
        Pack("id_dice_roll3", 9.99f, {{"dice_rolls", 45}}),
    };
    // This list mixes three kinds of row: those that name another package by its id, those that
    // carry amounts of their own, and those with just an id and a price, such as
    // id_piggy_bank_tier0. Coin amounts here are not scaled, unlike those of the coin list.
    specialPackages = {
        Pack("id_waterfall_7", 49.99f, {{"credit_package", "id_credits8"}}),
        Pack("id_waterfall_6", 19.99f, {{"credit_package", "id_credits7"}}),
        Pack("id_waterfall_5", 9.99f, {{"credit_package", "id_credits5"}}),
        Pack("id_waterfall_0", 4.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_waterfall_1", 2.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_waterfall_2", 0.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_waterfall_3", 1.99f, {{"credit_package", "id_credits5"}}),
        Pack("id_waterfall_4", 0.99f, {{"credit_package", "id_credits5"}}),
        Pack("id_starter_pack", 4.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_starter_dice_pack", 2.99f, {{"dice_rolls", 15}, {"credits", 120}, {"credit_package", "id_credits2"}}),
        Pack("id_fomo_pack", 0.99f, {{"credit_package", "id_credits5"}}),
        Pack("id_piggy_bank_nonbuyer", 0.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse1", 1.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse2", 5.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_piggy_bank_lapse3", 14.99f, {{"credit_package", "id_credits7"}}),
        Pack("id_piggy_bank_tier0", 0.99f),
        Pack("id_piggy_bank_tier1", 2.99f),
        Pack("id_piggy_bank_tier2", 4.99f),
        Pack("id_piggy_bank_tier3", 9.99f),
        Pack("id_piggy_bank_tier4", 19.99f),
        Pack("id_piggy_bank_tier5", 24.99f),
        Pack("id_silver_ticket_subscription", 2.99f, {{"gems_per_day", 100}}),
        Pack("id_golden_ticket_subscription", 7.99f, {{"gems_per_day", 210}}),
        Pack("id_vip_subscription_1", 3.99f, {{"gems_per_day", 100}}),
        Pack("id_vip_subscription_2", 4.99f, {{"gems_per_day", 120}}),
        Pack("id_vip_subscription_3", 6.99f, {{"gems_per_day", 180}}),
        Pack("id_vip_subscription_4", 7.99f, {{"gems_per_day", 210}}),
        Pack("id_keyPack1", 0.99f, {{"keys", 1}}),
        Pack("id_keyPack2", 1.99f, {{"keys", 2}}),
        Pack("id_keyPack3", 2.99f, {{"keys", 3}}),
        Pack("id_super_bundle_nonbuyer", 0.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_super_bundle_lapse1", 1.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_super_bundle_lapse2", 5.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_super_bundle_lapse3", 14.99f, {{"credit_package", "id_credits7"}}),
        Pack("id_piggybank_raid_1", 1.99f),
        Pack("id_piggybank_raid_2", 3.99f),
        Pack("id_piggybank_raid_3", 7.99f),
        Pack("id_piggybank_raid_4", 14.99f),
        Pack("id_piggybank_raid_5", 29.99f),
        Pack("id_season_plus_pass", 4.99f),
    };
    // Progressive sale: three price groups, each with rising bonus fractions.
    const int coins[] = {2140, 2400, 3200, 8200, 9500, 12650, 22100, 25500, 34000};
    const float prices[] = {5.99f, 19.99f, 49.99f};
    // One bonus for each step inside a price group, so this array and the prices need three
    // entries each to cover the nine coin amounts.
    const float bonus[] = {0.3f, 0.5f, 1.0f};
    // Integer division picks the price group and the remainder picks the bonus. Tier 5 gives 4 / 3
    // = 1 and 4 % 3 = 1, so it costs 19.99 with a bonus of 0.5 and takes coins[4], which is 9500.
    // Raising the tier limit without longer arrays would read past their ends.
    for (int tier = 1; tier <= 9; ++tier) {
        const std::string id = "progressive_sale_" + std::to_string(tier);
        specialPackages.push_back(
            Pack(id.c_str(), prices[(tier - 1) / 3], {{"credits", coins[tier - 1]}, {"BonusMulti", F(bonus[(tier - 1) % 3])}}));
    }
    // The one spins package carries the id the product configurations sell it under.
    specialPackages.push_back(Pack("id_rovazuzu_spins", 0.99f));
    // These 8000 coins are the full amount, since the multiplier is not applied to this list.
    specialPackages.push_back(Pack("id_appreciation1", 7.99f, {{"credits", 8000}}));
    specialPackages.push_back(Pack("id_appreciation2", 14.99f, {{"credits", 15000}}));
}

// The key has to match a row exactly, including case. A new catalogue class can be found only
// after it gets a row here, with the same text its TypeKey returns.
PackageDefinitions::Factory PackageDefinitions::FactoryFor(const std::string& typeKey) {
    static constexpr struct {
        const char* key;
        Factory make;
    } kClasses[] = {
        {"PackageDefinitions", &Make<PackageDefinitions>},
        {"ZBLPackageDefinitions", &Make<ZBLPackageDefinitions>},
        {"HVSPackageDefinitions", &Make<HVSPackageDefinitions>},
        {"BKVPackageDefinitions", &Make<BKVPackageDefinitions>},
        {"OMBPackageDefinitions", &Make<OMBPackageDefinitions>},
        {"CVNPackageDefinitions", &Make<CVNPackageDefinitions>},
    };
    // The left side is a std::string, so this compares the characters and not the pointers.
    for (const auto& c : kClasses)
        if (typeKey == c.key) return c.make;
    // Callers have to test for null before they call the result.
    return nullptr;
}
