#pragma once
// One tournament and its ranking rows, as the back-end sends them and as the
// finished one is kept in "lst_tnmt" (keys in field order, "endTime" as an
// ISO 8601 text, "me" a row or null).
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

namespace MXR::Social {
class Profile;
}

class TournamentPlayer {
public:
    std::string name = "Default Dodo";
    int score = 0;
    int avatarId = -1;
    std::string portrait_ID;
    std::string facebookId;
    bool useFacebook = false;
    bool isMe = false;
    // As the server numbers it, 1 for the leader.
    int rank = -1;

    // The player's own leagues profile for the own row; else a new profile
    // with the row's name and picture.
    std::shared_ptr<MXR::Social::Profile> ToProfile() const;

    engine::Json ToJson() const;
    // False when a key of the stored form is missing or of the wrong type.
    static bool FromJson(const engine::Json& json, TournamentPlayer& out);
};

class TournamentInfo {
public:
    // 0 = "Master" (top) to 19 = "Bronze VII"; the server's priority - 1.
    int tierIndex = 0;
    // Set for the current tournament only.
    engine::DateTime endTime = engine::DateTime::MinValue;
    std::vector<TournamentPlayer> tournamentPlayers;
    std::shared_ptr<TournamentPlayer> me;
    // The player's rank, 1 = first.
    int myRank = -1;
    int myScore = -1;
    // The reward of this finished tournament was credited (kept with the
    // record in "lst_tnmt" so a restart does not pay it again).
    bool paid = false;

    engine::Json ToJson() const;
    std::string ToJsonText(bool indented = false) const;
    // Null when the text is no record of this form.
    static std::shared_ptr<TournamentInfo> FromJsonText(const std::string& text);
};
