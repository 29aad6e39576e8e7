/*
 * Fills the catalogue with fixed coin, gem and special-offer tables, each pack an id, a price and
 * its extra fields. Many offers hold no amounts of their own but name a coin or gem pack by id, so
 * renaming such a pack means changing the offers that point to it.
 */
#include "store/catalogue/BKVPackageDefinitions.h"

#include "store/catalogue/PackageTable.h"

using package_table::F;
using package_table::Pack;

// The progressive sales keep one price and scale a base of 840 coins and 360 gems by 1 +
// BonusMulti: 0.25 gives 1050 and 450, 0.5 gives 1260 and 540, 1.0 gives 1680 and 720. Change the
// amounts and the multiplier together.
BKVPackageDefinitions::BKVPackageDefinitions() {
    // The rate runs from about 283 coins per unit of price in the first pack to about 400 in the
    // last.
    standardCreditsScheme = {
        Pack("id_credits1", 0.99f, {{"credits", 280}}),
        Pack("id_credits2", 2.99f, {{"credits", 850}}),
        Pack("id_credits3", 4.99f, {{"credits", 1700}}),
        Pack("id_credits4", 9.99f, {{"credits", 3400}}),
        Pack("id_credits5", 19.99f, {{"credits", 7400}}),
        Pack("id_credits6", 29.99f, {{"credits", 11400}}),
        Pack("id_credits7", 49.99f, {{"credits", 20000}}),
    };
    // The no-ads pack comes first, which puts id_gems1 at index 1. Its id contains "remove", which
    // PackagesManager treats as non-consumable: an amount lookup at index 0 of this list skips it
    // and returns 120, not 400.
    gemsPackages = {
        Pack("id_removeAds1", 4.99f, {{"gems", 400}, {"credits", 850}}),
        Pack("id_gems1", 0.99f, {{"gems", 120}}),
        Pack("id_gems2", 2.99f, {{"gems", 360}}),
        Pack("id_gems3", 4.99f, {{"gems", 665}}),
        Pack("id_gems4", 9.99f, {{"gems", 1450}}),
        Pack("id_gems5", 19.99f, {{"gems", 3150}}),
        Pack("id_gems6", 49.99f, {{"gems", 8500}}),
        Pack("id_gems7", 79.99f, {{"gems", 14000}}),
    };
    // The offers' packages; "price" is the regular price where the offer has one.
    specialPackages = {
        Pack("id_waterfall_7", 49.99f, {{"price", F(49.99f)}, {"gem_package", "id_gems7"}}),
        Pack("id_waterfall_6", 19.99f, {{"price", F(19.99f)}, {"gem_package", "id_gems6"}}),
        Pack("id_waterfall_5", 9.99f, {{"price", F(9.99f)}, {"gem_package", "id_gems5"}}),
        Pack("id_waterfall_0", 4.99f, {{"price", F(4.99f)}, {"gem_package", "id_gems4"}}),
        Pack("id_waterfall_1", 2.99f, {{"price", F(2.99f)}, {"gem_package", "id_gems4"}}),
        Pack("id_waterfall_2", 0.99f, {{"price", F(0.99f)}, {"gem_package", "id_gems4"}}),
        Pack("id_waterfall_3", 1.99f, {{"price", F(1.99f)}, {"gem_package", "id_gems5"}}),
        Pack("id_waterfall_4", 0.99f, {{"price", F(0.99f)}, {"gem_package", "id_gems5"}}),
        Pack("id_starter_pack", 4.99f, {{"price", F(4.99f)}, {"credit_package", "id_credits4"}}),
        // The FOMO pack names its gem pack under "credit_package", as every title's does.
        Pack("id_fomo_pack", 0.99f, {{"price", F(0.99f)}, {"credit_package", "id_gems5"}}),
        Pack("id_piggy_bank_nonbuyer", 0.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse1", 1.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse2", 5.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_piggy_bank_lapse3", 14.99f, {{"credit_package", "id_credits7"}}),
        Pack("progressive_sale_1", 5.99f, {{"credits", 1050}, {"gems", 450}, {"BonusMulti", F(0.25f)}}),
        Pack("progressive_sale_2", 5.99f, {{"credits", 1260}, {"gems", 540}, {"BonusMulti", F(0.5f)}}),
        Pack("progressive_sale_3", 5.99f, {{"credits", 1680}, {"gems", 720}, {"BonusMulti", F(1.0f)}}),
        Pack("id_silver_ticket_subscription", 3.99f, {{"initial", F(0.0f)}}),
        Pack("id_golden_ticket_subscription", 16.99f, {{"initial", F(0.99f)}}),
    };
}
