/*
 * Converts tournaments and their ranking rows to JSON and back, and turns a row into a profile for
 * display. ToJsonText and FromJsonText form a pair: the keys one writes are the keys the other
 * asks for, so a change to either must be made in both. Reading starts at the record, goes through
 * the rows and ends in one typed helper that reports a missing or mistyped key. The caller decides
 * whether that report rejects the record or leaves a default in place.
 */
#include "social/competition/TournamentInfo.h"

#include "engine/json/Json.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/Profile.h"

namespace {

using engine::Json;

// The round-trip format "o" matches the RoundtripKind style that FromJsonText parses with, so the
// kind of the time survives storage.
std::string IsoText(engine::DateTime t) { return t.ToString("o", engine::Culture::Invariant()); }

// Returns false for a missing key or a wrong type. A null text counts as present and reads as an
// empty string, whereas a null boolean is refused.
template <typename T>
bool ReadStored(const Json& json, const char* key, T& out) {
    const Json* v = engine::Find(json, key);
    if (!v) return false;
    if constexpr (std::is_same_v<T, int>) {
        return engine::AsInt(*v, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v->is_boolean()) return false;
        out = v->get<bool>();
        return true;
    } else {
        if (v->is_null()) {
            out.clear();
            return true;
        }
        if (!v->is_string()) return false;
        out = v->get<std::string>();
        return true;
    }
}

}  // namespace

std::shared_ptr<MXR::Social::Profile> TournamentPlayer::ToProfile() const {
    if (isMe) {
        using MXR::Social::Leagues::LeaguesManager;
        // The own row shares the live profile instead of a copy. Without a DAO it falls through
        // and is built from the row like the others.
        if (auto* dao = LeaguesManager::DAO()) return dao->MyProfileShared();
    }
    auto profile = std::make_shared<MXR::Social::Profile>();
    profile->Name = name;
    profile->AvatarId = avatarId;
    profile->Portrait_ID = portrait_ID;
    profile->FacebookId = facebookId;
    profile->UseFacebook = useFacebook;
    return profile;
}

Json TournamentPlayer::ToJson() const {
    return Json{{"name", name},
                {"score", score},
                {"avatarId", avatarId},
                {"portrait_ID", portrait_ID},
                {"facebookId", facebookId},
                {"useFacebook", useFacebook},
                {"isMe", isMe},
                {"rank", rank}};
}

bool TournamentPlayer::FromJson(const Json& json, TournamentPlayer& out) {
    if (!json.is_object()) return false;
    // Filled separately and moved out at the end, so a failed read leaves `out` as it was.
    TournamentPlayer row;
    if (!ReadStored(json, "name", row.name) || !ReadStored(json, "score", row.score) ||
        !ReadStored(json, "avatarId", row.avatarId) || !ReadStored(json, "portrait_ID", row.portrait_ID) ||
        !ReadStored(json, "facebookId", row.facebookId) || !ReadStored(json, "useFacebook", row.useFacebook) ||
        !ReadStored(json, "isMe", row.isMe) || !ReadStored(json, "rank", row.rank))
        return false;
    out = std::move(row);
    return true;
}

Json TournamentInfo::ToJson() const {
    Json players = Json::array();
    for (const TournamentPlayer& p : tournamentPlayers) players.push_back(p.ToJson());
    Json out{{"tierIndex", tierIndex},
             {"endTime", IsoText(endTime)},
             {"tournamentPlayers", std::move(players)},
             {"me", me ? me->ToJson() : Json()},
             {"myRank", myRank},
             {"myScore", myScore}};
    // Written only when set; an unpaid record has no such key.
    if (paid) out["paid"] = true;
    return out;
}

std::string TournamentInfo::ToJsonText(bool indented) const {
    return indented ? engine::DumpIndented(ToJson()) : engine::Dump(ToJson());
}

std::shared_ptr<TournamentInfo> TournamentInfo::FromJsonText(const std::string& text) {
    bool ok = false;
    const Json json = engine::ParseJson(text, &ok);
    if (!ok || !json.is_object()) return nullptr;
    auto info = std::make_shared<TournamentInfo>();
    if (!ReadStored(json, "tierIndex", info->tierIndex) || !ReadStored(json, "myRank", info->myRank) ||
        !ReadStored(json, "myScore", info->myScore))
        return nullptr;
    std::string end;
    // The end time is optional: a missing, empty or unparsable text leaves MinValue and the record
    // is still accepted.
    if (ReadStored(json, "endTime", end) && !end.empty()) {
        engine::DateTime parsed;
        if (engine::DateTime::TryParse(end, parsed, engine::Culture::Invariant(),
                                       engine::DateTimeStyles::RoundtripKind))
            info->endTime = parsed;
    }
    if (const Json* players = engine::Find(json, "tournamentPlayers"); players && players->is_array()) {
        for (const Json& row : *players) {
            TournamentPlayer p;
            // One bad row rejects the whole record, not just that row.
            if (!TournamentPlayer::FromJson(row, p)) return nullptr;
            info->tournamentPlayers.push_back(std::move(p));
        }
    }
    if (const Json* me = engine::Find(json, "me"); me && me->is_object()) {
        auto row = std::make_shared<TournamentPlayer>();
        if (!TournamentPlayer::FromJson(*me, *row)) return nullptr;
        info->me = std::move(row);
    }
    // The result is ignored on purpose of the format: an absent key keeps the default false.
    ReadStored(json, "paid", info->paid);
    return info;
}
