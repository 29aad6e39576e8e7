// The player's merge with the server's copy of the record: the identity and
// status values are always taken, the progress and wallet values together and
// only when the server is trusted for this answer.
#include <algorithm>

#include "core/persistence/Player.h"
#include "core/persistence/ServerValues.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace {
constexpr const char* kUnnamedId = " ";
}  // namespace

void Player::UpdateData(const engine::Json& diff) {
    server_values::Reader in(diff, "Player.UpdateData");
    if (auto serverId = in.ReadText("id"); serverId && id == kUnnamedId) id = *serverId;
    in.TakeText("support", support);
    in.TakeBool("hacker", isHacker);
    if (const engine::Json* type = in.Find("hacker_type"); type && !type->is_null()) in.TakeText("hacker_type", hackerType);
    in.TakeBool("troll", isTroll);
    if (auto purchaser = in.ReadText("network_purchaser")) {
        std::string lower = *purchaser;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        network_purchaser = lower;
    }
    in.TakeText("ex_n", experiment_name);
    if (auto upgrade = in.ReadBool("client_upgrade"); upgrade && *upgrade) {
        engine::Log::Info("Player: Client Update Found");
    }
    if (auto revenue = in.ReadInt("total_sub_p"); revenue && *revenue > total_revenue_sub) total_revenue_sub = *revenue;
    ProcessRemainingAttributes(diff);
}
