/*
 * Fills four inherited lists with fixed offers, each made of a store id, a price and, for nearly
 * all of them, a table of contents. A table value is either an amount or the id of another entry,
 * so an offer can point to a pack listed at a higher price. These links are plain strings, so an
 * id has to be changed together with the entries that name it.
 */
#include "store/catalogue/ZBLPackageDefinitions.h"

#include "store/catalogue/PackageTable.h"

using package_table::F;
using package_table::Pack;

ZBLPackageDefinitions::ZBLPackageDefinitions() {
    // Ordered by price, not by id number: id_credits7 at 29.99 stands before id_credits6 at 49.99.
    // The yield runs from about 283 credits per unit of price at the bottom (280 / 0.99) to about
    // 400 at the top (20000 / 49.99).
    standardCreditsScheme = {
        Pack("id_credits1", 0.99f, {{"credits", 280}}),
        Pack("id_credits2", 2.99f, {{"credits", 850}}),
        Pack("id_credits3", 4.99f, {{"credits", 1700}}),
        Pack("id_credits4", 9.99f, {{"credits", 3400}}),
        Pack("id_credits5", 19.99f, {{"credits", 7400}}),
        Pack("id_credits7", 29.99f, {{"credits", 11400}}),
        Pack("id_credits6", 49.99f, {{"credits", 20000}}),
    };
    // The first two entries mix gems with credits, the rest hold gems alone. Position does not
    // follow price here: id_gems7 at 29.99 comes after id_gems6 at 49.99.
    gemsPackages = {
        Pack("id_removeAds4", 4.99f, {{"gems", 400}, {"credits", 850}}),
        Pack("id_removeAds5", 6.99f, {{"gems", 600}, {"credits", 1200}}),
        Pack("id_gems1", 0.99f, {{"gems", 120}}),
        Pack("id_gems2", 2.99f, {{"gems", 360}}),
        Pack("id_gems3", 4.99f, {{"gems", 665}}),
        Pack("id_gems4", 9.99f, {{"gems", 1450}}),
        Pack("id_gems5", 19.99f, {{"gems", 3150}}),
        Pack("id_gems6", 49.99f, {{"gems", 8500}}),
        Pack("id_gems7", 29.99f, {{"gems", 4850}}),
        Pack("id_gems8", 79.99f, {{"gems", 14000}}),
    };
    // Amounts and a link side by side: credit_package names id_piggy_bank_lapse3, which itself
    // names id_credits7, so the reference is two steps deep.
    bundlesPackages = {
        Pack("zorbalee_bundle1", 9.99f, {{"credits", 1700}, {"sb_pc", 8}, {"xtra", 50}, {"credit_package", "id_piggy_bank_lapse3"}, {"gems", 850}, {"golden_currency", 5000}}),
    };
    // A link keeps the contents in one place: id_waterfall_2 at 0.99 names id_gems4, listed at
    // 9.99 with 1450 gems. The progressive sales store amounts with the bonus already in them: 840
    // credits and 360 gems raised by 0.25 give the 1050 and 450 written here, so the three numbers
    // have to change together.
    specialPackages = {
        Pack("id_waterfall_7", 49.99f, {{"gem_package", "id_gems8"}}),
        Pack("id_waterfall_6", 19.99f, {{"gem_package", "id_gems7"}}),
        Pack("id_waterfall_5", 9.99f, {{"gem_package", "id_gems5"}}),
        Pack("id_waterfall_0", 4.99f, {{"gem_package", "id_gems4"}}),
        Pack("id_waterfall_1", 2.99f, {{"gem_package", "id_gems4"}}),
        Pack("id_waterfall_2", 0.99f, {{"gem_package", "id_gems4"}}),
        Pack("id_waterfall_3", 1.99f, {{"gem_package", "id_gems5"}}),
        Pack("id_waterfall_4", 0.99f, {{"gem_package", "id_gems5"}}),
        Pack("id_starter_pack", 4.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_fomo_pack", 0.99f, {{"credit_package", "id_gems5"}}),
        Pack("id_piggy_bank_nonbuyer", 0.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse1", 1.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse2", 5.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_piggy_bank_lapse3", 14.99f, {{"credit_package", "id_credits7"}}),
        Pack("progressive_sale_1", 5.99f, {{"credits", 1050}, {"gems", 450}, {"BonusMulti", F(0.25f)}}),
        Pack("progressive_sale_2", 5.99f, {{"credits", 1260}, {"gems", 540}, {"BonusMulti", F(0.5f)}}),
        Pack("progressive_sale_3", 5.99f, {{"credits", 1680}, {"gems", 720}, {"BonusMulti", F(1.0f)}}),
        Pack("id_silver_ticket_subscription", 3.99f, {{"initial", F(0.0f)}}),
        Pack("id_golden_ticket_subscription", 3.99f, {{"initial", F(0.0f)}}),
        Pack("id_flash_sale", 4.99f, {{"credits", 2800}, {"gems", 1200}}),
        Pack("id_freebies_offer3", 1.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_freebies_offer6", 4.99f, {{"credit_package", "id_credits4"}}),
        Pack("2x_lives_package_0", 1.99f),
        Pack("2x_lives_package_1", 2.99f),
        Pack("2x_lives_package_2", 3.99f),
        Pack("2x_lives_package_3", 4.99f),
        Pack("id_low_price_point_starter_pack", 1.99f, {{"gems", 300}, {"credits", 1000}}),
        Pack("id_gem_sale1", 29.99f, {{"gems", 5400}}),
    };
}
