#pragma once
// One player's leagues membership, as the leagues server sends it. The leagues
// issue gives it the rest of its fields.
#include "core/persistence/EncodableModel.h"

namespace MXR::Social {

class Profile : public EncodableModel {
public:
    int ServerId = 0;
    int GuildServerId = -1;
    // The member's stars (golden currency).
    int goldenCurrency = 0;
    // When the member first joined a club; 0 for never.
    int firstJoinedClubAt = 0;

    bool hasJoinedClub() const { return firstJoinedClubAt != 0; }

protected:
    const EncodableFields& EncodedFields() const override;
};

}  // namespace MXR::Social
