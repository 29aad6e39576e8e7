/*
 * Ties the tier's two members to their encoded keys, in a table built on first use and then
 * shared.
 */
#include "framework/economy/DailyBonusTier.h"

const EncodableFields& DailyBonusTier::EncodedFields() const {
    static const auto table = EncodableFields::Of<DailyBonusTier>()
                                  .Field(&DailyBonusTier::threshold, EncodeToSource{"cb", "cb"})
                                  .Field(&DailyBonusTier::rewards, EncodeToSource{"cr", "cr"});
    return table;
}
