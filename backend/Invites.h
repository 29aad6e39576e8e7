#pragma once
// Friend invites: member ids on the invite service, who joined as whose
// recruit, and the link clicks waiting to be matched to a new install, in SQLite.
//
//   invite_members    player -> member id (1000, 1001, ... in order of first use)
//   invite_recruits   recruit player -> the inviter's member id (once per player)
//   ambassador_clicks link clicks by device facts, oldest first; claimed once
//
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Database;

class InviteStore {
public:
    static constexpr std::int64_t kFirstMemberId = 1000;

    explicit InviteStore(Database& db);

    // The player's member id, given on first use.
    std::int64_t MemberOf(const std::string& playerId);
    std::optional<std::int64_t> FindMember(const std::string& playerId);
    // Whether a member has that id.
    bool MemberExists(std::int64_t memberId);

    // The inviter the player joined, if any.
    std::optional<std::int64_t> InviterOf(const std::string& playerId);
    void AddRecruit(const std::string& playerId, std::int64_t inviter);
    // The players who joined the member, in the order they joined.
    std::vector<std::string> RecruitsOf(std::int64_t memberId);
    // Forgets who joined the member (the recruits may join someone again); how many.
    int ClearRecruitsOf(std::int64_t memberId);

    void QueueClick(const std::string& platform, const std::string& os, const std::string& deviceModel,
                    const std::string& ambCode);
    // The oldest unclaimed click with these facts, claimed now.
    std::optional<std::string> ClaimClick(const std::string& platform, const std::string& os,
                                          const std::string& deviceModel);

private:
    Database& db_;
};

}  // namespace backend
