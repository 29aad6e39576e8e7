/*
 * Builds another title's catalogue on top of the base constructor's defaults by replacing four of
 * its lists as a whole. Rows wanted from the default special list have to be written out again,
 * which is why the nine progressive sale rows are repeated. Ids are shared between titles while
 * prices and contents are not: id_gems1 costs 0.99 for 50 gems here and 4.99 for 7 gems in the
 * default table.
 */
#include "store/catalogue/OMBPackageDefinitions.h"

#include "store/catalogue/PackageTable.h"

using package_table::F;
using package_table::Pack;

OMBPackageDefinitions::OMBPackageDefinitions() {
    // No remove-ads row stands in this list, so index 0 is already a coin pack. GetCreditsForGame
    // scales the amounts once: 110 is read as 1100 with a multiplier of 10.
    standardCreditsScheme = {
        Pack("id_credits1", 0.99f, {{"credits", 110}}),
        Pack("id_credits2", 2.99f, {{"credits", 330}}),
        Pack("id_credits3", 4.99f, {{"credits", 640}}),
        Pack("id_credits4", 9.99f, {{"credits", 1400}}),
        Pack("id_credits5", 19.99f, {{"credits", 3000}}),
        Pack("id_credits6", 49.99f, {{"credits", 8000}}),
    };
    // The two remove-ads rows take indexes 0 and 1, so GetCreditsAmountByIndex for gems at index 0
    // skips both and gives the 50 of id_gems1. Their coins are not scaled, since they are outside
    // the coin list. Rows are not in price order: id_gems7 at 29.99 follows id_gems6 at 49.99.
    gemsPackages = {
        Pack("id_removeAds4", 4.99f, {{"gems", 400}, {"credits", 850}}),
        Pack("id_removeAds5", 6.99f, {{"gems", 600}, {"credits", 1200}}),
        Pack("id_gems1", 0.99f, {{"gems", 50}}),
        Pack("id_gems2", 2.99f, {{"gems", 150}}),
        Pack("id_gems3", 4.99f, {{"gems", 300}}),
        Pack("id_gems4", 9.99f, {{"gems", 650}}),
        Pack("id_gems5", 19.99f, {{"gems", 1400}}),
        Pack("id_gems6", 49.99f, {{"gems", 4000}}),
        Pack("id_gems7", 29.99f, {{"gems", 2100}}),
        Pack("id_gems8", 74.99f, {{"gems", 6400}}),
    };
    bundlesPackages = {
        Pack("zorbalee_bundle1", 9.99f, {{"credits", 1700}, {"sb_pc", 8}, {"xtra", 50}, {"credit_package", "id_piggy_bank_lapse3"}, {"gems", 850}, {"golden_currency", 5000}}),
    };
    // The waterfall rows point to gem packs under "gem_package", where the default table uses
    // "credit_package". The subscriptions here carry no ticket marker in their ids, so
    // GetPackageBySubscriptionID finds none in this list, while GetAllSubscriptionPackages returns
    // all four.
    specialPackages = {
        Pack("id_waterfall_0", 4.99f, {{"gem_package", "id_gems4"}}),
        Pack("id_waterfall_1", 2.99f, {{"gem_package", "id_gems4"}}),
        Pack("id_waterfall_2", 0.99f, {{"gem_package", "id_gems4"}}),
        Pack("id_waterfall_3", 1.99f, {{"gem_package", "id_gems5"}}),
        Pack("id_waterfall_4", 0.99f, {{"gem_package", "id_gems5"}}),
        Pack("id_waterfall_5", 9.99f, {{"gem_package", "id_gems5"}}),
        Pack("id_waterfall_6", 19.99f, {{"gem_package", "id_gems7"}}),
        Pack("id_waterfall_7", 49.99f, {{"gem_package", "id_gems8"}}),
        Pack("id_starter_pack", 4.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_piggy_bank_nonbuyer", 0.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse1", 1.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse2", 5.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_piggy_bank_lapse3", 14.99f, {{"credit_package", "id_credits6"}}),
        Pack("id_vip_subscription_1", 3.99f, {{"gems_per_day", 100}}),
        Pack("id_vip_subscription_2", 4.99f, {{"gems_per_day", 120}}),
        Pack("id_vip_subscription_3", 6.99f, {{"gems_per_day", 180}}),
        Pack("id_vip_subscription_4", 7.99f, {{"gems_per_day", 210}}),
        Pack("progressive_sale_1", 5.99f, {{"credits", 2140}, {"BonusMulti", F(0.3f)}}),
        Pack("progressive_sale_2", 5.99f, {{"credits", 2400}, {"BonusMulti", F(0.5f)}}),
        Pack("progressive_sale_3", 5.99f, {{"credits", 3200}, {"BonusMulti", F(1.0f)}}),
        Pack("progressive_sale_4", 19.99f, {{"credits", 8200}, {"BonusMulti", F(0.3f)}}),
        Pack("progressive_sale_5", 19.99f, {{"credits", 9500}, {"BonusMulti", F(0.5f)}}),
        Pack("progressive_sale_6", 19.99f, {{"credits", 12650}, {"BonusMulti", F(1.0f)}}),
        Pack("progressive_sale_7", 49.99f, {{"credits", 22100}, {"BonusMulti", F(0.3f)}}),
        Pack("progressive_sale_8", 49.99f, {{"credits", 25500}, {"BonusMulti", F(0.5f)}}),
        Pack("progressive_sale_9", 49.99f, {{"credits", 34000}, {"BonusMulti", F(1.0f)}}),
    };
}
