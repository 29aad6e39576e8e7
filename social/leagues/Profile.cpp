#include "social/leagues/Profile.h"

namespace MXR::Social {

const EncodableFields& Profile::EncodedFields() const {
    static const auto table = EncodableFields::Of<Profile>()
                                  .Field(&Profile::ServerId, EncodeToSource{"id", ""})
                                  .Field(&Profile::GuildServerId, EncodeToSource{"guild_id", ""})
                                  .Field(&Profile::goldenCurrency, EncodeToSource{"golden_currency", ""})
                                  .Field(&Profile::firstJoinedClubAt, EncodeToSource{"first_club_joined_at", ""});
    return table;
}

}  // namespace MXR::Social
