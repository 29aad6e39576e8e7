/*
 * Builds one title's catalogue by assigning whole lists over those the base constructor has just
 * filled. An assignment drops the old list entirely, so a default special package such as
 * id_keyPack1 is gone here unless its row is repeated. PackagesManager then reads the rows by type
 * name, id or position and changes them in place when it scales coins or stores price texts.
 */
#include "store/catalogue/CVNPackageDefinitions.h"

#include "store/catalogue/PackageTable.h"

using package_table::F;
using package_table::Pack;

CVNPackageDefinitions::CVNPackageDefinitions() {
    // These are amounts before scaling: GetCreditsForGame multiplies them once per run, so the 56
    // of id_credits1 is read as 560 with a multiplier of 10. The coins of id_removeAds1 are the
    // exception, as that method overwrites them with the economy's amount.
    standardCreditsScheme = {
        Pack("id_removeAds1", 4.99f, {{"gems", 400}, {"credits", 800}}),
        Pack("id_removeAds2", 2.99f, {{"gems", 200}, {"credits", 20}}),
        Pack("id_removeAds3", 9.99f, {{"gems", 900}, {"credits", 800}}),
        Pack("id_credits1", 0.99f, {{"credits", 56}}),
        Pack("id_credits2", 2.99f, {{"credits", 170}}),
        Pack("id_credits3", 4.99f, {{"credits", 340}}),
        Pack("id_credits4", 9.99f, {{"credits", 680}}),
        Pack("id_credits5", 19.99f, {{"credits", 1480}}),
        Pack("id_credits6", 29.99f, {{"credits", 2230}}),
        Pack("id_credits7", 49.99f, {{"credits", 4000}}),
    };
    // Gem amounts are not scaled, so 120 here is 120 for the reader.
    gemsPackages = {
        Pack("id_gems1", 0.99f, {{"gems", 120}}),
        Pack("id_gems2", 2.99f, {{"gems", 360}}),
        Pack("id_gems3", 4.99f, {{"gems", 665}}),
        Pack("id_gems4", 9.99f, {{"gems", 1450}}),
        Pack("id_gems5", 19.99f, {{"gems", 3150}}),
        Pack("id_gems6", 49.99f, {{"gems", 8500}}),
    };
    // The base constructor leaves this list empty. The coins in a bundle stay as written, because
    // only the coin list is scaled.
    bundlesPackages = {
        Pack("zorbalee_bundle1", 9.99f, {{"credits", 1700}, {"sb_pc", 8}, {"xtra", 50}, {"credit_package", "id_piggy_bank_lapse3"}, {"gems", 850}, {"golden_currency", 5000}}),
    };
    // An index means the position in this list, not the number in the id: index 0 is
    // id_waterfall_7 and index 3 is id_waterfall_0. The two ticket rows are found by the words in
    // their ids, so renaming them would hide them from the subscription lookups.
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
        Pack("id_piggy_bank_nonbuyer", 0.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse1", 1.99f, {{"credit_package", "id_credits2"}}),
        Pack("id_piggy_bank_lapse2", 5.99f, {{"credit_package", "id_credits4"}}),
        Pack("id_piggy_bank_lapse3", 14.99f, {{"credit_package", "id_credits6"}}),
        Pack("id_piggy_bank_tier1", 2.99f, {{"credit_package", "id_gems2"}}),
        Pack("id_silver_ticket_subscription", 3.99f, {{"initial", F(0.0f)}}),
        Pack("id_golden_ticket_subscription", 16.99f, {{"initial", F(0.99f)}}),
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
