/*
 * Maps a gift tier to its JSON keys and writes it as text.
 */
#include "framework/economy/GiftRewardTier.h"

#include "core/util/PrettyPrint.h"
#include "engine/json/Json.h"
#include "engine/text/Format.h"

const EncodableFields& GiftRewardTier::EncodedFields() const {
    // Built on the first call and shared by all tiers; the member pointers name this class's own
    // fields, not the inherited ones.
    static const auto table = EncodableFields::Of<GiftRewardTier>()
                                  .Field(&GiftRewardTier::threshold, EncodeToSource{"cb", "cb"})
                                  .Field(&GiftRewardTier::rewards, EncodeToSource{"cr", "cr"});
    return table;
}

std::string GiftRewardTier::ToString() const {
    return engine::Format("threshold {0} rewards {1}", threshold,
                          PrettyPrint::printJSON(engine::Json(rewards), false, true));
}
