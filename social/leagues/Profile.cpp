/*
 * Maps a leagues member to and from the server's keys and turns its raw values into usable types.
 * The field table drives decoding, merging and the JSON in ToString, while the getters convert the
 * stored seconds and decimal text at each call, so nothing converted is cached and a merge needs
 * no extra refresh.
 */
#include "social/leagues/Profile.h"

#include "engine/json/Json.h"
#include "engine/text/DateTime.h"

namespace MXR::Social {

namespace {
engine::Decimal InvariantDecimal(const std::string& text) {
    engine::Decimal value;
    if (!engine::Decimal::TryParse(text, value, engine::NumberStyles::Number, engine::Culture::Invariant()))
        return engine::Decimal();
    return value;
}
}  // namespace

const EncodableFields& Profile::EncodedFields() const {
    // Built on the first call and then shared by all profiles. The quoted names are the server's
    // keys and often differ from the members, as "llp" does for LifetimeLeaguePoints, so renaming
    // a member is harmless but changing a key breaks the exchange. A new member needs its own
    // entry here.
    static const auto table = EncodableFields::Of<Profile>()
                                  .Field(&Profile::ServerId, EncodeToSource{"id", ""})
                                  .Field(&Profile::Name, EncodeToSource{"name", ""})
                                  .Field(&Profile::Level, EncodeToSource{"level", ""})
                                  .Field(&Profile::LifetimeLeaguePoints, EncodeToSource{"llp", ""})
                                  .Field(&Profile::LastSeasonLeaguePoints, EncodeToSource{"last_season_lp", ""})
                                  .Field(&Profile::BestSeasonLeaguePoints, EncodeToSource{"best_season_lp", ""})
                                  .Field(&Profile::LastSeasonRankInClub, EncodeToSource{"last_season_rank", ""})
                                  .Field(&Profile::AvatarId, EncodeToSource{"avatar", ""})
                                  .Field(&Profile::Portrait_ID, EncodeToSource{"portrait_id", ""})
                                  .Field(&Profile::FacebookId, EncodeToSource{"fbid", ""})
                                  .Field(&Profile::UseFacebook, EncodeToSource{"use_fb", ""})
                                  .Field(&Profile::IsAdmin, EncodeToSource{"mxr_cs", ""})
                                  .Field(&Profile::GuildServerId, EncodeToSource{"guild_id", ""})
                                  .Field(&Profile::UserId, EncodeToSource{"u_id", ""})
                                  .Field(&Profile::firstJoinedClubAt, EncodeToSource{"first_club_joined_at", ""})
                                  .Field(&Profile::leaguePoints, EncodeToSource{"points", ""})
                                  .Field(&Profile::GuildMaster, EncodeToSource{"leader", ""})
                                  .Field(&Profile::Officer, EncodeToSource{"co_leader", ""})
                                  .Field(&Profile::contributedAt, EncodeToSource{"contributed_at", ""})
                                  .Field(&Profile::leagueCoins, EncodeToSource{"coins", ""})
                                  .Field(&Profile::PendingGuildRequestId, EncodeToSource{"pending", ""})
                                  .Field(&Profile::mvp, EncodeToSource{"mvp", ""})
                                  .Field(&Profile::mvpReward, EncodeToSource{"mvp_rew", ""})
                                  .Field(&Profile::goldenCurrency, EncodeToSource{"golden_currency", ""})
                                  .Field(&Profile::hasSubscriptionActive, EncodeToSource{"gt_subscription", ""})
                                  .Field(&Profile::isMemberActive, EncodeToSource{"active", ""});
    return table;
}

// A stored 0 gives the epoch itself, not a special "never" value, and 86400 gives 1970-01-02.
engine::DateTime Profile::GetContributedAt() const { return engine::DateTime::UnixEpoch.AddSeconds(contributedAt); }

engine::Decimal Profile::GetLeagueCoins() const { return InvariantDecimal(leagueCoins); }

// The qualified name calls the base version; an unqualified call would recurse.
void Profile::Merge(const EncodableModel& model) { EncodableModel::Merge(model); }

std::string Profile::ToString() const {
    // Uses the Server template, with an indent of four spaces, so the text covers several lines.
    return "[Profile: " + Encode(TemplateModel::Server).dump(4) + "]";
}

}  // namespace MXR::Social
